// engine_fixture.h - a small engine set up for the in-game services.
//
// A throw-away program folder with the game folder current, a display open
// at 800 x 600 with the 1280 x 960 logical area, the icon strips loaded, the
// default bindings and settings, no joysticks, and every value the frame
// services keep put back to its start. Fonts stay unloaded (the built-in font
// measures text), so text positions are exact and fast to compute.
#pragma once

#include <gtest/gtest.h>

#include <string>  // Required for: texts
#include <vector>  // Required for: draw lists

#include "controls/bindings.h"
#include "engine/draw.h"
#include "engine/frame_end.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "settings/overlay.h"
#include "settings/setup_file.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "engine/state.h"
#include "tests/support/input.h"
#include "tests/support/program_folder.h"

namespace services_test {

namespace hl = platform::headless;
using Kind = hl::DrawRecord::Kind;
using Event = hl::InputEvent;

using testing_support::Find;
using testing_support::HoldExactly;
using testing_support::JoyAxis;
using testing_support::JoyButton;
using testing_support::MouseButton;
using testing_support::PointerTo;
using testing_support::Press;
using testing_support::Release;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace crownlift;
    platform::ChangeFolder(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
    ResetEngineState();
    platform::OpenDisplay(800, 600, 0, 60);
    platform::SetLogicalSize(1280, 960);
    Icons = platform::LoadStrip("../Common/icons.png", 16, 16, 0, 64, platform::kImageMasked);
    IconsSharp = platform::LoadStrip("../Common/icons.png", 16, 16, 0, 64, platform::kImageMasked);
    ASSERT_NE(Icons, nullptr);
    ASSERT_NE(IconsSharp, nullptr);
    // Budgets a calibration could have set; the overlay parked as once it
    // has slid away; the driver list as ReadSetupFile takes it; no pointer
    // on screen and no debug overlay.
    DrawBudgets.fill(2000);
    AudioDrivers = platform::AudioDriverNames();
    DebugOverlay = 0;
    MouseX = MouseY = -1000;
    hl::ClearDraws();
  }
  void TearDown() override {
    using namespace crownlift;
    platform::UnloadImage(Icons);
    platform::UnloadImage(IconsSharp);
    Icons = IconsSharp = nullptr;
    CloseLog();
  }

  // Puts the pointer at (x, y) for the next BeginFrame to sample, and into the
  // sampled values at once, for code that is called directly.
  void PointAt(int x, int y) {
    PointerTo(static_cast<float>(x), static_cast<float>(y));
    crownlift::MouseX = x;
    crownlift::MouseY = y;
  }

  testing_support::ProgramFolder folder;
};

}  // namespace services_test
