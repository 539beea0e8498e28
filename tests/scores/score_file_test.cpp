// score_file_test.cpp - records, their order, the time stamp and nuscores.dat,
// including the files a crash, an editor or another program could leave.
#include <gtest/gtest.h>

#include <climits>     // Required for: INT32_MAX, INT64_MAX, INT64_MIN
#include <filesystem>  // Required for: a folder in the way of a file
#include <fstream>     // Required for: writing prepared files
#include <random>      // Required for: hostile bytes from a fixed seed
#include <tuple>       // Required for: comparing whole records
#include <vector>

#include "tests/support/frames.h"
#include "audio/effects.h"  // Required for: UnloadSoundEffects
#include "engine/frame_end.h"
#include "game/assets.h"  // Required for: UnloadGameAssets
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "tests/scores/reference_encoder.h"
#include "tests/support/program_folder.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;
using testing_support::ReadFile;
using testing_support::SplitCrLfLines;

// Ties every stored field into one tuple, so a single EXPECT_EQ compares whole records.
auto Fields(const Scores& s) {
  return std::tie(s.Score, s.Timestamp, s.Badges, s.Name, s.Best, s.Level, s.GameMode, s.GameFlags,
                  s.Quit);
}

// Returns the names in list order, which is the order that sorting and loading must produce.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const Scores& s : LocalScores) names.push_back(s.Name);
  return names;
}

// Sets only name, stamp and score; the other fields keep the Scores defaults. The stamp decides
// where the record sorts, newest first.
Scores Record(const std::string& name, int64_t stamp, int64_t score = 100) {
  Scores s;
  s.Name = name;
  s.Timestamp = stamp;
  s.Score = score;
  return s;
}

class ScoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test works inside the game folder of its own program folder. BuildTitleKey runs before
    // every load and save the test makes.
    ASSERT_TRUE(platform::ChangeFolder(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/")));
    BuildTitleKey();
    CreateScoreLists();
  }
  std::string GamePath(const std::string& name) {
    return folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/" + name);
  }
  void Write(const std::string& name, const std::string& bytes) {
    // Opened in binary mode, so the line ends reach the file exactly as the test wrote them.
    std::ofstream(GamePath(name), std::ios::binary) << bytes;
  }
  std::string Saved() { return ReadFile(GamePath("nuscores.dat")); }
  // Start-up again: the lists as a fresh program would find them.
  void Reload() {
    // CreateScoreLists runs first: it empties the lists and lets LoadScores read the file again,
    // which a second LoadScores on its own does not do.
    CreateScoreLists();
    LoadScores();
  }
  // A file in the format, written by the reference encoder.
  static std::string ReferenceFile(const std::string& credentials,
                                   const std::vector<std::string>& records,
                                   const std::string& lineEnd = "\r\n") {
    // The credentials line is encoded with GameCode and every record line with the title key. A
    // line end follows each line, including the last.
    std::string bytes = reference::Encode(credentials, GameCode) + lineEnd;
    for (const std::string& r : records)
      bytes += reference::Encode(r, reference::TitleKey()) + lineEnd;
    return bytes;
  }

  testing_support::ProgramFolder folder;
};

