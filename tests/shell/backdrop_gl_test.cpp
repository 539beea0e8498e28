// backdrop_gl_test.cpp - the backdrop's pixels, kept and copied, against the
// bands drawn one by one.
//
// Runs on the SDL backend under Xvfb (Mesa's software rasteriser), in a
// window of 800 x 600, for each logical size (4:3 fills the window, 16:9 and
// 16:10 are letterboxed). The reference is the plain way of drawing the
// backdrop: 97 (or 91) blended rotated bands, each through DrawRect. The
// whole window is read back and compared byte for byte.
#include <gtest/gtest.h>

#include "engine/draw.h"
#include "platform/platform.h"
#include "platform/gl/gl_batch.h"  // Required for: counting the draw calls
#include "engine/backdrop.h"
#include "engine/state.h"

namespace {

using crownlift::BackdropColour;
using crownlift::BackdropRgb;
using crownlift::BackdropTarget;

constexpr int kWidth = 800, kHeight = 600;

class Window : public testing::Environment {
 public:
  void SetUp() override {
    platform::Init();
    ASSERT_TRUE(platform::OpenDisplay(kWidth, kHeight, 0, 60)) << platform::LastDisplayError();
  }
  void TearDown() override {
    platform::CloseDisplay();
    platform::Shutdown();
  }
};
const auto* const kWindow = testing::AddGlobalTestEnvironment(new Window);

platform::Pixmap Grab() { return platform::GrabBackBuffer(0, 0, kWidth, kHeight); }

// The bands as they are drawn without a kept picture, in the given colour.
void ReferenceBands(const BackdropRgb& colour) {
  crownlift::ResetDrawState();
  crownlift::SetDrawRotation(-45);
  float shade = 25;
  const float width = static_cast<float>(crownlift::Display.VirtualWidth + 1800);
  for (int y = 0; y <= crownlift::Display.VirtualHeight; y += 10) {
    shade += 1;
    crownlift::SetDrawColour(shade * colour.r, shade * colour.g, shade * colour.b);
    platform::DrawRect(-100, static_cast<float>(3 * y), width, 30);
  }
  crownlift::ResetDrawState();
}

::testing::AssertionResult SamePixels(const platform::Pixmap& got, const platform::Pixmap& want) {
  if (got.rgba.size() != want.rgba.size()) return ::testing::AssertionFailure() << "sizes differ";
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < got.rgba.size(); i += 4) {
    if (got.rgba[i] != want.rgba[i] || got.rgba[i + 1] != want.rgba[i + 1] ||
        got.rgba[i + 2] != want.rgba[i + 2]) {
      if (differing++ == 0) first = i / 4;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at ("
                                       << first % kWidth << ", " << first / kWidth << ")";
}

// Paints the logical area with something the backdrop must cover completely.
void Scribble() {
  crownlift::ResetDrawState();
  crownlift::SetDrawColour(250, 240, 10);
  platform::DrawRect(0, 0, 4000, 4000);
  crownlift::SetDrawColour(10, 250, 240, 0.5f);
  platform::DrawOval(100, 100, 600, 500);
  crownlift::ResetDrawState();
}

TEST(BackdropPixelsTest, AKeptBackdropLandsTheSamePixelsAsItsBands) {
  struct Case {
    const char* name;
    int virtualWidth, virtualHeight;
    BackdropRgb colour, target;
  };
  const Case cases[] = {
      {"hiscore blue, 4:3", 1280, 960, {0.2f, 0.0f, 1.0f}, {0.2f, 0.0f, 1.0f}},
      {"about green, 4:3", 1280, 960, {0.0f, 0.2f, 1.0f}, {0.0f, 0.2f, 1.0f}},
      {"fading between tabs, 4:3", 1280, 960, {0.2f, 0.0f, 1.0f}, {0.0f, 0.2f, 1.0f}},
      {"bright enough to clamp, 16:9", 1600, 900, {3.0f, 1.5f, 0.7f}, {3.0f, 1.5f, 0.7f}},
      {"hiscore blue, 16:10", 1440, 900, {0.2f, 0.0f, 1.0f}, {0.2f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crownlift::Display.VirtualWidth = c.virtualWidth;
    crownlift::Display.VirtualHeight = c.virtualHeight;
    platform::SetLogicalSize(c.virtualWidth, c.virtualHeight);
    BackdropColour = c.colour;
    BackdropTarget = c.target;

    // The first frame in these colours draws the bands and keeps them.
    platform::ClearBackBuffer();
    crownlift::DrawBackdrop();
    const platform::Pixmap first = Grab();
    const BackdropRgb drawnIn = BackdropColour;  // after this frame's easing step

    platform::ClearBackBuffer();
    ReferenceBands(drawnIn);
    const platform::Pixmap reference = Grab();
    EXPECT_TRUE(SamePixels(first, reference)) << "first frame";

    // The next frame copies the kept picture over whatever is there, with no
    // draw call, as long as the colours hold; a fading backdrop is drawn anew.
    const bool holds =
        c.colour.r == c.target.r && c.colour.g == c.target.g && c.colour.b == c.target.b;
    platform::ClearBackBuffer();
    Scribble();
    platform::FlushDrawing();
    const int drawCalls = platform::gl::gBatch.drawCalls;
    crownlift::DrawBackdrop();
    platform::FlushDrawing();
    if (holds) {
      EXPECT_EQ(platform::gl::gBatch.drawCalls, drawCalls) << "the bands were drawn again";
      EXPECT_TRUE(SamePixels(Grab(), reference)) << "kept picture";
    } else {
      EXPECT_GT(platform::gl::gBatch.drawCalls, drawCalls) << "a stale picture was copied";
      const platform::Pixmap faded = Grab();
      const BackdropRgb fadedIn = BackdropColour;
      platform::ClearBackBuffer();
      ReferenceBands(fadedIn);
      EXPECT_TRUE(SamePixels(faded, Grab())) << "next step of the fade";
    }
    platform::Present(platform::Sync::None);
  }
}

}  // namespace
