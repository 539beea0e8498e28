// recording_test.cpp - a game's recording: its file's bytes, and replays of
// random games that must reproduce them exactly.
#include <gtest/gtest.h>

#include <cstdint>     // Required for: the generator's states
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
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;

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
  return r;
}

void ExpectSame(const Recording& a, const Recording& b) {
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
}

TEST(RecordingFile, ReadsBackWhatItWrote) {
  for (const Recording& r : {Recording{}, Sample()}) {
    Recording back;
    ASSERT_EQ(DecodeRecording(EncodeRecording(r), back), RecordingRead::kRead);
    ExpectSame(r, back);
  }
}

TEST(RecordingFile, ControlsAreRunLengthCoded) {
  Recording r;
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
  std::string newer = good;
  newer[4] = static_cast<char>(kRecordingFormat + 1);
  EXPECT_EQ(DecodeRecording(newer, out), RecordingRead::kNewerFormat);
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

}  // namespace
