// canvas_fit_test.cpp - which mode the page's canvas opens at
// (platform/web/canvas_fit.h), built for the host: tabs and phones of real
// sizes and pixel ratios, with the browser's own list of modes.
#include <gtest/gtest.h>

#include <string>   // Required for: case names and traces
#include <utility>  // Required for: std::pair
#include <vector>   // Required for: a list of modes of a case's own

#include "platform/web/canvas_fit.h"

namespace {

using platform::DisplayMode;
using platform::web::CanvasRoom;
using platform::web::FitCanvasMode;
using platform::web::kMaxCanvasPixels;
using platform::web::ModeSize;
using platform::web::OfferedModes;

struct FitCase {
  const char* name;
  int openW, openH;  // the open mode, whose shape is kept
  CanvasRoom room;
  int expectW, expectH;
  long maxPixels = kMaxCanvasPixels;
  std::vector<DisplayMode> offered = OfferedModes();
};

class CanvasFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTest, OpensTheLargestModeOfTheShapeThatTheShownCanvasHolds) {
  const FitCase& c = GetParam();
  const ModeSize fitted = FitCanvasMode(c.offered, c.openW, c.openH, c.room, c.maxPixels);
  EXPECT_EQ(fitted.width, c.expectW);
  EXPECT_EQ(fitted.height, c.expectH);
}

std::vector<DisplayMode> Sizes(std::vector<std::pair<int, int>> sizes) {
  std::vector<DisplayMode> modes;
  for (const auto& size : sizes) modes.push_back({size.first, size.second, 32, 60});
  return modes;
}

constexpr long kNoCap = 1L << 40;

INSTANTIATE_TEST_SUITE_P(
    Rooms, CanvasFitTest,
    ::testing::Values(
        // Before the page has said anything, the mode asked for opens.
        FitCase{"RoomNotKnownYet", 800, 600, {0, 0, 1}, 800, 600},
        FitCase{"NoPixelRatio", 800, 600, {1920, 1080, 0}, 800, 600},
        // The tabs of the other browser tests: 800 x 600 at one pixel per pixel.
        FitCase{"TabOf800x600", 800, 600, {800, 600, 1}, 800, 600},
        FitCase{"TabOf800x600FromA640x480Mode", 640, 480, {800, 600, 1}, 800, 600},
        // A page's rounding leaves the room a hair short of the mode.
        FitCase{"RoomAHairShort", 800, 600, {799.6, 599.7, 1}, 800, 600},
        FitCase{"RoomOnePixelShort", 800, 600, {799, 600, 1}, 640, 480},
        // A full-HD tab: 4:3 fills 1440 x 1080 of it.
        FitCase{"FullHdTab", 800, 600, {1920, 1080, 1}, 1280, 960},
        FitCase{"FullHdTabFromALargerMode", 1600, 1200, {1920, 1080, 1}, 1280, 960},
        // Wide modes stay wide; the cap takes 1920 x 1080 and 1600 x 900 away.
        FitCase{"FullHdTabWide", 1280, 720, {1920, 1080, 1}, 1366, 768},
        FitCase{"FullHdTabWideUncapped", 1280, 720, {1920, 1080, 1}, 1920, 1080, kNoCap},
        // A laptop at 150 %: 1280 x 720 CSS pixels hold 1440 x 1080 of 4:3.
        FitCase{"LaptopAtOneAndAHalf", 800, 600, {1280, 720, 1.5}, 1280, 960},
        // Phones at three device pixels per CSS pixel.
        FitCase{"PhonePortrait", 800, 600, {390, 844, 3}, 1024, 768},
        FitCase{"PhoneLandscape", 800, 600, {844, 390, 3}, 1280, 960},
        FitCase{"PhoneLandscapeUncapped", 800, 600, {844, 390, 3}, 1280, 960, kNoCap},
        // A 4K screen at twice: the cap, not the screen, decides.
        FitCase{"FourKAtTwice", 800, 600, {1920, 1080, 2}, 1280, 960},
        FitCase{"FourKAtTwiceUncapped", 800, 600, {1920, 1080, 2}, 1600, 1200, kNoCap},
        // The shape is kept: a wide, short room holds a small 4:3 canvas.
        FitCase{"WideShortRoom", 800, 600, {1920, 500, 1}, 640, 480},
        // Smaller than every mode of the shape: its smallest, scaled down.
        FitCase{"TinyRoom", 800, 600, {300, 200, 1}, 640, 480},
        FitCase{"TinyRoomWide", 1600, 900, {300, 200, 1}, 1280, 720},
        // A cap below every mode of the shape still opens the smallest.
        FitCase{"CapBelowEveryMode", 800, 600, {1920, 1080, 1}, 640, 480, 1000},
        // 16:10 has the display set-up's own grouping; 1280 x 1024 has none.
        FitCase{"SixteenByTen",
                1280,
                800,
                {1920, 1200, 1},
                1440,
                900,
                1440L * 900,
                Sizes({{1280, 800}, {1440, 900}, {1680, 1050}, {1600, 900}})},
        FitCase{"FiveByFourKeptAsItIs", 1280, 1024, {1920, 1080, 1}, 1280, 1024},
        FitCase{"ShapeNotOffered", 1440, 900, {1920, 1200, 1}, 1440, 900}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// For rooms from a watch to a wall: every mode chosen is one the browser
// offers, of the open mode's shape (by the display set-up's truncating
// tests) and within the cap, and a larger room never gets a smaller mode.
TEST(CanvasFit, ChoosesOfferedModesOfTheOpenShapeGrowingWithTheRoom) {
  const std::vector<DisplayMode> offered = OfferedModes();
  struct Open {
    int w, h;
    bool (*shaped)(int, int);
  };
  const Open opens[] = {{800, 600, [](int w, int h) { return w * 3 / 4 == h; }},
                        {1280, 720, [](int w, int h) { return w * 9 / 16 == h; }}};
  for (const Open& open : opens) {
    for (double ratio : {1.0, 1.25, 2.0, 3.0}) {
      long previous = 0;
      for (int css = 100; css <= 4000; css += 37) {
        const CanvasRoom room{double(css), css * 0.7, ratio};
        const ModeSize m = FitCanvasMode(offered, open.w, open.h, room);
        bool listed = false;
        for (const DisplayMode& mode : offered) {
          listed = listed || (mode.width == m.width && mode.height == m.height);
        }
        SCOPED_TRACE(std::to_string(css) + " CSS px at " + std::to_string(ratio) + ": " +
                     std::to_string(m.width) + "x" + std::to_string(m.height));
        EXPECT_TRUE(listed);
        EXPECT_TRUE(open.shaped(m.width, m.height));
        EXPECT_LE(long(m.width) * m.height, kMaxCanvasPixels);
        EXPECT_GE(long(m.width) * m.height, previous);
        previous = long(m.width) * m.height;
      }
    }
  }
}

}  // namespace
