// recorder_test.cpp - the draw state and what the headless backend records.
#include <gtest/gtest.h>

#include <array>  // Required for: comparing colours and rectangles at once

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/render/test_pictures.h"

namespace {

using Kind = platform::headless::DrawRecord::Kind;

// Fixture for every test in this file. Each test starts from an initialised platform with an empty
// draw record, and gets a temporary folder for the pictures it writes. RepeatedFrameTest builds on
// it.
class RecorderTest : public testing::Test {
 protected:
  // Reset follows Init so that each test starts from the default draw state and an empty record,
  // whatever the previous test left behind.
  void SetUp() override {
    platform::Init();
    platform::headless::Reset();
  }
  void TearDown() override { platform::Shutdown(); }
  // Lives as long as the test does, so the picture files written into it stay on disk while images
  // loaded from them are in use.
  render_test::TempFolder folder;
};

// Checks the default state first: white, opaque, alpha blend, unit scale, no rotation and no font.
// It then checks how each setter treats out-of-range input.
TEST_F(RecorderTest, DrawStateStartsAtDefaultsAndClampsWhatItIsGiven) {
  int r = 0, g = 0, b = 0;
  float sx = 0, sy = 0;
  platform::GetColour(r, g, b);
  platform::GetScale(sx, sy);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Alpha);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_EQ(platform::GetRotation(), 0.0f);
  EXPECT_EQ(platform::GetFont(), nullptr);

  // Each channel is clamped to 0..255 on its own: 300 becomes 255, -5 becomes 0, and 127 is kept.
  platform::SetColour(300, -5, 127);
  platform::GetColour(r, g, b);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 127}));
  // Alpha is clamped to 0..1 in the same way: 1.7 reads back as 1 and -0.2 as 0.
  platform::SetAlpha(1.7f);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  platform::SetAlpha(-0.2f);
  EXPECT_EQ(platform::GetAlpha(), 0.0f);
  platform::SetScale(1, 3);
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 3.0f);
  platform::SetBlend(platform::Blend::Shade);
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Shade);
  // 7 is not a blend the setter accepts, so the call changes nothing and Shade, set just before,
  // stays current.
  platform::SetBlend(static_cast<platform::Blend>(7));
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Shade);

  // The headless Reset restores the draw state as well as clearing the record: blend and alpha
  // return to their defaults.
  platform::headless::Reset();
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Alpha);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
}

