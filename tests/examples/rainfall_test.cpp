// rainfall_test.cpp - Rainfall, the example game, on the engine and the
// headless backend: the engine takes its identity, its folder and its traits
// from the game it is linked with, and a game runs its thirty seconds through
// the engine's name entry into the score list.
#include <gtest/gtest.h>

#include <filesystem>  // Required for: the game folder
#include <string>      // Required for: paths and texts
#include <vector>      // Required for: the log's lines

#include "audio/effects.h"               // Required for: UnloadSoundEffects
#include "controls/bindings.h"           // Required for: Bindings, Right
#include "platform/headless/headless.h"  // Required for: the input script, records
#include "platform/platform.h"
#include "scores/scores.h"        // Required for: LocalScores
#include "settings/setup_file.h"  // Required for: WriteSetupFile
#include "shell/display.h"        // Required for: SeriesLogo
#include "engine/game.h"          // Required for: TheGame()
#include "shell/runner.h"         // Required for: RunScreen
#include "shell/startup.h"        // Required for: RunStartup
#include "engine/state.h"         // Required for: WindowTitle, GameContext
#include "tests/support/program_folder.h"

namespace {
namespace hl = platform::headless;
using testing_support::ProgramFolder;

class RainfallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string game = folder.Path("Files/031/");
    std::filesystem::create_directories(game);
    ProgramFolder::WriteTestImage(game + "badges.png", 256, 256, 64);
    ProgramFolder::WriteTestImage(game + "logo.png", 600, 200, 200);
    ProgramFolder::WriteTestImage(game + "drop.png", 16, 24, 16);
    ProgramFolder::WriteTestImage(game + "bucket.png", 64, 32, 32);
    ProgramFolder::WriteTestWave(game + "001.wav", 40);
    // Rainfall is not a Reelpack game: its series logo is the engine's
    // logo.png, told apart from logopack.png by its size here.
    ProgramFolder::WriteTestImage(folder.Path("Files/Common/logo.png"), 320, 160, 160);
    hl::SetRecordDraws(false);
    crownlift::RunStartup();
  }
  // The engine's fonts, images and sounds go with the test, which the next
  // test's reset would only forget (Rainfall's own images stay referenced
  // and are replaced by the next start-up).
  void TearDown() override {
    crownlift::UnloadCommonAssets();
    crownlift::UnloadSoundEffects();
  }

  // One game on Easy with the given key held throughout (0 for none), the
  // name entry confirmed with Return; the run's record.
  static crownlift::Scores PlayOneGame(int heldKey) {
    if (heldKey) hl::ApplyNow(hl::KeyPress(heldKey));
    platform::PollInput();  // held since before the game
    const int64_t from = hl::PresentCount() + 1;
    // The name entry waits for Return to be up, then takes a hit: a press
    // and release within each of many frames after the thirty seconds.
    for (int64_t i = 0; i < 200; ++i) {
      hl::AtFrame(from + 1800 + 3 * i, hl::KeyPress(platform::kKeyReturn));
      hl::AtFrame(from + 1800 + 3 * i, hl::KeyRelease(platform::kKeyReturn));
    }
    crownlift::RunScreen(crownlift::TheGame().NewGameScreen());
    if (heldKey) hl::ApplyNow(hl::KeyRelease(heldKey));
    EXPECT_FALSE(crownlift::LocalScores.empty());
    return crownlift::LocalScores.empty() ? crownlift::Scores{} : crownlift::LocalScores.front();
  }

  ProgramFolder folder;
};

TEST_F(RainfallTest, StartUpTakesTheGamesIdentityFolderAndTraits) {
  EXPECT_EQ(crownlift::WindowTitle, "#31 : Sampler -  Rainfall");
  EXPECT_EQ(hl::Display().title, "#31 : Sampler -  Rainfall");
  EXPECT_EQ(platform::CurrentFolder(), folder.Path("Files/031/"));
  EXPECT_EQ(crownlift::GameContext.PlayerCount, 1);
  EXPECT_NE(*crownlift::TheGame().TitleLogo, nullptr);
  ASSERT_NE(crownlift::SeriesLogo, nullptr);
  EXPECT_EQ(platform::ImageWidth(crownlift::SeriesLogo), 320) << "not Files/Common/logo.png";

  const std::vector<std::string> log =
      testing_support::SplitCrLfLines(testing_support::ReadFile(folder.Path("Files/Debug.txt")));
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log[2], "Week #31");
  EXPECT_EQ(log[4], "#31 : Sampler -  Rainfall");
  EXPECT_EQ(log.back(), "Finished Loading");
}

TEST_F(RainfallTest, TheEnginesLinesOnStandardErrorCarryTheGamesName) {
  // A folder in Setup.ini's place: the settings cannot be written, and the
  // engine says so on standard error.
  std::filesystem::create_directories(folder.Path("Files/Setup.ini/kept"));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(crownlift::WriteSetupFile());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("rainfall: ", 0), 0u) << err;
  EXPECT_EQ(err.find("crownlift"), std::string::npos) << err;
}

TEST_F(RainfallTest, AGameRecordsTenPointsPerCaughtDropAndRainsTheSameEveryTime) {
  const crownlift::Scores idle = PlayOneGame(0);
  EXPECT_GT(idle.Score, 0) << "drops fall where the bucket starts";
  EXPECT_EQ(idle.Score % 10, 0);
  EXPECT_EQ(idle.Name, "Player");
  EXPECT_EQ(idle.Quit, 0);
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/031/nuscores.dat")));

  EXPECT_EQ(PlayOneGame(0).Score, idle.Score);
  EXPECT_EQ(crownlift::LocalScores.size(), 2u);
}

// Where the bucket was drawn, in the order of the recorded frames.
std::vector<float> BucketPlaces() {
  std::vector<float> places;
  for (const hl::DrawRecord& d : hl::Draws()) {
    if (d.kind == hl::DrawRecord::Kind::Image && d.text == "bucket.png") places.push_back(d.x);
  }
  return places;
}

TEST_F(RainfallTest, TheBucketFollowsLeftAndRightToTheEdges) {
  struct Case {
    int slot;
    float edge;
  };
  for (const Case c : {Case{crownlift::Left, 60.0f}, Case{crownlift::Right, 1220.0f}}) {
    hl::SetRecordDraws(true);
    hl::ClearDraws();
    PlayOneGame(crownlift::Bindings[c.slot]);
    const std::vector<float> places = BucketPlaces();
    hl::SetRecordDraws(false);
    ASSERT_EQ(places.size(), 1800u);
    EXPECT_FLOAT_EQ(places.front(), 640.0f + (c.edge > 640 ? 12 : -12)) << "one step a frame";
    EXPECT_FLOAT_EQ(places.back(), c.edge);
  }
}

}  // namespace
