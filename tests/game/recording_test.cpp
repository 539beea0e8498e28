// recording_test.cpp - a game's recording: its file's bytes, and replays of
// random games that must reproduce them exactly.
#include <gtest/gtest.h>

#include <cstdint>     // Required for: the generator's states, the extremes
#include <functional>  // Required for: what a test does before each frame
#include <memory>      // Required for: the screens
#include <random>      // Required for: the random pilot
#include <string>      // Required for: the file's bytes

#include "controls/bindings.h"  // Required for: the control slots
#include "engine/state.h"       // Required for: GameContext, Display
#include "game/level.h"
#include "game/play.h"
#include "game/recording.h"
#include "platform/headless/headless.h"
#include "shell/runner.h"
#include "tests/game/forged_recording.h"
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;
using game_testing::ForgedRecording;

// The least a game can leave: quit before its first frame.
Recording Empty() {
  Recording r;
  r.week = 270;
  r.logicalWidth = 1280;
  r.logicalHeight = 960;
  r.endCode = kQuit;
  r.finalLives = kStartLives;
  return r;
}

Recording Sample() {
  Recording r;
  r.week = CROWNLIFT_WEEK;
  r.difficulty = 2;
  r.slowSystem = 1;
  r.logicalWidth = 1600;
  r.logicalHeight = 900;
  r.stamp = -1234567890123;
  r.endCode = kQuit;
  r.finalScore = 4500;
  r.finalLevel = 3;
  r.finalLives = 1;
  for (int i = 0; i < 200; ++i) r.controls.push_back(static_cast<uint8_t>((i / 7) % 16));
  r.randomNotes = {{0, 42}, {130, 0xFFFFFFFFFFFFFFFFull}};
  r.hashes = {0x01020304u, 0xFFFFFFFFu, 0};
  r.finalHash = 0x89ABCDEFu;
  return r;
}

Recording FormatOne(Recording r) {
  r.format = 1;
  r.finalHash = 0;
  return r;
}

void ExpectSame(const Recording& a, const Recording& b) {
  EXPECT_EQ(a.format, b.format);
  EXPECT_EQ(a.logicVersion, b.logicVersion);
  EXPECT_EQ(a.week, b.week);
  EXPECT_EQ(a.difficulty, b.difficulty);
  EXPECT_EQ(a.variantFlags, b.variantFlags);
  EXPECT_EQ(a.variantLevel, b.variantLevel);
  EXPECT_EQ(a.slowSystem, b.slowSystem);
  EXPECT_EQ(a.logicalWidth, b.logicalWidth);
  EXPECT_EQ(a.logicalHeight, b.logicalHeight);
  EXPECT_EQ(a.stamp, b.stamp);
  EXPECT_EQ(a.endCode, b.endCode);
  EXPECT_EQ(a.finalScore, b.finalScore);
  EXPECT_EQ(a.finalLevel, b.finalLevel);
  EXPECT_EQ(a.finalLives, b.finalLives);
  EXPECT_EQ(a.controls, b.controls);
  ASSERT_EQ(a.randomNotes.size(), b.randomNotes.size());
  for (size_t i = 0; i < a.randomNotes.size(); ++i) {
    EXPECT_EQ(a.randomNotes[i].frame, b.randomNotes[i].frame);
    EXPECT_EQ(a.randomNotes[i].state, b.randomNotes[i].state);
  }
  EXPECT_EQ(a.hashes, b.hashes);
  EXPECT_EQ(a.finalHash, b.finalHash);
}

// Both layouts: the first file format (no final hash) is still read.
TEST(RecordingFile, ReadsBackWhatItWrote) {
  for (const Recording& r : {Empty(), Sample(), FormatOne(Empty()), FormatOne(Sample())}) {
    Recording back;
    ASSERT_EQ(DecodeRecording(EncodeRecording(r), back), RecordingRead::kRead);
    ExpectSame(r, back);
  }
  EXPECT_EQ(EncodeRecording(Sample()).size(), EncodeRecording(FormatOne(Sample())).size() + 4);
}

