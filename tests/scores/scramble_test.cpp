// scramble_test.cpp - the line encoder: lengths, round trips, the checks and
// agreement with a second, independent encoder.
#include <gtest/gtest.h>

#include <cctype>  // Required for: isxdigit, isupper
#include <string>

#include "scores/scores.h"
#include "tests/scores/reference_encoder.h"

namespace {
using namespace crownlift;

// Byte values cycle through 1..255 and never hit zero: index 254 gives 255, and index 255 wraps
// back to 1.
std::string AllBytesText(size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += static_cast<char>(1 + i % 255);
  return text;
}

// True only when every character is 0-9 or A-F, so an empty string also passes.
bool IsUpperHex(const std::string& s) {
  for (char c : s) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) ||
        std::islower(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

class ScrambleTest : public ::testing::Test {
 protected:
  // Runs before each test so that a call with an empty key has a title key to fall back on.
  void SetUp() override { BuildTitleKey(); }
};

struct RoundTripCase {
  const char* label;
  std::string text;
  std::string key;  // empty: the title key
};

TEST_F(ScrambleTest, EveryTextComesBackAndAgreesWithTheReferenceEncoder) {
  const RoundTripCase cases[] = {
      {"one character, title key", "A", ""},
      {"one character, game code", "A", GameCode},
      {"one character, one-character key", "z", "k"},
      {"empty credentials", "|", GameCode},
      {"record line", std::string("-5|  Ann |0|2493") + SectionMark + "1|2|3", ""},
      {"every byte but zero, 5000 long", AllBytesText(5000), ""},
      {"zero bytes", std::string(40, '\0'), GameCode},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string hex = Scramble(c.text, c.key);
    // Each byte becomes two hex digits, on top of 12 extra bytes, so one character gives 2 * (1 +
    // 12) = 26 digits.
    EXPECT_EQ(hex.size(), 2 * (c.text.size() + 12));
    EXPECT_TRUE(IsUpperHex(hex));
    EXPECT_EQ(Unscramble(hex, c.key), c.text);
    // The reference encoder does not fall back on its own, so an empty key is replaced with the
    // title key here.
    const std::string key = c.key.empty() ? reference::TitleKey() : c.key;
    EXPECT_EQ(hex, reference::Encode(c.text, key));
  }
}

TEST_F(ScrambleTest, OneCharacterGivesTwentySixDigits) {
  const std::string hex = Scramble("Q", "");
  EXPECT_EQ(hex.size(), 26u);
  EXPECT_EQ(Unscramble(hex, ""), "Q");
}

TEST_F(ScrambleTest, TheWrongKeyFailsTheCheck) {
  // "XXX" is what Unscramble returns when a line fails its check, here because the key differs.
  EXPECT_EQ(Unscramble(Scramble("Player|secret", GameCode), ""), "XXX");
  EXPECT_EQ(Unscramble(Scramble("Player|secret", ""), GameCode), "XXX");
}

TEST_F(ScrambleTest, LowerCaseDigitsCountZeroAndFailTheCheck) {
  const std::string hex = Scramble(std::string("1200|Ann|0|99") + SectionMark + "0", "");
  std::string lower = hex;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_NE(lower, hex);  // the line holds at least one letter digit
  EXPECT_EQ(Unscramble(lower, ""), "XXX");
}

TEST_F(ScrambleTest, TextTooShortForItsCheckDigitsGivesXXX) {
  const std::string one = Scramble("Q", "");
  // Every entry is shorter than the 26 digits of a one-character line, or has lost its leading
  // pair, so none can carry a full check.
  const std::string cases[] = {
      "",
      "0",
      "XXX",
      std::string(13, '0'),
      std::string(14, '0'),  // first pass leaves one character
      std::string(25, '0'),
      one.substr(0, 24),  // a real line cut by one pair
      one.substr(0, 25),  // ... or by one digit
      one.substr(2),      // ... or at its start
  };
  for (const std::string& hex : cases) {
    SCOPED_TRACE("hex \"" + hex + "\"");
    EXPECT_EQ(Unscramble(hex, ""), "XXX");
    EXPECT_EQ(Unscramble(hex, GameCode), "XXX");
  }
}

TEST_F(ScrambleTest, HexValueCountsOnlyUpperCaseAndDecimalDigits) {
  const std::pair<std::string, int64_t> cases[] = {
      {"", 0}, {"FF", 255}, {"ff", 0}, {"A0", 160}, {"G1", 1}, {"1g", 16}, {"7FFF", 32767},
  };
  // Lower-case and non-hex characters count as zero. "G1" gives 0 * 16 + 1 = 1, and "1g" gives 1 *
  // 16 + 0 = 16.
  for (const auto& [text, value] : cases) EXPECT_EQ(HexValue(text), value) << text;
}

TEST_F(ScrambleTest, LineChecksumWeighsEachCodeByThreeTimesItsPosition) {
  EXPECT_EQ(LineChecksum(""), 0);
  EXPECT_EQ(LineChecksum("A"), 65 * 3);
  // Weights grow by 3 per position: 65 * 3 + 66 * 6 = 195 + 396 = 591.
  EXPECT_EQ(LineChecksum("AB"), 65 * 3 + 66 * 6);
  // High bytes count as 128..255, and the sum stays below 4096.
  EXPECT_EQ(LineChecksum("\xFF\xFF\xFF\xFF\xFF\xFF"), (255 * 3 * 21) % 4096);
}

}  // namespace
