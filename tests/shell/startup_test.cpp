// startup_test.cpp - the start-up sequence as the log tells it, on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "audio/effects.h"
#include "engine/draw.h"
#include "game/assets.h"  // Required for: UnloadGameAssets
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/display.h"  // Required for: UnloadCommonAssets, DisplaySetUpScreen
#include "shell/runner.h"   // Required for: BeginShutDown, RunFrame
#include "shell/startup.h"
#include "engine/state.h"
#include "tests/support/program_folder.h"

namespace {
using testing_support::ProgramFolder;

// "#270": the week as the log's banner and the window title write it.
std::string WeekMark() { return std::string("#").append(std::to_string(CROWNLIFT_WEEK)); }

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramFolder::WriteTestWave(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/002.wav"), 100);
    ProgramFolder::WriteTestWave(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/098.wav"), 60);
    platform::headless::SetRecordDraws(false);
  }
  // Start-up's images, fonts and sounds go with the test, which the next
  // test's ResetEngineState would only forget.
  void TearDown() override {
    crownlift::UnloadGameAssets();
    crownlift::UnloadCommonAssets();
    crownlift::UnloadSoundEffects();
  }
  ProgramFolder folder;
};

TEST_F(StartupTest, LogWithoutSetupFileFollowsTheStartUpSequence) {
  crownlift::RunStartup();

  const std::string bytes = testing_support::ReadFile(folder.Path("Files/Debug.txt"));
  // Every line ends in CR LF, and there is no bare LF anywhere.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r') << "at byte " << i;
    }
  }

  const std::vector<std::string> expected = {
      "Quillmoor's Pacewright Engine",
      "----------------------------",
      std::string("Week ").append(WeekMark()),
      "----------------------------",
      WeekMark().append(" : Reelpack -  Crownlift"),
      "----------------------------",
      "",
      "Loading",
      "Setting Audio Driver",
      "Set Audio Driver",
      "",
      "",
      "\tRequested Resolution : 800x600",
      "\tSetup Loaded",
      "",
      "Grabbing Previous Scores",
      "",
      "",
      "-=-=-=-=-=-=-=-=-=-=-=-=-=-",
      "Applying Graphical Settings",
      "\tUsing OpenGL Driver",
      "\tResolution : 800x600,0",
      "",
      "Loading : Common Objects",
      "",
      "Switching to Default Folder",
      "",
      "\tDefault Fonts",
      // The test folder carries no font files: each is named once, and the
      // built-in font stands in.
      "\tFont not loaded: SVBasicManual.ttf (missing)",
      "\tFont not loaded: Blue Highway.ttf (missing)",
      "\tFont not loaded: Acknowledge TT BRK.ttf (missing)",
      "\tDefault Icons",
      "\tLogos",
      "\tBadgeGet",
      "\tSound not loaded: open.ogg (missing)",  // nor a start-up sound
      "",
      "Switching to Game Folder",
      "",
      "Loading Sound effects",
      "\tSFX(2)",
      "\tSFX(98)",
      "Sounds loaded",
      "",
      "Starting Engine Test",
      "Aiming for 60,1",
      "Test Complete",
      "",
      "Engine Test Results",
      "",
      "\tMaximum Sprites Allowed for 60 Frames Per Second",
      "\tMain sprites : 8000",
      "\tGlowy Sprites : 8000",
      "\tParticles : 4000",
      "",
      "",
      "-=-=-=-=-=-=-=-=-=-=-=-=-=-",
      "Finished Loading",
  };
  EXPECT_EQ(testing_support::SplitCrLfLines(bytes), expected);

  EXPECT_FALSE(platform::PathExists(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/crash.dat")));
  EXPECT_EQ(platform::CurrentFolder(), folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
}

TEST_F(StartupTest, DefaultsOpenAnEightHundredBySixHundredWindow) {
  crownlift::RunStartup();
  using namespace crownlift;
  const auto display = platform::headless::Display();
  EXPECT_TRUE(display.open);
  EXPECT_EQ(display.width, 800);
  EXPECT_EQ(display.height, 600);
  EXPECT_EQ(display.depth, 0);
  EXPECT_EQ(display.logicalWidth, 1280);
  EXPECT_EQ(display.logicalHeight, 960);
  EXPECT_EQ(display.title, WeekMark().append(" : Reelpack -  Crownlift"));
  EXPECT_FALSE(display.pointerVisible);
  EXPECT_EQ(Settings[MasterVolume], 50);
  EXPECT_EQ(Settings[SoundVolume], 50);
  EXPECT_EQ(Settings[MusicVolume], 50);
  EXPECT_EQ(Settings[Fullscreen], 0);
  EXPECT_TRUE(Display.DisplayOpened);
  // The start-up jingle is absent here, so its channel stays empty; the
  // effects were loaded.
  EXPECT_NE(SoundEffects[2], nullptr);
  EXPECT_NE(SoundEffects[98], nullptr);
  EXPECT_EQ(SoundEffects[3], nullptr);
}

TEST_F(StartupTest, ReadsSetupIniFromTheFilesFolder) {
  {
    std::FILE* f = std::fopen(folder.Path("Files/Setup.ini").c_str(), "wb");
    std::fputs("[Graphics]\r\nWidth=1024\r\nHeight=768\r\n[Audio]\r\nMaster = 80\r\n", f);
    std::fclose(f);
  }
  crownlift::RunStartup();
  const auto lines =
      testing_support::SplitCrLfLines(testing_support::ReadFile(folder.Path("Files/Debug.txt")));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\tReading Setup File"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\tRequested Resolution : 1024x768"),
            lines.end());
  EXPECT_EQ(platform::headless::Display().width, 1024);
  EXPECT_EQ(crownlift::Settings[crownlift::MasterVolume], 80);
}

}  // namespace