TEST(RecordingFile, ControlsAreRunLengthCoded) {
  Recording r = Empty();
  r.controls.assign(3600, kControlUp);  // a minute of one control held
  r.hashes.assign(60, 7);
  EXPECT_LT(EncodeRecording(r).size(), 60u * 4 + 40);
}

// Every single changed byte and every cut is found, and nothing crashes.
TEST(RecordingFile, ADamagedOrTruncatedFileIsNeverRead) {
  const std::string good = EncodeRecording(Sample());
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x21);
    Recording out;
    const RecordingRead read = DecodeRecording(bad, out);
    EXPECT_NE(read, RecordingRead::kRead) << "byte " << i;
    EXPECT_NE(read, RecordingRead::kOtherLogic) << "byte " << i;
  }
  for (size_t length = 0; length < good.size(); ++length) {
    Recording out;
    EXPECT_NE(DecodeRecording(good.substr(0, length), out), RecordingRead::kRead) << length;
  }
  Recording out;
  EXPECT_EQ(DecodeRecording("not a recording at all", out), RecordingRead::kNotARecording);
}

// The checksum is checked before the format is believed: a flipped bit in
// the format byte is damage, not a newer game's file. Only a whole file of
// a newer format, its checksum right, is one; format 0 never was.
TEST(RecordingFile, TheFormatIsBelievedOnlyUnderARightChecksum) {
  std::string flipped = EncodeRecording(Sample());
  for (int bit = 0; bit < 8; ++bit) {
    std::string bad = flipped;
    bad[4] = static_cast<char>(bad[4] ^ (1 << bit));
    Recording out;
    std::string why;
    EXPECT_EQ(DecodeRecording(bad, out, &why), RecordingRead::kDamaged) << bit;
    EXPECT_EQ(why, "damaged: the checksum does not match") << bit;
  }
  struct Case {
    int format;
    RecordingRead read;
    const char* why;
  };
  for (const Case& c :
       {Case{kRecordingFormat + 1, RecordingRead::kNewerFormat,
             "saved by a newer version of the game"},
        Case{255, RecordingRead::kNewerFormat, "saved by a newer version of the game"},
        Case{0, RecordingRead::kDamaged, "damaged: format 0"}}) {
    ForgedRecording forged;
    forged.format = c.format;
    Recording out;
    std::string why;
    EXPECT_EQ(DecodeRecording(forged.Bytes(), out, &why), c.read) << c.format;
    EXPECT_EQ(why, c.why) << c.format;
  }
}