TEST_F(ScoreFileTest, SavingAndLoadingKeepsEveryFieldAndTheOrder) {
  // Edge values for the round trip: a name padded with spaces, and the most negative score.
  Scores full = Record("  Ann Lee  ", 2000, INT64_MIN);
  for (int i = 1; i <= 30; ++i) full.Best[i] = i * 1000 + i;
  full.Best[30] = 1;
  full.Best[7] = INT32_MAX;
  full.Badges = 0xFFFF;
  full.Level = 3;
  full.GameMode = 2;
  full.GameFlags = 5;
  full.Quit = 1;
  // After the reload the list is newest first by stamp: Big (3000), the 2500 record, Ann Lee
  // (2000), then the empty name (1000).
  LocalScores = {full, Record("Big", 3000, INT64_MAX), Record("", 1000, -7),
                 Record("caf\xE9 \x7E", 2500, 0)};
  AccountName = "me";
  AccountPassword = "pw 1";
  SaveScores();

  Reload();
  ASSERT_EQ(LocalScores.size(), 4u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Big", "caf\xE9 \x7E", "Ann Lee", ""}));
  Scores expected = full;
  expected.Name = "Ann Lee";  // the spaces around a name do not come back
  EXPECT_EQ(Fields(*std::next(LocalScores.begin(), 2)), Fields(expected));
  EXPECT_EQ(LocalScores.front().Score, INT64_MAX);
  EXPECT_EQ(LocalScores.back().Score, -7);
  EXPECT_EQ(AccountName, "me");
  EXPECT_EQ(AccountPassword, "pw 1");
  EXPECT_EQ(PlayerName, "Big");  // the newest record's name

  // What was loaded saves to the same bytes every time.
  SaveScores();
  const std::string once = Saved();
  Reload();
  SaveScores();
  // Saving the reloaded list must give the same bytes as the save before it.
  EXPECT_EQ(Saved(), once);
}

TEST_F(ScoreFileTest, MissingFileLeavesEverythingEmptyAndASaveWritesTheCredentialsLine) {
  LoadScores();
  EXPECT_TRUE(LocalScores.empty());
  EXPECT_EQ(PlayerName, "Player");
  EXPECT_EQ(AccountName, "");
  EXPECT_EQ(AccountPassword, "");

  // With no account set, the only line is the encoded credentials text "|": an empty name, the bar
  // and an empty password.
  SaveScores();
  const std::vector<std::string> lines = SplitCrLfLines(Saved());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], reference::Encode("|", GameCode));
  // Nothing was damaged, so no backup copy is made.
  EXPECT_FALSE(platform::PathExists("nuscores.dat.bad"));
}

TEST_F(ScoreFileTest, AFileWithOnlyItsCredentialsLineKeepsTheCredentials) {
  // The credentials text is split at the bar into account name and password.
  Write("nuscores.dat", ReferenceFile("someone|s3cret", {}));
  LoadScores();
  EXPECT_TRUE(LocalScores.empty());
  EXPECT_EQ(AccountName, "someone");
  EXPECT_EQ(AccountPassword, "s3cret");
  EXPECT_EQ(PlayerName, "Player");
}

TEST_F(ScoreFileTest, AFileWrittenByAnotherEncoderLoadsWithAnyLineEnd) {
  const std::string mark = SectionMark;
  const std::vector<std::string> records = {
      "450|Old Timer|3|700|0|1|0|0" + mark +
          "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|"
          "21|22|23|24|25|26|27|28|29|1",
      "-12| Newest |0|900|0|2|0|1" + mark +
          "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"
          "0|0|0",
  };
  for (const char* lineEnd : {"\r\n", "\n"}) {
    SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
    std::string bytes = ReferenceFile("acc|pass", records, lineEnd);
    // Each line-end style is tried both with and without a line end after the last line.
    for (const std::string& file :
         {bytes, bytes.substr(0, bytes.size() - std::string(lineEnd).size())}) {
      Write("nuscores.dat", file);
      Reload();
      ASSERT_EQ(LocalScores.size(), 2u);
      // The record stamped 900 is newer than the one stamped 700, so it sorts first even though
      // the file lists it second.
      const Scores& newest = LocalScores.front();
      const Scores& oldest = LocalScores.back();
      EXPECT_EQ(newest.Name, "Newest");
      EXPECT_EQ(newest.Score, -12);
      EXPECT_EQ(newest.Quit, 1);
      EXPECT_EQ(newest.GameMode, 2);
      EXPECT_EQ(oldest.Name, "Old Timer");
      EXPECT_EQ(oldest.Score, 450);
      EXPECT_EQ(oldest.Badges, 3);
      EXPECT_EQ(oldest.Timestamp, 700);
      EXPECT_EQ(oldest.Best[1], 1);
      EXPECT_EQ(oldest.Best[29], 29);
      EXPECT_EQ(oldest.Best[30], 1);
      EXPECT_EQ(PlayerName, "Old Timer");  // the first record of the file
      EXPECT_EQ(AccountName, "acc");
      EXPECT_EQ(AccountPassword, "pass");
    }
  }
  // And ours writes what the other encoder writes, byte for byte (the name
  // without the spaces it was read with).
  SaveScores();
  // The expected output has the trimmed name and lists the newest record first.
  std::string newest = records[1];
  newest.replace(newest.find(" Newest "), 8, "Newest");
  EXPECT_EQ(Saved(), ReferenceFile("acc|pass", {newest, records[0]}));
}

