// calibration_test.cpp - the sprite budgets for a fast and a slow machine.
#include <gtest/gtest.h>

#include "tests/support/frames.h"
#include "engine/calibration.h"
#include "engine/draw.h"
#include "engine/frame_end.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/display.h"
#include "engine/state.h"
#include "shell/startup.h"  // Required for: ResetSharedState
#include "tests/support/program_folder.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;

class CalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::SetRecordDraws(false);
    ResetSharedState();
    ResetFrameServices();  // the debug overlay on, as before the first calibration
    ResetDrawCounts();
    ResetCalibration();
    platform::OpenDisplay(800, 600, 0, 60);
    platform::SetLogicalSize(1280, 960);
    IconsSharp =
        platform::LoadStrip("Files/Common/icons.png", 16, 16, 0, 64, platform::kImageMasked);
    OpenLog(folder.Path("calibration.log"));
  }
  void TearDown() override {
    CloseLog();
    platform::UnloadImage(IconsSharp);
    IconsSharp = nullptr;
  }
  std::vector<std::string> Log() {
    return testing_support::SplitCrLfLines(
        testing_support::ReadFile(folder.Path("calibration.log")));
  }
  testing_support::ProgramFolder folder;
};

TEST_F(CalibrationTest, AMachineThatHoldsSixtyToTheEndGetsTheTopBudgets) {
  EngineTest(60, 1);
  EXPECT_EQ(DrawBudgets[kMainSprites], 8000);
  EXPECT_EQ(DrawBudgets[kGlowSprites], 8000);
  EXPECT_EQ(DrawBudgets[kParticles], 4000);
  EXPECT_EQ(Settings[SlowSystem], 0);
  EXPECT_EQ(TargetFps, 60);
  EXPECT_EQ(DebugOverlay, 0);
  const auto log = Log();
  EXPECT_EQ(log[1], "Aiming for 60,1");
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "Settings Overwritten, Set to Default Lower Limits at 30fps."),
            0);
}

TEST_F(CalibrationTest, AMachineThatFailsEarlyIsSwitchedToSlowSystem) {
  // 20 us a quad: 1000 sprites already cost 20 ms, more than a frame even
  // with the drawing overlapping the wait.
  hl::SetRenderCost(0, 20);
  EngineTest(60, 1);
  EXPECT_EQ(DrawBudgets[kMainSprites], 1000);
  EXPECT_EQ(DrawBudgets[kGlowSprites], 500);
  EXPECT_EQ(DrawBudgets[kParticles], 250);
  EXPECT_EQ(Settings[SlowSystem], 1);
  EXPECT_EQ(TargetFps, 30);
  const auto log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "\tMain sprites : 0"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Settings Overwritten, Set to Default Lower Limits at 30fps."),
            log.end());
}

TEST_F(CalibrationTest, AMiddlingMachineGetsFortyPercentOfItsBestLoad) {
  // A microsecond a quad: the drawing overlaps the 15 ms wait, so frames
  // pass 17 ms somewhere past 16000 sprites.
  hl::SetRenderCost(0, 1);
  EngineTest(60, 1);
  EXPECT_GT(DrawBudgets[kMainSprites], 1000);
  EXPECT_LT(DrawBudgets[kMainSprites], 8000);
  EXPECT_EQ(DrawBudgets[kMainSprites] % 200, 0);  // 0.4 x a multiple of 500
  EXPECT_EQ(DrawBudgets[kGlowSprites], DrawBudgets[kMainSprites]);
  EXPECT_EQ(DrawBudgets[kParticles], DrawBudgets[kMainSprites] / 2);
  EXPECT_EQ(Settings[SlowSystem], 0);
}

// In slow-system mode every other frame is not presented. Its sprites still
// cost their drawing: 40 us a quad makes every frame of 1000 sprites about
// 44 ms, below 28 frames per second, so the machine ends in the lower limits.
// (Were the dropped frames free, frames would alternate 45 and 15 ms and the
// step would pass at about 40 frames per second.)
TEST_F(CalibrationTest, InSlowSystemModeDroppedFramesStillCostTheirDrawing) {
  Settings[SlowSystem] = 1;
  hl::SetRenderCost(0, 40);
  EngineTest(60, 1);
  EXPECT_EQ(DrawBudgets[kMainSprites], 1000);
  EXPECT_EQ(DrawBudgets[kGlowSprites], 500);
  EXPECT_EQ(DrawBudgets[kParticles], 250);
  EXPECT_EQ(Settings[SlowSystem], 1);
  EXPECT_EQ(TargetFps, 30);
  const auto log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "\tMain sprites : 0"), log.end());
  EXPECT_FALSE(RasteriseDroppedFrames) << "only the calibration rasterises dropped frames";
}

// No frame of the measurement is taken for a repeat: each one is rasterised,
// presented or dropped, and each presented one is shown. Afterwards a still
// screen's repeats are skipped again.
TEST_F(CalibrationTest, CalibrationFramesAreNeverSkipped) {
  for (int slowSystem : {0, 1}) {
    SCOPED_TRACE(slowSystem);
    Settings[SlowSystem] = slowSystem;
    hl::SetRenderCost(0, 1);
    const int64_t presents = hl::PresentCount(), shown = hl::ShownCount();
    const int64_t rasterised = hl::RasterisedCount();
    EngineTest(60, 1);
    const int64_t presented = hl::PresentCount() - presents;
    EXPECT_GT(presented, 30);
    EXPECT_EQ(hl::ShownCount() - shown, presented);
    // Slow-system mode drops every other frame, and rasterises it all the same.
    EXPECT_EQ(hl::RasterisedCount() - rasterised, presented * (slowSystem ? 2 : 1));
    hl::SetRenderCost(0, 0);
    for (int i = 0; i < 2; ++i) {
      ClearFrame();
      platform::DrawRect(0, 0, 8, 8);
      platform::Present(platform::Sync::None);
    }
    EXPECT_EQ(hl::ShownCount() - shown, presented + 1) << "a still screen after it";
  }
}

TEST_F(CalibrationTest, SlowSystemAimsForThirtyAndSaysSo) {
  Settings[SlowSystem] = 1;
  EngineTest(60, 1);
  const auto log = Log();
  EXPECT_EQ(log[1], "Aiming for 30,1");
  EXPECT_EQ(TargetFps, 30);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Settings Overwritten, Set to Default Lower Limits at 30fps."),
            log.end());
}

}  // namespace