// Every header field out of its range, at the edges and the extremes a
// varint can hold, is damage that names the field; the edges inside the
// range are read.
TEST(RecordingFile, EveryHeaderFieldIsCheckedAgainstItsRange) {
  using namespace game_testing;
  constexpr int64_t kLow = INT64_MIN, kHigh = INT64_MAX;
  struct Case {
    int field;
    std::vector<int64_t> inRange, outOfRange;
    const char* why;
  };
  const Case cases[] = {
      {kWeek, {1, 9999}, {kLow, -1, 0, 10000, int64_t{1} << 32, kHigh}, "week out of range"},
      {kDifficulty, {0, 2}, {kLow, -1, 3, kHigh}, "difficulty out of range"},
      {kVariantFlags, {0}, {kLow, -1, 1, kHigh}, "variant flags out of range"},
      {kVariantLevel, {0}, {kLow, -1, 1, kHigh}, "variant level out of range"},
      {kSlowSystem, {0, 1}, {kLow, -1, 2, kHigh}, "slow-system setting out of range"},
      {kLogicalWidth,
       {640, 1600, 3840},
       {kLow, 0, 639, 3841, INT32_MAX, kHigh},
       "logical width out of range"},
      {kLogicalHeight,
       {480, 900, 2160},
       {kLow, 0, 479, 2161, INT32_MAX, kHigh},
       "logical height out of range"},
      {kStamp, {kLow, -1, 0, kHigh}, {}, ""},
      {kEndCode,
       {kGameOver, kQuit},
       {kLow, 0, 2, kQuit - 1, kQuit + 1, kHigh},
       "end code out of range"},
      {kFinalScore,
       {0, INT32_MAX},
       {kLow, -1, int64_t{INT32_MAX} + 1, kHigh},
       "final score out of range"},
      {kFinalLevel,
       {0, kMaxRecordedFrames},
       {kLow, -1, kMaxRecordedFrames + 1, INT32_MAX, kHigh},
       "final level out of range"},
      {kFinalLives,
       {0, kStartLives},
       {kLow, -1, kStartLives + 1, kHigh},
       "final lives out of range"},
      {kFrames,
       {},
       {kLow, -1, kMaxRecordedFrames + 1, int64_t{1} << 32, kHigh},
       "frames out of range"},
  };
  for (const Case& c : cases) {
    for (int64_t value : c.inRange) {
      ForgedRecording forged;
      forged.header[static_cast<size_t>(c.field)] = value;
      Recording out;
      std::string why;
      EXPECT_EQ(DecodeRecording(forged.Bytes(), out, &why), RecordingRead::kRead)
          << "field " << c.field << " = " << value << ": " << why;
    }
    for (int64_t value : c.outOfRange) {
      ForgedRecording forged;
      forged.header[static_cast<size_t>(c.field)] = value;
      Recording out = Sample();
      std::string why;
      EXPECT_EQ(DecodeRecording(forged.Bytes(), out, &why), RecordingRead::kDamaged)
          << "field " << c.field << " = " << value;
      EXPECT_EQ(why, std::string("damaged: ") + c.why) << "field " << c.field << " = " << value;
      EXPECT_EQ(out.week, Sample().week) << "a refused read changed its output";
    }
  }
}

// Counts that promise more than the file holds are refused before anything
// is allocated, whatever the header claims; a consistent file is read.
TEST(RecordingFile, CountsMustFitTheFileBeforeAnythingIsAllocated) {
  using game_testing::kFrames;
  using game_testing::U32;
  using game_testing::Varint;
  const std::string hashes = Varint(2) + U32(1) + U32(2) + U32(3);
  struct Case {
    const char* name;
    int64_t frames;
    std::string body;
    const char* why;  // empty: read
  };
  const Case cases[] = {
      {"consistent", 120, Varint(0) + Varint(1) + Varint(120u << 4) + hashes, ""},
      // Six hours in one run, with no hashes to cover it: the 133-byte file
      // that once cost gigabytes.
      {"frames without hashes", kMaxRecordedFrames,
       Varint(0) + Varint(1) + Varint(uint64_t{kMaxRecordedFrames} << 4) + Varint(0) + U32(0),
       "more frames than the file has hashes for"},
      {"a run past the frames", 120, Varint(0) + Varint(1) + Varint(uint64_t{1} << 40) + hashes,
       "a run of controls longer than the frames"},
      {"an empty run", 120, Varint(0) + Varint(2) + Varint(0) + Varint(120u << 4) + hashes,
       "a run of controls longer than the frames"},
      {"runs short of the frames", 120, Varint(0) + Varint(1) + Varint(119u << 4) + hashes,
       "the controls do not cover the frames"},
      {"more runs than frames", 120, Varint(0) + Varint(121) + Varint(120u << 4) + hashes,
       "more control runs than frames"},
      {"a count of 2^60 runs", 120, Varint(0) + Varint(uint64_t{1} << 60) + hashes,
       "more control runs than frames"},
      {"a count of 2^60 notes", 120, Varint(uint64_t{1} << 60) + hashes,
       "too many generator notes"},
      {"a note past the end", 120,
       Varint(1) + Varint(121) + Varint(5) + Varint(1) + Varint(120u << 4) + hashes,
       "a generator note past the last frame"},
      {"notes out of order", 120,
       Varint(2) + Varint(50) + Varint(5) + Varint(10) + Varint(5) + Varint(1) + Varint(120u << 4) +
           hashes,
       "generator notes out of order"},
      {"too many hashes", 120,
       Varint(0) + Varint(1) + Varint(120u << 4) + Varint(3) + U32(1) + U32(2) + U32(3) + U32(4),
       "more hashes than the frames have"},
      {"too few hashes", 120,
       Varint(0) + Varint(1) + Varint(120u << 4) + Varint(1) + U32(1) + U32(2) + U32(3),
       "fewer hashes than the frames have"},
      {"no final hash", 120,
       Varint(0) + Varint(1) + Varint(120u << 4) + Varint(2) + U32(1) + U32(2), "cut short"},
      {"bytes after the end", 120, Varint(0) + Varint(1) + Varint(120u << 4) + hashes + "x",
       "bytes after the end"},
  };
  for (const Case& c : cases) {
    ForgedRecording forged;
    forged.header[kFrames] = c.frames;
    forged.body = c.body;
    Recording out;
    std::string why;
    const RecordingRead read = DecodeRecording(forged.Bytes(), out, &why);
    if (*c.why == '\0') {
      EXPECT_EQ(read, RecordingRead::kRead) << c.name << ": " << why;
      EXPECT_EQ(out.controls.size(), static_cast<size_t>(c.frames)) << c.name;
    } else {
      EXPECT_EQ(read, RecordingRead::kDamaged) << c.name;
      EXPECT_EQ(why, std::string("damaged: ") + c.why) << c.name;
    }
  }
}

