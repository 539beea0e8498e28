// canvas_fit.h - which display mode the page's canvas opens at.
//
// The page shows the canvas as large as the tab allows with the game's
// shape kept (shell.html). Its backing store follows that shown size times
// the device's pixel ratio, through the modes the browser backend offers: the
// largest mode of the open mode's shape (4:3, 16:9 or 16:10, as the display
// set-up groups them) that fits in the shown size in device pixels, so the
// fonts, which the set-up loads for the mode's width, are drawn at the size
// they are seen. No canvas goes past kMaxCanvasPixels: the browser's software
// WebGL fills every pixel on the processor, and the cost grows with the
// canvas (docs/WEB.md has the measure). A room too small for every mode of
// the shape gets the shape's smallest mode, scaled down by the page.
//
// Pure arithmetic (display.cpp passes the page's room and the offered
// modes); built and tested on the host as well (tests/web/).
#pragma once

#include <vector>  // Required for: the offered modes

#include "platform/platform.h"  // Required for: DisplayMode

namespace platform::web {

// The largest canvas, in pixels: 1280 x 960. On software WebGL (headless
// Chromium's SwiftShader, two cores) play holds about 50 frames a second
// there with every frame drawn, while 1600 x 1200 draws even a bare backdrop
// at about 30 and 1920 x 1440 at under 10 (docs/WEB.md, "Canvas size").
inline constexpr long kMaxCanvasPixels = 1280L * 960L;

// What the page has for the canvas: the CSS pixels it may fill and the
// device pixels per CSS pixel. Nothing known yet while the size is 0.
struct CanvasRoom {
  double cssWidth = 0, cssHeight = 0;
  double pixelRatio = 1;
};

struct ModeSize {
  int width = 0, height = 0;
};

// The modes the browser offers (every size at 32, 24 and 16 bits, since the
// page scales the canvas): ListDisplayModes.
std::vector<DisplayMode> OfferedModes();

// The mode to open for an open (or asked for) mode of width x height: see
// the opening block. Returns width x height itself when the room is not
// known, the size has none of the three shapes, or no offered mode has it.
ModeSize FitCanvasMode(const std::vector<DisplayMode>& offered, int width, int height,
                       const CanvasRoom& room, long maxPixels = kMaxCanvasPixels);

}  // namespace platform::web