// Stamps have one-second resolution, so the first three runs tie. Ties keep the order they were
// recorded in, both in memory and after a reload; the run one second later goes first.
TEST_F(ScoreFileTest, EqualStampsKeepTheirOrderThroughSortsAndFiles) {
  hl::SetDateTime("05 Mar 2010", "14:03:22");
  const std::array<int, kBestCount> none{};
  for (const char* name : {"first", "second", "third"}) {
    PlayerName = name;
    RecordRun(10, 0, none, 0, 1, 0, false);
  }
  hl::SetDateTime("05 Mar 2010", "14:03:23");
  PlayerName = "later";
  RecordRun(10, 0, none, 0, 1, 0, false);
  const std::vector<std::string> order = {"later", "first", "second", "third"};
  EXPECT_EQ(Names(), order);
  Reload();
  EXPECT_EQ(Names(), order);
}

TEST_F(ScoreFileTest, SwappedLinesChangeNothing) {
  LocalScores = {Record("a", 30), Record("b", 20), Record("c", 10)};
  SaveScores();
  std::vector<std::string> lines = SplitCrLfLines(Saved());
  ASSERT_EQ(lines.size(), 4u);
  // Swaps the records for a and c. Order comes from the stamps, and each line is still intact, so
  // the load finds no damage.
  std::swap(lines[1], lines[3]);
  std::string swapped;
  for (const std::string& line : lines) swapped += line + "\r\n";
  Write("nuscores.dat", swapped);
  Reload();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(platform::PathExists("nuscores.dat.bad"));
}

// Each case replaces the middle record line of a three-record file.
TEST_F(ScoreFileTest, ADamagedLineIsDroppedAndTheFileKeptAsItWasBeforeTheFirstSave) {
  // After this save, good[0] is the credentials line and good[1] to good[3] are the records a, b
  // and c.
  LocalScores = {Record("a", 30), Record("b", 20), Record("c", 10)};
  SaveScores();
  const std::vector<std::string> good = SplitCrLfLines(Saved());
  std::string lower = good[2];
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Each damage makes the middle line fail to decode as a record. The cases cover cut or reversed
  // hex, lower-case hex, a valid encoding without a bar, and a valid encoding under the
  // credentials key.
  const std::pair<const char*, std::string> damages[] = {
      {"truncated", good[2].substr(0, good[2].size() / 2)},
      {"one pair short", good[2].substr(0, good[2].size() - 2)},
      {"lower case", lower},
      {"lone XXX", "XXX"},
      {"two characters", "AB"},
      {"random hex", std::string(good[2].rbegin(), good[2].rend())},
      {"no bar inside", reference::Encode("just a text", reference::TitleKey())},
      {"other key", reference::Encode("5|x|0|1|0|0|0|0", GameCode)},
  };
  for (const auto& [label, damaged] : damages) {
    SCOPED_TRACE(label);
    const std::string bytes =
        good[0] + "\r\n" + good[1] + "\r\n" + damaged + "\r\n" + good[3] + "\r\n";
    Write("nuscores.dat", bytes);
    // Removes the copy left by the previous case, so the check below sees the copy made by this
    // load.
    platform::DeletePath("nuscores.dat.bad");
    Reload();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    // The load copies the damaged file byte for byte and leaves the file itself untouched.
    EXPECT_EQ(ReadFile(GamePath("nuscores.dat.bad")), bytes);
    EXPECT_EQ(Saved(), bytes);  // loading alone writes nothing over it

    SaveScores();
    // The next save writes only the lines that loaded, and leaves the copy as it was.
    EXPECT_EQ(SplitCrLfLines(Saved()), (std::vector<std::string>{good[0], good[1], good[3]}));
    EXPECT_EQ(ReadFile(GamePath("nuscores.dat.bad")), bytes);
  }
}