// The system ending the program, or the display going away, while the
// display set-up runs its calibration is an orderly end: the settings are
// saved, the log has its closing lines, the status is 0, and crash.dat, the
// sign of a set-up that crashed, goes with it.
TEST_F(StartupTest, AnOrderlyEndDuringTheCalibrationLeavesNoCrashMarker) {
  namespace hl = platform::headless;
  for (const auto kind : {hl::InputEvent::Kind::Terminate, hl::InputEvent::Kind::LoseDisplay}) {
    SCOPED_TRACE(kind == hl::InputEvent::Kind::Terminate ? "a signal" : "the display lost");
    hl::Reset();
    hl::SetRecordDraws(false);
    std::remove(folder.Path("Files/Setup.ini").c_str());
    hl::InputEvent event;
    event.kind = kind;
    hl::AtFrame(3, event);  // the first frames after the first picture: the calibration's
    crownlift::RunStartup();
    EXPECT_EQ(crownlift::ExitStatus(), 0);
    const std::string log = testing_support::ReadFile(folder.Path("Files/Debug.txt"));
    EXPECT_NE(log.find("Starting Engine Test"), std::string::npos);
    EXPECT_EQ(log.find("Finished Loading"), std::string::npos);
    EXPECT_NE(log.find("Closing Up\r\n\r\nBye!\r\n\r\nPlay again, soon!!\r\n"), std::string::npos);
    EXPECT_EQ(log.find("The display went away") != std::string::npos,
              kind == hl::InputEvent::Kind::LoseDisplay);
    EXPECT_TRUE(platform::PathExists(folder.Path("Files/Setup.ini")));
    EXPECT_FALSE(platform::PathExists(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/crash.dat")));
    crownlift::UnloadGameAssets();
    crownlift::UnloadCommonAssets();
    crownlift::UnloadSoundEffects();
  }
}

// A signal that comes while start-up reads its files, before the score file
// is read (that happens with the display set-up), ends the program at the
// first frame: the file, never read, stays as it was.
TEST_F(StartupTest, ASignalBeforeTheScoresAreReadLeavesTheScoreFileAsItWas) {
  namespace hl = platform::headless;
  const std::string scores = folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat");
  {
    std::FILE* file = std::fopen(scores.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  hl::SetRecordDraws(false);
  hl::InputEvent terminate;
  terminate.kind = hl::InputEvent::Kind::Terminate;
  hl::ApplyNow(terminate);
  crownlift::RunStartup();
  EXPECT_EQ(crownlift::ExitStatus(), 0);
  EXPECT_EQ(testing_support::ReadFile(scores), "");
}

// The display gone under a display set-up (the X server ended as Apply
// reopened it): no exit with status 1 and nothing more set up; the next
// frame ends the program in good order, the settings saved and crash.dat
// gone.
TEST_F(StartupTest, TheDisplayGoneUnderASetUpEndsTheProgramInGoodOrder) {
  namespace hl = platform::headless;
  crownlift::RunStartup();
  std::remove(folder.Path("Files/Setup.ini").c_str());
  hl::InputEvent lose;
  lose.kind = hl::InputEvent::Kind::LoseDisplay;
  hl::ApplyNow(lose);
  crownlift::DisplaySetUpScreen setUp;
  const crownlift::ScreenStep step = setUp.Step();
  EXPECT_EQ(step.open, nullptr);  // no calibration
  EXPECT_FALSE(step.close);
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/crash.dat")));
  EXPECT_FALSE(crownlift::RunFrame());
  EXPECT_EQ(crownlift::ExitStatus(), 0);
  EXPECT_FALSE(platform::PathExists(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/crash.dat")));
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/Setup.ini")));
  const std::string log = testing_support::ReadFile(folder.Path("Files/Debug.txt"));
  EXPECT_NE(log.find("\tCould not open the display: the display went away (simulated)\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("The display went away\r\nClosing Up\r\n"), std::string::npos);
}
