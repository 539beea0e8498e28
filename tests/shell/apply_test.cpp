// apply_test.cpp - Apply in the settings overlay on a fully started engine:
// it closes the panel, writes Setup.ini and sets the display up again in one
// frame, keeps the runs recorded since start-up, and twenty Applies in a row
// leave memory and open files where they were. And the display set up again
// without Apply: where the host shows it at another mode (a browser page
// resized), between two frames of a game, without calibration.
#include <gtest/gtest.h>

#include <dirent.h>  // Required for: counting open file descriptors

#include <algorithm>   // Required for: std::find
#include <cstdio>      // Required for: std::remove
#include <filesystem>  // Required for: copying a font into the program folder
#include <string>
#include <vector>

#include "tests/support/frames.h"
#include "audio/effects.h"
#include "game/assets.h"
#include "scores/scores.h"
#include "shell/startup.h"
#include "tests/support/engine_fixture.h"
#include "shell/display.h"  // Required for: ApplyDisplaySettings, what Apply calls

namespace {
using namespace crownlift;
using namespace services_test;

int OpenFileCount() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

class ApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real face for the font table, so reloading fonts is really exercised.
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(face)) {
      std::filesystem::copy_file(face, folder.Path("Files/Common/SVBasicManual.ttf"));
      std::filesystem::copy_file(face, folder.Path("Files/Common/November.ttf"));
    }
    testing_support::ProgramFolder::WriteTestWave(
        folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/002.wav"), 50);
    hl::SetRecordDraws(false);
    hl::SetDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1600, 900, 32, 60}});
    RunStartup();
    hl::SetRecordDraws(true);
  }
  // What start-up and the last Apply loaded goes before the platform does.
  void TearDown() override {
    UnloadCommonAssets();
    UnloadGameAssets();
    UnloadSoundEffects();
    CloseLog();
  }

  // Presses Apply with the panel down, as the player would.
  void PressApply() {
    SettingsOpen = 1;
    OverlayOffset = 20;
    PointerTo(25, 20 + 262);
    MouseX = 25;
    MouseY = 20 + 262;
    hl::ApplyNow(MouseButton(1, true));
    hl::ApplyNow(MouseButton(1, false));
    platform::PollInput();
    BeginFrame();
    if (DrawSettingsOverlay()) ApplyDisplaySettings();
  }

  testing_support::ProgramFolder folder;
};

TEST_F(ApplyTest, ClosesWritesAndReopensTheDisplayInOneFrameKeepingTheRuns) {
  Scores survivor;
  survivor.Name = "Survivor";
  survivor.Score = 4321;
  LocalScores.push_front(survivor);
  const size_t runs = LocalScores.size();
  Settings[Width] = 1600;  // as the resolution row would leave them
  Settings[Height] = 900;

  hl::ClearDraws();
  PressApply();

  EXPECT_EQ(SettingsOpen, 0);
  EXPECT_EQ(MouseHitLeft, 0);
  const auto opened = hl::Display();
  EXPECT_EQ(opened.width, 1600);
  EXPECT_EQ(opened.logicalWidth, 1600);
  EXPECT_EQ(Display.VirtualWidth, 1600);
  EXPECT_EQ(Settings[Widescreen], 1);
  const auto lines =
      testing_support::SplitCrLfLines(testing_support::ReadFile(folder.Path("Files/Setup.ini")));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Width=1600"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Height=900"), lines.end());
  const std::string log = testing_support::ReadFile(folder.Path("Files/Debug.txt"));
  EXPECT_NE(log.find("\tChanged Graphics Mode ingame."), std::string::npos);
  EXPECT_EQ(platform::CurrentFolder(), folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
  ASSERT_EQ(LocalScores.size(), runs);
  EXPECT_EQ(LocalScores.front().Name, "Survivor");

  // The rest of the frame draws with the reloaded font, not the freed one.
  const auto apply = Find(hl::Draws(), Kind::Text, "Apply");
  ASSERT_FALSE(apply.empty());
  EXPECT_EQ(apply.back().font, Fonts[kFontPanel]);
  if (std::filesystem::exists(folder.Path("Files/Common/November.ttf"))) {
    EXPECT_NE(Fonts[kFontPanel], nullptr);
  }

  // The calibration that the reload runs ends frames of its own, and the
  // panel has slid away in them.
  EXPECT_EQ(OverlayOffset, -300);
}