TEST(RecordingFile, AnotherLogicVersionIsReadAndSaidSo) {
  Recording r = Sample();
  r.logicVersion = kGameLogicVersion + 1;
  Recording back;
  EXPECT_EQ(DecodeRecording(EncodeRecording(r), back), RecordingRead::kOtherLogic);
  ExpectSame(r, back);
}

class ReplayTest : public game_testing::GameTest {
 protected:
  // The game's own screen on the runner, played to its end.
  static void PlayOut(PlayScreen* screen, const std::function<void(int)>& beforeFrame) {
    for (int frame = 0; screen->EndCode() == kPlaying && frame < 20000; ++frame) {
      beforeFrame(frame);
      RunFrame();
      while (TopScreen() != screen) RunFrame();  // a level-complete display, a pause
    }
  }
};

// 200 random pilots, each for up to 900 frames: the recording replays with every
// hash equal and the same final score, level and lives. The program's own
// generator moved between frames (as the pause menu's clock does) leaves the
// game's alone: nothing needs noting.
TEST_F(ReplayTest, RandomGamesReplayExactly) {
  std::mt19937 rng(20261213);
  const int keys[4] = {KeyOf(Up), KeyOf(Down), KeyOf(Left), KeyOf(Right)};
  int reseeds = 0, levels = 0;
  hl::SetRecordDraws(false);  // hundreds of thousands of frames: their draws are not kept
  for (int game = 0; game < 200; ++game) {
    GameContext.Difficulty = game % 3;
    ResetRunner();
    auto owned = std::make_unique<PlayScreen>();
    PlayScreen* played = owned.get();
    OpenScreen(std::move(owned));
    bool held[4] = {};
    const int limit = 150 + static_cast<int>(rng() % 750);
    PlayOut(played, [&](int frame) {
      for (int k = 0; k < 4; ++k) {
        if (rng() % 12 != 0) continue;
        held[k] = !held[k];
        hl::ApplyNow(held[k] ? hl::KeyPress(keys[k]) : hl::KeyRelease(keys[k]));
      }
      if (rng() % 400 == 0) {
        platform::SeedRandom(static_cast<int64_t>(rng()));  // as the pause menu's clock does
        ++reseeds;
      }
      if (frame == limit) played->Resume(kPauseQuit);
    });
    for (int k = 0; k < 4; ++k) hl::ApplyNow(hl::KeyRelease(keys[k]));
    const Recording recorded = played->Recorded();
    levels += recorded.finalLevel;
    EXPECT_TRUE(recorded.randomNotes.empty()) << "game " << game;
    ASSERT_NE(recorded.endCode, kPlaying);
    ASSERT_EQ(recorded.hashes.size(), recorded.controls.size() / kHashEveryFrames);

    Recording read;
    ASSERT_EQ(DecodeRecording(EncodeRecording(recorded), read), RecordingRead::kRead);
    ResetRunner();
    auto replayOwned = std::make_unique<PlayScreen>(read);
    PlayScreen* replay = replayOwned.get();
    OpenScreen(std::move(replayOwned));
    PlayOut(replay, [](int) {});
    EXPECT_EQ(replay->DivergedAt(), -1) << "game " << game;
    EXPECT_EQ(replay->World().GameScore, recorded.finalScore) << "game " << game;
    EXPECT_EQ(replay->World().LevelNumber, recorded.finalLevel) << "game " << game;
    EXPECT_EQ(replay->World().Lives, recorded.finalLives) << "game " << game;
  }
  EXPECT_GT(reseeds, 0) << "no game saw the program's generator moved";
  RecordProperty("levels", levels);
}