// The trailing "0BAD" line is damage, so the file must be copied before any save may replace it.
// While every backup name is taken, SaveScores returns false and the file stays as it was.
TEST_F(ScoreFileTest, NoSaveReplacesADamagedFileUntilItsCopyIsWritten) {
  const std::string bytes = ReferenceFile("|", {"1|kept|0|5|0|0|0|0"}) + "0BAD\r\n";
  Write("nuscores.dat", bytes);
  // Every backup name taken by something else blocks the copy.
  for (int n = 1; n <= 99; ++n) {
    // The backup names are nuscores.dat.bad for n = 1, then nuscores.dat.bad2 to
    // nuscores.dat.bad99.
    const std::string name = n == 1 ? "nuscores.dat.bad" : "nuscores.dat.bad" + std::to_string(n);
    ASSERT_TRUE(std::filesystem::create_directory(GamePath(name)));
  }
  Reload();
  ASSERT_EQ(Names(), std::vector<std::string>{"kept"});
  EXPECT_FALSE(SaveScores());
  EXPECT_EQ(Saved(), bytes);

  std::filesystem::remove(GamePath("nuscores.dat.bad57"));
  EXPECT_TRUE(SaveScores());
  // With bad57 the only free name, the copy goes there. The save then writes two lines: the
  // credentials line and the "kept" record.
  EXPECT_EQ(ReadFile(GamePath("nuscores.dat.bad57")), bytes);
  EXPECT_EQ(SplitCrLfLines(Saved()).size(), 2u);
}

TEST_F(ScoreFileTest, ADamagedCredentialsLineGivesXXXAndKeepsTheRecords) {
  // "0123" does not decode as a credentials line, but the record line after it is valid.
  Write("nuscores.dat",
        "0123\r\n" + reference::Encode("1|r|0|5|0|0|0|0", reference::TitleKey()) + "\r\n");
  LoadScores();
  EXPECT_EQ(AccountName, "XXX");
  EXPECT_EQ(AccountPassword, "XXX");
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Name, "r");
  EXPECT_TRUE(platform::PathExists("nuscores.dat.bad"));
}

TEST_F(ScoreFileTest, HostileFilesLoadWhatTheyCanAndNeverFail) {
  // The fixed seed gives the same noise on every run.
  std::mt19937 random(270);
  std::string noise;
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>(random() & 0xFF);
  std::string hexNoise = reference::Encode("|", GameCode) + "\r\n";
  for (int line = 0; line < 200; ++line) {
    // Each hex line is 26 to 425 characters long and sits under a valid credentials line.
    const int length = 26 + static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i) hexNoise += "0123456789ABCDEF"[random() % 16];
    hexNoise += "\r\n";
  }
  const std::string key = reference::TitleKey();
  const std::string mark = SectionMark;
  struct Case {
    const char* label;
    std::string bytes;
    size_t records;
  };
  // Only the last three cases contain a line that decodes to text with a bar, and each yields one
  // record. Their leading "\r\n" is an empty credentials line.
  const Case cases[] = {
      {"empty file", "", 0},
      {"lone XXX", "XXX", 0},
      {"blank lines", "\r\n\r\n\n\r\n", 0},
      {"binary noise", noise, 0},
      {"hex noise", hexNoise, 0},
      {"one long line", std::string(1 << 20, 'F') + "\r\n" + std::string(1 << 20, '7'), 0},
      {"huge numbers",
       "\r\n" +
           reference::Encode("99999999999999999999999|Big|99999999999|-99999999999999999999999|"
                             "-2147483648|-3|0|1" +
                                 mark + "1|-5|x|99999999999",
                             key),
       1},
      {"no section mark", "\r\n" + reference::Encode("7|NoMark", key), 1},
      {"bars only", "\r\n" + reference::Encode("||||||||" + mark + "||||", key), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Write("nuscores.dat", c.bytes);
    Reload();
    EXPECT_EQ(LocalScores.size(), c.records);
    // Whatever was loaded must save and reload to the same number of records.
    SaveScores();  // and whatever loaded can be written back
    Reload();
    EXPECT_EQ(LocalScores.size(), c.records);
  }

  // cases[6] is "huge numbers", reloaded to check the individual fields.
  Write("nuscores.dat", cases[6].bytes);
  Reload();
  ASSERT_EQ(LocalScores.size(), 1u);
  const Scores& big = LocalScores.front();
  // Numbers out of range saturate at the limits of their field.
  EXPECT_EQ(big.Score, INT64_MAX);
  EXPECT_EQ(big.Timestamp, INT64_MIN);
  EXPECT_EQ(big.Badges, INT32_MAX);
  EXPECT_EQ(big.Level, INT32_MAX);  // the most negative int made non-negative
  // -3 reads as 3, as -5 in the best list reads as 5 and "x" reads as 0.
  EXPECT_EQ(big.GameMode, 3);
  EXPECT_EQ(big.Quit, 1);
  EXPECT_EQ(big.Best[1], 1);
  EXPECT_EQ(big.Best[2], 5);
  EXPECT_EQ(big.Best[3], 0);
  EXPECT_EQ(big.Best[4], INT32_MAX);
  EXPECT_EQ(big.Best[5], 0);  // fields beyond the text read as 0
}

