// web_internal.h - the seams inside the browser backend.
//
// system.cpp owns the clock and the yields to the browser; display.cpp the
// canvas, its WebGL 2 context and the offscreen frame; input.cpp the event
// handlers and the snapshot. The shared GL renderer (platform/sdl/render_gl.cpp
// and its batch and atlas) maps the canvas's pixels to logical coordinates.
#pragma once

#include <cstdint>  // Required for: int64_t

#include "platform/sdl/sdl_internal.h"  // Required for: the shared renderer's seam

namespace platform::web {

// Input (input.cpp)
void InputInit();      // installs the page's event handlers
void InputShutdown();  // removes them
// Folds the queue and takes the snapshot: PollInput's work, and InputInit's
// first snapshot, so that PollInput itself keeps its one caller.
void TakeInputSnapshot();

// System (system.cpp)
void YieldToBrowser(int ms);  // lets the page run its events, paint and timers
int64_t YieldCount();         // yields since start

// Display (display.cpp)
void CanvasToPixels(float cssX, float cssY, float& x, float& y);  // CSS pixels -> canvas pixels

}  // namespace platform::web
