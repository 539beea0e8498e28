// display.cpp - the canvas: its WebGL 2 context, the title, the pointer,
// full screen and presenting frames.
//
// The display is the page's one canvas (#canvas), sized in pixels to the mode
// it opens at; the page scales it to fill the tab with its aspect kept
// (shell.html), so a canvas pixel is the renderer's window pixel. The mode
// follows the page: the player's mode gives the shape, and FitDisplayMode
// answers the largest mode of that shape the shown canvas holds in device
// pixels, within a cap (canvas_fit.h), from the room the page last told
// (crownlift_canvas_room, sent once the page has kept one size for a
// moment). The display set-up opens that mode, and the frame runner reopens
// the display when the answer changes (shell/display.h, RefitDisplay). Full
// screen is the browser's full-screen mode, asked for at the next click or
// key (browsers grant it only then), and every mode is offered, since the
// browser scales the canvas to the screen.
//
// The GL renderer (platform/gl/, shared with the SDL backend) draws straight
// into the canvas. The browser composites the canvas after every frame
// callback that drew into it and then discards what it held
// (preserveDrawingBuffer is off), so:
//   - drawing is held until the present (gl::BatchHoldUntilPresent): a frame
//     the program does not present hands nothing to WebGL and the canvas
//     keeps showing the last presented frame;
//   - a frame that repeats the presented one is not drawn at all (the
//     renderer recognises it), which leaves the canvas, and what the page
//     shows, untouched;
//   - a frame not presented that still had to reach the canvas in part (a
//     texture changed or pixels were read back in the middle of it) is
//     finished when the callback ends, so the page never shows half a frame;
//   - reading pixels back (GrabBackBuffer, GrabImage, the kept picture) reads
//     the frame in progress, drawn in this same callback.
// Present does not wait: the page's frame callback paces the frames
// (system.cpp).
//
// Depends on: Emscripten's WebGL 2 context and HTML5 API; the GL renderer
// (platform/gl/render_gl.h).
#include <emscripten.h>        // Required for: EM_ASM
#include <emscripten/html5.h>  // Required for: WebGL contexts, canvas size, full screen

#include <string>  // Required for: titles and error texts
#include <vector>  // Required for: the modes offered

#include "platform/platform.h"
#include "platform/gl/gl_api.h"       // Required for: ForgetTextureSizes (gl_es.h)
#include "platform/gl/gl_batch.h"     // Required for: holding the drawing until the present
#include "platform/gl/gl_frame.h"     // Required for: whether the canvas was written
#include "platform/gl/render_gl.h"    // Required for: the shared renderer's seam
#include "platform/web/canvas_fit.h"  // Required for: the mode the page calls for
#include "platform/web/web_internal.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

struct DisplayState {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int width = 0, height = 0;
  bool rendererOpen = false;
  bool fullscreen = false;
  std::string title;
  int touch = -1;  // the touch buttons last asked for, as TouchControls
  std::string lastError;
  bool pointerHidden = false;
  bool presentedThisFrame = false;
};
DisplayState display;
// What the page has for the canvas, as it last told (shell.html).
web::CanvasRoom canvasRoom;

void ApplyPointerVisibility() {
  EM_ASM({ Module.canvas.style.cursor = $0 ? 'none' : 'default'; }, display.pointerHidden);
}

bool Fail(const std::string& reason) {
  display.lastError = reason;
  CloseDisplay();
  return false;
}

}  // namespace

namespace web {

void FrameStarted() { display.presentedThisFrame = false; }

void FrameEnded() {
  if (display.context <= 0 || display.presentedThisFrame || !gl::BackBufferWritten()) return;
  // Part of this frame reached the canvas, which the page is about to show:
  // the whole frame, then, as a present would draw it.
  gl::RendererFinishFrame();
}

void CanvasToPixels(float cssX, float cssY, float& x, float& y) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  x = cssWidth > 0 ? float(cssX * display.width / cssWidth) : cssX;
  y = cssHeight > 0 ? float(cssY * display.height / cssHeight) : cssY;
}

}  // namespace web