// A recording whose controls were changed goes astray, and says where.
TEST_F(ReplayTest, AChangedControlIsFoundAtTheNextHash) {
  ResetRunner();
  auto owned = std::make_unique<PlayScreen>();
  PlayScreen* played = owned.get();
  OpenScreen(std::move(owned));
  hl::ApplyNow(hl::KeyPress(KeyOf(Up)));
  PlayOut(played, [&](int frame) {
    if (frame == 200) played->Resume(kPauseQuit);
  });
  hl::ApplyNow(hl::KeyRelease(KeyOf(Up)));
  Recording changed = played->Recorded();
  ASSERT_GE(changed.controls.size(), 200u);
  for (size_t i = 70; i < changed.controls.size(); ++i) changed.controls[i] = kControlLeft;

  ResetRunner();
  auto replayOwned = std::make_unique<PlayScreen>(changed);
  PlayScreen* replay = replayOwned.get();
  OpenScreen(std::move(replayOwned));
  PlayOut(replay, [](int) {});
  EXPECT_EQ(replay->DivergedAt(), 2 * kHashEveryFrames);
}

// The frames after the last 60-frame hash are checked by the final state's
// hash: controls changed there alone leave score, level and lives as they
// were, and still go astray at the end. A first-format file has no final
// hash to check them by, and still plays to its end.
TEST_F(ReplayTest, TheFramesAfterTheLastHashAreCheckedByTheFinalHash) {
  ResetRunner();
  auto owned = std::make_unique<PlayScreen>();
  PlayScreen* played = owned.get();
  OpenScreen(std::move(owned));
  hl::ApplyNow(hl::KeyPress(KeyOf(Up)));
  PlayOut(played, [&](int frame) {
    if (frame == 200) played->Resume(kPauseQuit);
  });
  hl::ApplyNow(hl::KeyRelease(KeyOf(Up)));
  Recording changed = played->Recorded();
  ASSERT_EQ(changed.controls.size() % kHashEveryFrames, 20u);
  for (size_t i = changed.controls.size() - 15; i < changed.controls.size(); ++i) {
    changed.controls[i] = kControlLeft;
  }
  struct Case {
    int format;
    int divergedAt;
  };
  for (const Case& c :
       {Case{kRecordingFormat, static_cast<int>(changed.controls.size())}, Case{1, -1}}) {
    Recording replayed = changed;
    replayed.format = c.format;
    Recording read;
    ASSERT_EQ(DecodeRecording(EncodeRecording(replayed), read), RecordingRead::kRead);
    ResetRunner();
    auto replayOwned = std::make_unique<PlayScreen>(read);
    PlayScreen* replay = replayOwned.get();
    OpenScreen(std::move(replayOwned));
    PlayOut(replay, [](int) {});
    EXPECT_EQ(replay->World().GameScore, changed.finalScore) << c.format;
    EXPECT_EQ(replay->World().Lives, changed.finalLives) << c.format;
    EXPECT_EQ(replay->DivergedAt(), c.divergedAt) << "format " << c.format;
  }
}

}  // namespace
