// canvas_fit.cpp - which display mode the page's canvas opens at
// (canvas_fit.h).
#include "platform/web/canvas_fit.h"

#include <algorithm>  // Required for: std::min

namespace platform::web {
namespace {

enum class Shape { kNone, k4x3, k16x9, k16x10 };

// The display set-up's own grouping: integer tests that truncate, so
// 1366 x 768 is 16:9; 16:10 wins where two hold, as it does there.
Shape ShapeOf(int w, int h) {
  if (w <= 0 || h <= 0) return Shape::kNone;
  if (w * 10 / 16 == h) return Shape::k16x10;
  if (w * 9 / 16 == h) return Shape::k16x9;
  if (w * 3 / 4 == h) return Shape::k4x3;
  return Shape::kNone;
}

long Area(const DisplayMode& mode) { return long(mode.width) * mode.height; }

}  // namespace

std::vector<DisplayMode> OfferedModes() {
  static constexpr int kSizes[][2] = {{640, 480},   {800, 600},   {1024, 768}, {1280, 720},
                                      {1280, 960},  {1280, 1024}, {1366, 768}, {1600, 900},
                                      {1600, 1200}, {1920, 1080}};
  std::vector<DisplayMode> modes;
  for (const auto& size : kSizes) {
    for (int depth : {32, 24, 16}) modes.push_back({size[0], size[1], depth, 60});
  }
  return modes;
}

ModeSize FitCanvasMode(const std::vector<DisplayMode>& offered, int width, int height,
                       const CanvasRoom& room, long maxPixels) {
  const ModeSize asked{width, height};
  const Shape shape = ShapeOf(width, height);
  if (shape == Shape::kNone || room.cssWidth <= 0 || room.cssHeight <= 0 || room.pixelRatio <= 0) {
    return asked;
  }
  // The canvas as the page shows it, in device pixels: the room filled with
  // the shape kept. Half a pixel of slack for the page's rounding.
  const double scale = std::min(room.cssWidth / width, room.cssHeight / height) * room.pixelRatio;
  const double shownWidth = width * scale + 0.5, shownHeight = height * scale + 0.5;

  const DisplayMode* best = nullptr;      // the largest that fits and is allowed
  const DisplayMode* smallest = nullptr;  // of the shape, for a room too small
  for (const DisplayMode& mode : offered) {
    if (ShapeOf(mode.width, mode.height) != shape) continue;
    if (!smallest || Area(mode) < Area(*smallest)) smallest = &mode;
    const bool fits = mode.width <= shownWidth && mode.height <= shownHeight;
    if (fits && Area(mode) <= maxPixels && (!best || Area(mode) > Area(*best))) best = &mode;
  }
  if (!best) best = smallest;
  return best ? ModeSize{best->width, best->height} : asked;
}

}  // namespace platform::web
