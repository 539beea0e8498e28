// watch_test.cpp - a played run's replay kept beside the score file, watched
// from the Hiscore tab, and the replays that cannot be watched.
#include <gtest/gtest.h>

#include <filesystem>  // Required for: the replays folder
#include <memory>      // Required for: the screens
#include <string>
#include <vector>

#include "controls/bindings.h"  // Required for: the control slots
#include "engine/frame_end.h"   // Required for: MessageLog
#include "engine/state.h"       // Required for: GameContext
#include "game/level.h"
#include "game/play.h"
#include "game/recording.h"
#include "game/watch.h"
#include "platform/headless/headless.h"
#include "scores/name_entry.h"
#include "scores/replays.h"
#include "scores/score_table.h"
#include "scores/scores.h"
#include "shell/front_end.h"
#include "shell/runner.h"
#include "tests/game/forged_recording.h"
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;
namespace fs = std::filesystem;

class WatchTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ResetRunner();
    GameContext.Difficulty = 1;
    OpenScreen(std::make_unique<FrontEndScreen>());
    Frames(40);  // the panel slides in
  }
  void TearDown() override {
    ResetRunner();
    GameTest::TearDown();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
  }
  // Presses and lets go of a key over two frames.
  static void Tap(int key) {
    hl::ApplyNow(hl::KeyPress(key));
    RunFrame();
    hl::ApplyNow(hl::KeyRelease(key));
    RunFrame();
  }
  template <typename S>
  static S* Top() {
    return dynamic_cast<S*>(TopScreen());
  }

  // A game on top of the front end: Up held for a while, then Quit, and the
  // name confirmed. Returns its recording.
  Recording PlayAGame() {
    auto owned = std::make_unique<PlayScreen>();
    PlayScreen* play = owned.get();
    OpenScreen(std::move(owned));
    hl::ApplyNow(hl::KeyPress(KeyOf(Up)));
    Frames(100);
    hl::ApplyNow(hl::KeyRelease(KeyOf(Up)));
    hl::ApplyNow(hl::KeyPress(KeyOf(Left)));
    Frames(50);
    hl::ApplyNow(hl::KeyRelease(KeyOf(Left)));
    Frames(30);
    play->Resume(kPauseQuit);
    const Recording recorded = play->Recorded();
    // Return, tapped within a frame, until the name entry takes it: a tap
    // more would start a game on the title.
    for (int i = 0; i < 600 && !Top<FrontEndScreen>(); ++i) {
      if (Top<NameEntryScreen>() && i % 3 == 0) {
        hl::AtFrame(hl::PresentCount() + 1, hl::KeyPress(platform::kKeyReturn));
        hl::AtFrame(hl::PresentCount() + 1, hl::KeyRelease(platform::kKeyReturn));
      }
      RunFrame();
    }
    EXPECT_NE(Top<FrontEndScreen>(), nullptr) << "the game did not end";
    Frames(40);
    return recorded;
  }
};

TEST_F(WatchTest, APlayedRunIsKeptBesideTheScoreFileAndWatchedAgainExactly) {
  const Recording played = PlayAGame();
  ASSERT_EQ(LocalScores.size(), 1u);
  const Scores& run = LocalScores.front();
  const std::string path = ReplayPath(run.Timestamp);
  ASSERT_TRUE(fs::is_regular_file(path)) << path;
  std::string bytes;
  ASSERT_TRUE(ReadReplay(run.Timestamp, bytes));
  Recording kept;
  ASSERT_EQ(DecodeRecording(bytes, kept), RecordingRead::kRead);
  EXPECT_EQ(kept.stamp, run.Timestamp);
  EXPECT_EQ(kept.finalScore, run.Score);
  EXPECT_EQ(kept.controls, played.controls);
  EXPECT_EQ(kept.difficulty, 1);

  // Right selects the run's row, W watches it.
  GameContext.Difficulty = 1;
  Tap(platform::kKeyRight);
  EXPECT_EQ(Selection, 1001);
  GameContext.Difficulty = 1;
  Tap(platform::KeyOfLetter('W'));
  WatchScreen* watch = Top<WatchScreen>();
  ASSERT_NE(watch, nullptr) << "W did not open the replay";

  // Escape's pause menu over the replay, then Continue: the replay goes on
  // exactly (the menu re-seeds the generator on its way out).
  Frames(60);
  Tap(platform::kKeyEscape);
  Frames(3);
  EXPECT_NE(TopScreen(), watch) << "no pause menu over the replay";
  Tap(KeyOf(Action1));  // Continue is lit first
  for (int i = 0; i < 200 && TopScreen() != watch; ++i) RunFrame();
  ASSERT_EQ(TopScreen(), watch);

  for (int i = 0; i < 2000 && watch->EndLine().empty(); ++i) RunFrame();
  EXPECT_EQ(watch->EndLine(), "End of the replay");
  EXPECT_EQ(watch->Play()->DivergedAt(), -1);
  EXPECT_EQ(watch->Play()->World().GameScore, played.finalScore);
  EXPECT_EQ(watch->Play()->World().Lives, played.finalLives);

  // Fire ends the watching; held on into the title, it starts no game, and
  // the run is still selected.
  hl::ApplyNow(hl::KeyPress(KeyOf(Action1)));
  Frames(5);
  EXPECT_NE(Top<FrontEndScreen>(), nullptr);
  Frames(20);
  hl::ApplyNow(hl::KeyRelease(KeyOf(Action1)));
  Frames(20);
  EXPECT_NE(Top<FrontEndScreen>(), nullptr) << "a game started";
  EXPECT_EQ(OpenScreenCount(), 1u);
  EXPECT_EQ(Selection, 1001);
  EXPECT_EQ(GameContext.Difficulty, 1);
  EXPECT_EQ(LocalScores.size(), 1u) << "a replay recorded a run";
}