// Gives each draw a distinct state, then checks that every record holds the state at the moment of
// its own call. The setter calls made afterwards do not reach back into earlier records.
TEST_F(RecorderTest, EveryDrawIsRecordedWithTheStateOfItsMoment) {
  // The 32 by 16 picture is loaded as a strip of 16 by 16 cells, so frame 1, drawn below, exists.
  platform::Image* strip = platform::LoadStrip(
      render_test::WritePicture(folder, "cells.png", render_test::Canvas(32, 16, {1, 2, 3, 255})),
      16, 16, 0, 2, platform::kImageMasked);
  ASSERT_NE(strip, nullptr);
  // Needs this system font file; the test stops at the assertion if the file is absent.
  platform::Font* font =
      platform::LoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18, true);
  ASSERT_NE(font, nullptr);

  platform::ClearBackBuffer();
  platform::SetColour(10, 20, 30);
  platform::SetAlpha(0.5f);
  platform::SetBlend(platform::Blend::Light);
  platform::SetScale(2, 3);
  platform::SetRotation(45);
  // The fractional x of 100.5 checks that positions are recorded exactly, without rounding.
  platform::DrawImage(strip, 100.5f, 200, 1);
  platform::SetRotation(0);
  platform::SetScale(1, 1);
  platform::SetBlend(platform::Blend::Shade);
  platform::SetFont(font);
  // Recorded with the font and the Shade blend set just before it, and with rotation 0 because
  // rotation was reset after the sprite.
  platform::DrawText("Quit", 7, 8);
  // The rectangle below is checked for a null font, so the font is cleared first.
  platform::SetFont(nullptr);
  platform::SetColour(255, 255, 0);
  platform::SetAlpha(0.7f);
  platform::SetBlend(platform::Blend::Solid);
  platform::DrawRect(0, 944, 320, 16);
  platform::DrawOval(3, 4, 2, 2);
  // A line reuses the rectangle's four fields: the end point goes into w and h, so 1, 2, 3, 4 read
  // back in x, y, w, h order.
  platform::DrawLine(1, 2, 3, 4);

  const auto& draws = platform::headless::Draws();
  // Six records: the clear counts as one draw, followed by the image, text, rectangle, oval and
  // line in call order.
  ASSERT_EQ(draws.size(), 6u);
  EXPECT_EQ(draws[0].kind, Kind::Clear);

  const auto& sprite = draws[1];
  EXPECT_EQ(sprite.kind, Kind::Image);
  EXPECT_EQ(sprite.image, strip);
  // For an image draw, the text field carries the name of the file the image was loaded from.
  EXPECT_EQ(sprite.text, "cells.png");
  EXPECT_EQ(sprite.frame, 1);
  EXPECT_EQ(sprite.x, 100.5f);
  EXPECT_EQ(sprite.y, 200.0f);
  EXPECT_EQ((std::array<int, 3>{sprite.r, sprite.g, sprite.b}), (std::array<int, 3>{10, 20, 30}));
  EXPECT_EQ(sprite.alpha, 0.5f);
  EXPECT_EQ(sprite.blend, platform::Blend::Light);
  EXPECT_EQ(sprite.scaleX, 2.0f);
  EXPECT_EQ(sprite.scaleY, 3.0f);
  EXPECT_EQ(sprite.rotation, 45.0f);

  const auto& text = draws[2];
  EXPECT_EQ(text.kind, Kind::Text);
  EXPECT_EQ(text.text, "Quit");
  EXPECT_EQ(text.font, font);
  EXPECT_EQ(text.blend, platform::Blend::Shade);
  EXPECT_EQ(text.rotation, 0.0f);

  const auto& band = draws[3];
  EXPECT_EQ(band.kind, Kind::Rect);
  EXPECT_EQ(band.font, nullptr);
  EXPECT_EQ((std::array<float, 4>{band.x, band.y, band.w, band.h}),
            (std::array<float, 4>{0, 944, 320, 16}));
  EXPECT_EQ((std::array<int, 3>{band.r, band.g, band.b}), (std::array<int, 3>{255, 255, 0}));
  EXPECT_EQ(band.alpha, 0.7f);
  EXPECT_EQ(band.blend, platform::Blend::Solid);
  EXPECT_EQ(draws[4].kind, Kind::Oval);
  EXPECT_EQ(draws[5].kind, Kind::Line);
  EXPECT_EQ((std::array<float, 4>{draws[5].x, draws[5].y, draws[5].w, draws[5].h}),
            (std::array<float, 4>{1, 2, 3, 4}));

  // Unloaded only after the checks, because the records are compared against these pointers.
  platform::UnloadFont(font);
  platform::UnloadImage(strip);
}

// DrawsOfLastFrame returns only the draws made since the previous Present. Each record also notes
// which present it belongs to: the rectangle drawn after the first Present reads presented 1.
TEST_F(RecorderTest, PresentsSplitTheRecordIntoFramesAndCountQuads) {
  platform::DrawRect(0, 0, 1, 1);
  platform::Present(platform::Sync::None);
  platform::DrawRect(1, 1, 1, 1);
  platform::DrawText("ab c", 0, 0);  // three glyphs with ink: the space has none
  platform::Present(platform::Sync::None);

  const auto frame = platform::headless::DrawsOfLastFrame();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[0].x, 1.0f);
  EXPECT_EQ(frame[0].presented, 1);
  EXPECT_EQ(frame[1].kind, Kind::Text);

  // The per-quad render cost sees one rectangle and three glyphs.
  platform::headless::SetRenderCost(0, 1000);  // 1 ms per quad
  platform::DrawRect(1, 1, 1, 1);
  platform::DrawText("ab c", 0, 0);
  const int64_t before = platform::ClockMillis();
  platform::Present(platform::Sync::None);
  // With 1 ms per quad, the single rectangle plus the three inked glyphs of "ab c" make 4 quads.
  // The simulated clock therefore moves by 4 across the Present.
  EXPECT_EQ(platform::ClockMillis() - before, 4);
}