// One copy of each font file at each pixel size, shared by every entry that
// asks for it; a reload at the same screen width keeps every copy (nothing is
// rasterised again), one at another width loads what that width asks for.
TEST_F(ApplyTest, FontsAreSharedByFileAndSizeAndKeptByAReload) {
  if (!std::filesystem::exists(folder.Path("Files/Common/SVBasicManual.ttf"))) {
    GTEST_SKIP() << "no TrueType face to load";
  }
  ASSERT_EQ(Display.ScreenWidth, 800);
  ASSERT_NE(Fonts[kFontPanel], nullptr);
  EXPECT_EQ(Fonts[kFontPanel], Fonts[kFontLog])
      << "entries 2 and 3: the same file at the same size";
  EXPECT_EQ(FontLadder[3], Fonts[kFontReadout]) << "family A step 3 and entry 1: both 28 pixels";
  EXPECT_NE(Fonts[kFontReadout], Fonts[kFontPanel]);
  const auto fonts = Fonts;
  const auto ladder = FontLadder;

  Settings[Width] = 800;
  Settings[Height] = 600;
  PressApply();
  EXPECT_EQ(Fonts, fonts);
  EXPECT_EQ(FontLadder, ladder);

  Settings[Width] = 1024;
  Settings[Height] = 768;
  PressApply();
  ASSERT_EQ(Display.ScreenWidth, 1024);
  ASSERT_NE(Fonts[kFontReadout], nullptr);
  EXPECT_NE(Fonts[kFontReadout], fonts[1]) << "family A is another file at this width";
  platform::SetFont(Fonts[kFontReadout]);
  EXPECT_GT(platform::TextWidth("Hiscores"), 0);
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The host shows the display at another mode, as a browser page does once it
// is resized: the next frame reopens it at that mode, with the fonts for its
// width and the logical area of its shape, and the game flies on. Nothing is
// calibrated and nothing is written: Settings and Setup.ini keep the
// player's mode, which Apply goes on opening through the host's choice.
TEST_F(ApplyTest, TheHostsModeReopensTheDisplayBetweenFramesWithoutCalibration) {
  const std::string logPath = folder.Path("Files/Debug.txt");
  const std::string setupPath = folder.Path("Files/Setup.ini");
  ASSERT_EQ(Display.ScreenWidth, 800);
  const int modeIndex = Settings[ModeIndex];
  const std::string logBefore = testing_support::ReadFile(logPath);
  ASSERT_EQ(Occurrences(logBefore, "Starting Engine Test"), 1u);
  std::remove(setupPath.c_str());
  const auto fonts = Fonts;

  PlayScreen* game = game_testing::StartTestGame();
  for (int i = 0; i < 30; ++i) ASSERT_EQ(game_testing::PlayFrame(), kPlaying);
  hl::SetShownMode(1024, 768);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(game_testing::PlayFrame(), kPlaying);

  const auto opened = hl::Display();
  EXPECT_EQ(opened.width, 1024);
  EXPECT_EQ(opened.height, 768);
  EXPECT_EQ(opened.logicalWidth, 1280);
  EXPECT_EQ(opened.logicalHeight, 960);
  EXPECT_EQ(Display.ScreenWidth, 1024);
  EXPECT_EQ(Display.ScreenHeight, 768);
  EXPECT_EQ(Settings[Width], 800);
  EXPECT_EQ(Settings[Height], 600);
  EXPECT_EQ(Settings[ModeIndex], modeIndex);
  EXPECT_EQ(TopScreen(), game);
  const std::string log = testing_support::ReadFile(logPath);
  EXPECT_EQ(Occurrences(log, "\tResolution : 1024x768,0"), 1u) << "reopened once, not every frame";
  EXPECT_EQ(Occurrences(log, "Starting Engine Test"), 1u) << "calibrated again";
  EXPECT_FALSE(std::filesystem::exists(setupPath)) << "Setup.ini written";
  EXPECT_FALSE(std::filesystem::exists(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/crash.dat")));
  if (std::filesystem::exists(folder.Path("Files/Common/November.ttf"))) {
    ASSERT_NE(Fonts[kFontReadout], nullptr);
    EXPECT_NE(Fonts[kFontReadout], fonts[kFontReadout]) << "the fonts of an 800 wide mode";
  }

  // Apply opens the host's mode for the player's, and Setup.ini keeps the player's.
  PressApply();
  EXPECT_EQ(hl::Display().width, 1024);
  EXPECT_EQ(Display.ScreenWidth, 1024);
  EXPECT_EQ(Settings[Width], 800);
  const auto lines = testing_support::SplitCrLfLines(testing_support::ReadFile(setupPath));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Width=800"), lines.end());
  ResetRunner();
}

TEST_F(ApplyTest, TwentyAppliesLeaveMemoryAndOpenFilesWhereTheyWere) {
  hl::SetRecordDraws(false);
  PressApply();  // the first reload may settle caches for good
  EndTestFrame(kPointerHidden);
  const int64_t memoryBefore = platform::MemoryInUse();
  const int filesBefore = OpenFileCount();
  for (int i = 0; i < 20; ++i) {
    PressApply();
    EndTestFrame(kPointerHidden);
  }
  const int64_t grown = platform::MemoryInUse() - memoryBefore;
  EXPECT_EQ(OpenFileCount(), filesBefore);
  // One leaked reload keeps at least an icon strip (64 KB) and a font, so
  // twenty would keep megabytes. The slack is the C library's own caches of
  // freed blocks, which its figure counts as in use (some 30 KB here); the
  // sanitizer's figure is exact and stays put.
  EXPECT_LT(grown, 256 * 1024) << "grew by " << grown << " bytes";
}

}  // namespace
