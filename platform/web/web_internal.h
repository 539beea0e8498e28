// web_internal.h - the seams inside the browser backend.
//
// system.cpp owns the clock and the page's frame callback; display.cpp the
// canvas and its WebGL 2 context; input.cpp the event handlers and the
// snapshot. The GL renderer the browser shares with the desktop
// (platform/gl/render_gl.h) maps the canvas's pixels to logical coordinates.
#pragma once

#include "platform/gl/render_gl.h"  // Required for: the GL renderer's seam

namespace platform::web {

// Input (input.cpp)
void InputInit();      // installs the page's event handlers
void InputShutdown();  // removes them
// Folds the queue and takes the snapshot: PollInput's work, and InputInit's
// first snapshot, so that PollInput itself keeps its one caller.
void TakeInputSnapshot();
// The page was hidden: the game is asked to pause (TakePauseRequest), and
// whether that request is still waiting to be taken by a frame.
void RequestPause();
bool PauseRequestPending();

// Display (display.cpp)
void CanvasToPixels(float cssX, float cssY, float& x, float& y);  // CSS pixels -> canvas pixels
// Around each frame the page's callback runs (system.cpp): a frame that drew
// into the canvas in part without presenting is finished as it ends.
void FrameStarted();
void FrameEnded();

}  // namespace platform::web