TEST_F(ScoreFileTest, AHundredThousandRecordsSaveAndLoadInOrder) {
  // The stamps run from 0 to 99999, so p99999 is the newest record and must come first.
  for (int i = 0; i < 100000; ++i) {
    std::string name = "p";
    name += std::to_string(i);  // (GCC 12 warns falsely about "p" + text)
    LocalScores.push_back(Record(name, i, i * 7));
  }
  SaveScores();
  Reload();
  ASSERT_EQ(LocalScores.size(), 100000u);
  EXPECT_EQ(LocalScores.front().Name, "p99999");
  EXPECT_EQ(LocalScores.back().Name, "p0");
  EXPECT_EQ(LocalScores.front().Score, 99999 * 7);
  EXPECT_EQ(PlayerName, "p99999");
}

TEST_F(ScoreFileTest, RecordRunFillsEveryFieldAndSavesAtOnce) {
  hl::SetDateTime("05 Mar 2010", "14:03:22");
  PlayerName = "Zed";
  std::array<int, kBestCount> results{};
  for (int i = 0; i < kBestCount; ++i) results[i] = 100 + i;
  // The arguments fill Score, Badges, Best, Level, GameMode, GameFlags and Quit; true is stored as
  // Quit 1.
  RecordRun(123456789012345, 0x21, results, 4, 2, 6, true);
  ASSERT_EQ(LocalScores.size(), 1u);
  const Scores& r = LocalScores.front();
  EXPECT_EQ(r.Score, 123456789012345);
  EXPECT_EQ(r.Timestamp, StampNow());
  EXPECT_EQ(r.Badges, 0x21);
  EXPECT_EQ(r.Name, "Zed");
  EXPECT_EQ(r.Best[0], 0);  // entry 0 is never used
  // Best[i] takes results[i] from i = 1 on, giving 101 and 130. results[0] (100) is not stored.
  EXPECT_EQ(r.Best[1], 101);
  EXPECT_EQ(r.Best[30], 130);
  EXPECT_EQ(r.Level, 4);
  EXPECT_EQ(r.GameMode, 2);
  EXPECT_EQ(r.GameFlags, 6);
  EXPECT_EQ(r.Quit, 1);

  // Already on disk: a crash now loses nothing.
  const Scores recorded = r;
  Reload();
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(Fields(LocalScores.front()), Fields(recorded));
}

TEST_F(ScoreFileTest, RecordsWithANegativeModeAreKeptButNeverSaved) {
  const std::array<int, kBestCount> none{};
  // The mode -1 run is kept in memory but is never written, so the reload finds only the mode 0
  // run.
  RecordRun(5, 0, none, 0, -1, 0, false);
  RecordRun(6, 0, none, 0, 0, 0, false);
  EXPECT_EQ(LocalScores.size(), 2u);
  Reload();
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Score, 6);
}

TEST_F(ScoreFileTest, OnlyTheFirstLoadReadsTheFile) {
  LocalScores = {Record("stored", 10)};
  SaveScores();
  const std::string before = Saved();
  Reload();
  const std::array<int, kBestCount> none{};
  RecordRun(1, 0, none, 0, 0, 0, false);
  Write("nuscores.dat", before);  // a file without the new run
  // This is not the first load since CreateScoreLists, so the file is not read again and both runs
  // stay in memory.
  LoadScores();
  EXPECT_EQ(LocalScores.size(), 2u);
}