std::vector<DisplayMode> ListDisplayModes() { return web::OfferedModes(); }

bool DisplayModeExists(int width, int height, int depth) {
  for (const DisplayMode& mode : ListDisplayModes()) {
    if (mode.width == width && mode.height == height && mode.depth == depth) return true;
  }
  return false;
}

void FitDisplayMode(int& width, int& height) {
  static const std::vector<DisplayMode> offered = web::OfferedModes();
  const web::ModeSize fitted = web::FitCanvasMode(offered, width, height, canvasRoom);
  width = fitted.width;
  height = fitted.height;
}

bool OpenDisplay(int width, int height, int depth, int refresh) {
  CloseDisplay();
  display.lastError.clear();
  if (width <= 0 || height <= 0) {
    display.lastError =
        "cannot open a display of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  emscripten_set_canvas_element_size(kCanvas, width, height);
  EM_ASM({
    if (Module.fitCanvas) Module.fitCanvas();
  });
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  // Discarded after each composite: every presented frame is drawn whole in
  // the callback that presents it, and a callback that draws nothing leaves
  // the picture on the page as it was (see the opening block).
  attributes.preserveDrawingBuffer = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  display.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (display.context <= 0) return Fail("this browser offers no WebGL 2");
  if (emscripten_webgl_make_context_current(display.context) != EMSCRIPTEN_RESULT_SUCCESS) {
    return Fail("cannot use the WebGL 2 context");
  }
  display.width = width;
  display.height = height;

  gl::BatchHoldUntilPresent(true);
  display.rendererOpen = true;
  if (!gl::RendererOpen(width, height)) return Fail("the renderer cannot start on WebGL 2");

  display.fullscreen = depth != 0;
  if (display.fullscreen) {
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_ASPECT;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    emscripten_request_fullscreen_strategy(kCanvas, true, &strategy);
  } else {
    emscripten_exit_fullscreen();
  }
  ApplyPointerVisibility();
  return true;
}

void CloseDisplay() {
  if (display.rendererOpen) {
    gl::RendererClose();
    display.rendererOpen = false;
  }
  if (display.context > 0) {
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(display.context);
  }
  display.context = 0;
  gl::ForgetTextureSizes();
  display.fullscreen = false;
}

bool DisplayIsOpen() { return display.context > 0; }
bool DisplayLost() { return false; }  // a page keeps its canvas for as long as it runs

std::string LastDisplayError() { return display.lastError; }

// Kept, not shown: the tab keeps the page's own title, the game's name.
void SetWindowTitle(const std::string& title) { display.title = title; }

// The page draws the buttons (shell.html), on a touch device only.
void ShowTouchControls(TouchControls controls) {
  if (display.touch == int(controls)) return;
  display.touch = int(controls);
  EM_ASM(
      {
        if (Module.showTouchControls) Module.showTouchControls($0);
      },
      display.touch);
}

void ShowPointer() {
  display.pointerHidden = false;
  ApplyPointerVisibility();
}

void HidePointer() {
  display.pointerHidden = true;
  ApplyPointerVisibility();
}

// Draws the frame into the canvas unless it repeats the one there; the page
// shows it when the frame callback returns. The page's callback paces the
// frames, so no kind of sync waits here.
void Present(Sync) {
  if (display.context <= 0) return;
  display.presentedThisFrame = true;
  gl::RendererFinishFrame();
}

}  // namespace platform

// The page's call (shell.html), kept out of the optimiser's reach: the CSS
// pixels the canvas may fill and the device's pixels per CSS pixel.
extern "C" EMSCRIPTEN_KEEPALIVE void crownlift_canvas_room(double cssWidth, double cssHeight,
                                                           double pixelRatio) {
  platform::canvasRoom = {cssWidth, cssHeight, pixelRatio};
}