// A draw that cannot produce a quad adds no record; here that is a frame index past the image's
// single frame, or a null image. With recording off, valid draws are dropped too, and ClearDraws
// empties the record.
TEST_F(RecorderTest, RecordingCanBeSwitchedOffAndDrawsOutsideAnImageAreSkipped) {
  // A 4 by 4 picture loaded as a plain image has only frame 0, so the frame-1 draw below is out of
  // range.
  platform::Image* one = platform::LoadImage(
      render_test::WritePicture(folder, "one.png", render_test::Canvas(4, 4, {5, 5, 5, 255})), 0);
  ASSERT_NE(one, nullptr);
  platform::DrawImage(one, 0, 0, 1);      // no such frame
  platform::DrawImage(nullptr, 0, 0, 0);  // no image
  EXPECT_TRUE(platform::headless::Draws().empty());
  platform::headless::SetRecordDraws(false);
  platform::DrawImage(one, 0, 0, 0);
  EXPECT_TRUE(platform::headless::Draws().empty());
  platform::headless::SetRecordDraws(true);
  platform::DrawImage(one, 0, 0, 0);
  EXPECT_EQ(platform::headless::Draws().size(), 1u);
  platform::headless::ClearDraws();
  EXPECT_TRUE(platform::headless::Draws().empty());
  platform::UnloadImage(one);
}

// The logical size is reported through the headless display state. Grabs come back at exactly the
// requested 80 by 60, with 4 bytes per pixel (80 * 60 * 4 = 19200 bytes).
TEST_F(RecorderTest, LogicalSizeIsReportedAndGrabsHaveTheAskedSize) {
  platform::SetLogicalSize(1600, 900);
  EXPECT_EQ(platform::headless::Display().logicalWidth, 1600);
  EXPECT_EQ(platform::headless::Display().logicalHeight, 900);
  const platform::Pixmap grab = platform::GrabBackBuffer(0, 0, 80, 60);
  EXPECT_EQ(grab.width, 80);
  EXPECT_EQ(grab.height, 60);
  EXPECT_EQ(grab.rgba.size(), 80u * 60u * 4u);
  // GrabImage wraps the same area in a one-frame image, which the test must unload itself.
  platform::Image* frozen = platform::GrabImage(0, 0, 80, 60);
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(platform::ImageWidth(frozen), 80);
  EXPECT_EQ(platform::ImageFrames(frozen), 1);
  platform::UnloadImage(frozen);
}

}  // namespace

namespace {

namespace hl = platform::headless;

// One frame of a still screen: a panel, a sprite and a line of text.
struct StillFrame {
  // The defaults form the baseline frame. Each field is one thing the differing-frame cases change
  // by a single small step.
  int panelRed = 40;
  float spriteX = 200;
  platform::Blend textBlend = platform::Blend::Alpha;
};

// Issues the same sequence of setter calls and draws every time, so two calls with equal
// StillFrame values submit identical frames.
void DrawStillFrame(const StillFrame& f, platform::Image* sprite) {
  platform::ClearBackBuffer();
  // The blend is set at the start so that the frame does not depend on the text blend left behind
  // by the previous frame.
  platform::SetBlend(platform::Blend::Alpha);
  platform::SetColour(f.panelRed, 40, 60);
  platform::SetAlpha(0.5f);
  platform::DrawRect(10, 10, 300, 200);
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1);
  platform::DrawImage(sprite, f.spriteX, 100, 0);
  // The flush adds no record of its own: one such frame yields four records (clear, rectangle,
  // image, text).
  platform::FlushDrawing();
  platform::SetBlend(f.textBlend);
  platform::DrawText("Press Fire", 20, 20);
}