TEST_F(WatchTest, WithoutAReplayThereIsNothingToWatch) {
  PlayAGame();
  fs::remove_all(kReplayFolder);
  ResetReplays();
  FindReplays();
  Tap(platform::kKeyRight);
  Tap(platform::KeyOfLetter('W'));
  Frames(5);
  EXPECT_EQ(OpenScreenCount(), 1u);
  EXPECT_FALSE(Watchable(LocalScores.front()));
}

// Replays that cannot be played open nothing and say why in one line.
TEST_F(WatchTest, AnUnplayableReplayIsRefusedWithALine) {
  const Recording played = PlayAGame();
  const int64_t stamp = LocalScores.front().Timestamp;
  const int64_t score = LocalScores.front().Score;
  std::string good;
  ASSERT_TRUE(ReadReplay(stamp, good));
  struct Case {
    const char* name;
    std::string bytes;  // written over the replay; empty: the file removed
    int64_t score;
    const char* line;
  };
  std::string damaged = good;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
  // Right checksums over what this game never writes.
  game_testing::ForgedRecording hostile, newer;
  hostile.header[game_testing::kFrames] = int64_t{1} << 32;
  newer.format = kRecordingFormat + 1;
  const Case cases[] = {
      {"damaged", damaged, score,
       "This run's replay cannot be played: damaged: the checksum does not match"},
      {"cut short", good.substr(0, good.size() - 3), score,
       "This run's replay cannot be played: damaged: the checksum does not match"},
      {"four billion frames", hostile.Bytes(), score,
       "This run's replay cannot be played: damaged: frames out of range"},
      {"newer", newer.Bytes(), score,
       "This run's replay cannot be played: saved by a newer version of the game"},
      {"another run's", good, score + 1, "This replay belongs to another run"},
      {"gone", "", score, "This run's replay could not be read: no such file or folder"},
  };
  for (const Case& c : cases) {
    fs::remove(ReplayPath(stamp));
    if (!c.bytes.empty()) {
      ASSERT_TRUE(platform::WriteFileAtomically(ReplayPath(stamp), c.bytes));
    }
    MessageLog.clear();
    EXPECT_EQ(WatchRun(stamp, c.score), nullptr) << c.name;
    ASSERT_FALSE(MessageLog.empty()) << c.name;
    EXPECT_EQ(MessageLog.back().txt, c.line) << c.name;
  }
}

// A replay that goes astray stops there with the line that says why.
TEST_F(WatchTest, AReplayThatGoesAstrayStopsWithOneLine) {
  Recording played = PlayAGame();
  ASSERT_GE(played.hashes.size(), 2u);
  played.hashes[1] ^= 1;  // the second hash, after 120 frames
  struct Case {
    int logicVersion;
    const char* line;
  } cases[] = {
      {kGameLogicVersion, "This replay went astray of its recording at 0:02"},
      {kGameLogicVersion - 1, "This replay was recorded by an older version of the game"},
      {kGameLogicVersion + 1, "This replay was recorded by a newer version of the game"},
  };
  for (const Case& c : cases) {
    played.logicVersion = c.logicVersion;
    auto owned = std::make_unique<WatchScreen>(played);
    WatchScreen* watch = owned.get();
    OpenScreen(std::move(owned));
    for (int i = 0; i < 2000 && watch->EndLine().empty(); ++i) RunFrame();
    EXPECT_EQ(watch->EndLine(), c.line);
    EXPECT_EQ(watch->Play()->DivergedAt(), 2 * kHashEveryFrames);
    for (int i = 0; i < 1000 && TopScreen() == watch; ++i) RunFrame();  // its end is held a while
    EXPECT_NE(Top<FrontEndScreen>(), nullptr);
  }
}

}  // namespace