// Compare returns -1 when self has the larger, newer stamp, 1 when it is older and 0 when equal,
// going by the sign of the full 64-bit difference. For 0 against 2^32 the result is 1, although
// the low 32 bits of that difference are 0.
TEST(ScoresCompareTest, OrdersByTheSignOfTheWholeStampDifference) {
  struct Case {
    int64_t self, other;
    int32_t expected;
  };
  const Case cases[] = {
      {5, 5, 0},
      {10, 3, -1},
      {3, 10, 1},
      {0, int64_t(1) << 32, 1},  // the difference cut to 32 bits is 0
      {0, int64_t(1) << 31, 1},  // ... or negative
      {int64_t(1) << 32, 0, -1},
      {INT64_MIN, INT64_MAX, 1},  // the difference itself does not fit
      {INT64_MAX, INT64_MIN, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Record("", c.self).Compare(Record("", c.other)), c.expected)
        << c.self << " vs " << c.other;
  }
}

TEST_F(ScoreFileTest, SortingPutsTheNewestFirstHoweverFarApartTheStampsAre) {
  LocalScores = {Record("old", 0), Record("far future", int64_t(1) << 32),
                 Record("near", (int64_t(1) << 31) + 5)};
  // SaveScores also sorts LocalScores in place, newest first, even across stamps more than 2^32
  // apart.
  SaveScores();
  EXPECT_EQ(Names(), (std::vector<std::string>{"far future", "near", "old"}));
}

TEST_F(ScoreFileTest, StampNowFollowsTheCalendarAcrossTheYearEnd) {
  auto stamp = [](int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s) {
    // Each unit is weighted by the size of the next: 12 months, 31 days, 24 hours. December 2009
    // gives 2009 * 12 + 12 = 24120 and January 2010 gives 24121, so the year end still counts
    // upward.
    return ((((y * 12 + mo) * 31 + d) * 24 + h) * 60 + mi) * 60 + s;
  };
  struct Case {
    const char* date;
    const char* time;
    int64_t expected;
  };
  const Case cases[] = {
      {"31 Dec 2009", "23:59:59", stamp(2009, 12, 31, 23, 59, 59)},
      {"01 Jan 2010", "00:00:00", stamp(2010, 1, 1, 0, 0, 0)},
      {"05 mar 2010", "14:03:22", stamp(2010, 3, 5, 14, 3, 22)},
      {"05 Xyz 2010", "14:03:22", stamp(2010, 0, 5, 14, 3, 22)},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    hl::SetDateTime(c.date, c.time);
    EXPECT_EQ(StampNow(), c.expected) << c.date << " " << c.time;
  }
  EXPECT_LT(cases[0].expected, cases[1].expected);
}

TEST_F(ScoreFileTest, CleanAccountTextsReplacesEachRefusedCharacter) {
  AccountName = "*\"'-+&?{}[]~#\\/:;ok";
  AccountPassword = "a:b c";
  CleanAccountTexts();
  // Each of the 17 refused characters becomes '_'. Letters and the space in the password are kept.
  EXPECT_EQ(AccountName, std::string(17, '_') + "ok");
  EXPECT_EQ(AccountPassword, "a_b c");
}

// The whole program: start-up reads the file, a display change keeps the
// runs recorded since, and closing the window writes them.
TEST_F(ScoreFileTest, StartUpLoadsADisplayChangeKeepsRunsAndShutdownSaves) {
  LocalScores = {Record("Stored", 10)};
  SaveScores();
  // One record is saved in the game folder, then the test moves to the program root, where
  // start-up runs.
  platform::ChangeFolder(folder.Root());
  hl::SetRecordDraws(false);

  RunStartup();
  ASSERT_EQ(Names(), std::vector<std::string>{"Stored"});
  EXPECT_EQ(PlayerName, "Stored");
  const std::array<int, kBestCount> none{};
  PlayerName = "New";
  RecordRun(99, 0, none, 0, 0, 0, false);
  // A display change must keep the run recorded since start-up.
  ApplyDisplaySettings();
  EXPECT_EQ(LocalScores.size(), 2u);

  LocalScores.push_back(Record("Unsaved", 5));
  hl::InputEvent close;
  close.kind = hl::InputEvent::Kind::CloseRequest;
  hl::ApplyNow(close);
  EXPECT_GE(ShutDownAndRun(), 0);
  // The close request makes the shutdown save everything in memory: the credentials line plus
  // Stored, New and Unsaved, four lines in all.
  EXPECT_EQ(SplitCrLfLines(Saved()).size(), 4u);
  // The start-up assets belong to this test, so it unloads them itself.
  UnloadGameAssets();
  UnloadCommonAssets();
  UnloadSoundEffects();
}

}  // namespace