// Opens an 800 by 600 display and sets a non-zero render cost. A Present that rasterises then
// takes simulated time, while a Present that skips a repeated frame takes none.
class RepeatedFrameTest : public RecorderTest {
 protected:
  void SetUp() override {
    RecorderTest::SetUp();
    platform::OpenDisplay(800, 600, 0, 60);
    sprite = platform::LoadImage(
        render_test::WritePicture(folder, "dot.png", render_test::Canvas(8, 8, {200, 0, 0, 255})),
        0);
    ASSERT_NE(sprite, nullptr);
    // Any non-zero cost is enough here: it only has to make a rasterised frame measure above 0 ms.
    hl::SetRenderCost(2, 100);
  }
  void TearDown() override {
    platform::UnloadImage(sprite);
    // The sprite is unloaded before the base tear-down shuts the platform down.
    RecorderTest::TearDown();
  }
  // Presents the frame; returns the simulated milliseconds it cost.
  int64_t Present(const StillFrame& f) {
    // The timing covers both the drawing and the Present, so time spent by the draw calls
    // themselves is counted as well.
    const int64_t before = platform::ClockMillis();
    DrawStillFrame(f, sprite);
    platform::Present(platform::Sync::None);
    return platform::ClockMillis() - before;
  }
  platform::Image* sprite = nullptr;
};

TEST_F(RepeatedFrameTest, AFrameSubmittedTwiceUnchangedIsShownAndRasterisedOnce) {
  // Two presents of an identical frame: the second one costs 0 ms and is neither shown nor
  // rasterised, although PresentCount still counts it.
  EXPECT_GT(Present({}), 0);
  EXPECT_EQ(Present({}), 0) << "the repeat costs nothing";
  EXPECT_EQ(hl::PresentCount(), 2);
  EXPECT_EQ(hl::ShownCount(), 1);
  EXPECT_EQ(hl::RasterisedCount(), 1);
  // Still a repeat of the frame on the screen, however many follow.
  Present({});
  EXPECT_EQ(hl::ShownCount(), 1);
  // The draws are recorded for every frame, shown or not.
  EXPECT_EQ(hl::DrawsOfLastFrame().size(), 4u);
}

TEST_F(RepeatedFrameTest, AFrameThatDiffersInAnyWayIsShown) {
  struct Case {
    const char* name;
    StillFrame next;
  };
  // The braced values follow StillFrame's field order: panelRed, spriteX, textBlend.
  const Case cases[] = {
      {"one colour channel of the panel", {41, 200, platform::Blend::Alpha}},
      {"the sprite one pixel to the right", {40, 201, platform::Blend::Alpha}},
      {"the text in another blend mode", {40, 200, platform::Blend::Light}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After the reset, the display and the render cost are set up again as in SetUp, so each
    // case's counts start from zero.
    hl::Reset();
    platform::OpenDisplay(800, 600, 0, 60);
    hl::SetRenderCost(2, 100);
    Present({});
    EXPECT_GT(Present(c.next), 0);
    EXPECT_EQ(hl::ShownCount(), 2);
    EXPECT_EQ(hl::RasterisedCount(), 2);
    Present(c.next);
    // Presenting the changed frame a second time is again a repeat, so a single one-step
    // difference costs exactly one extra show.
    EXPECT_EQ(hl::ShownCount(), 2) << "and then repeats";
  }
}

// Each case runs between two otherwise identical frames. With skipping on, a match would leave
// ShownCount at 1, so a count of 2 shows the second frame was displayed in full.
TEST_F(RepeatedFrameTest, UnsureFramesAreShownInFull) {
  struct Case {
    const char* name;
    void (*between)();
  };
  const Case cases[] = {
      {"skipping off", [] { platform::SetRepeatedFramesSkipped(false); }},
      {"a new logical size", [] { platform::SetLogicalSize(1280, 960); }},
      {"pixels read back",
       [] {
         platform::ClearBackBuffer();
         // Pixels read back from a cleared but unpresented buffer are enough to force the next
         // frame to be shown.
         platform::GrabBackBuffer(0, 0, 8, 8);
       }},
      {"a dropped frame flushed",
       [] {
         platform::ClearBackBuffer();
         platform::DrawRect(0, 0, 8, 8);
         platform::FlushDrawing();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hl::Reset();
    platform::OpenDisplay(800, 600, 0, 60);
    Present({});
    c.between();
    Present({});
    EXPECT_EQ(hl::ShownCount(), 2);
  }
  // Without a clear a frame draws over what is there: shown as well.
  hl::Reset();
  Present({});
  // These presents submit no draws and no clear, so each one draws over what is already there.
  // Every one is shown, giving three shows for three presents.
  platform::Present(platform::Sync::None);
  platform::Present(platform::Sync::None);
  EXPECT_EQ(hl::ShownCount(), 3);
}

}  // namespace
