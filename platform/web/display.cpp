// display.cpp - the canvas: its WebGL 2 context, the offscreen frame, the
// title, the pointer, full screen and presenting frames.
//
// The display is the page's one canvas (#canvas), sized in pixels to the mode
// the game asks for; the page scales it to fill the tab with its aspect kept
// (shell.html), so a canvas pixel is the renderer's window pixel. Full screen
// is the browser's full-screen mode, asked for at the next click or key
// (browsers grant it only then), and every mode is offered, since the browser
// scales the canvas to the screen.
//
// The renderer (shared with the SDL backend) draws into an offscreen
// framebuffer, never into the canvas: the page would show whatever the canvas
// holds whenever the program yields, and it yields in the middle of frames
// (the frame pacing sleeps). Present copies the finished frame to the canvas
// and yields, so the browser shows only whole frames.
//
// Depends on: Emscripten's WebGL 2 context and HTML5 API; the shared renderer.
#include <emscripten.h>        // Required for: EM_ASM, emscripten_get_now
#include <emscripten/html5.h>  // Required for: WebGL contexts, canvas size, full screen
#include <GLES3/gl3.h>         // Required for: the offscreen framebuffer

#include <algorithm>  // Required for: std::copy
#include <map>        // Required for: texture sizes
#include <string>     // Required for: titles and error texts
#include <utility>    // Required for: std::pair
#include <vector>     // Required for: pixels read back

#include "platform/platform.h"
#include "platform/web/web_internal.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kFramePeriod = 1000.0 / 60.0;

struct DisplayState {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  GLuint frameTexture = 0, frameBuffer = 0;  // the offscreen frame
  int width = 0, height = 0;
  bool rendererOpen = false;
  bool fullscreen = false;
  std::string title;
  std::string lastError;
  bool pointerHidden = false;
  double nextFrame = 0;
  int64_t yieldsAtPresent = -1;
};
DisplayState display;
// Sizes of the textures the renderer made, which ES cannot be asked for.
std::map<GLuint, std::pair<int, int>> textureSizes;

void ApplyPointerVisibility() {
  EM_ASM({ Module.canvas.style.cursor = $0 ? 'none' : 'default'; }, display.pointerHidden);
}

void PaceToSixtyHertz() {
  const double now = emscripten_get_now();
  // After a long frame start afresh instead of rushing to catch up.
  if (now - display.nextFrame > kFramePeriod) display.nextFrame = now;
  web::YieldToBrowser(int(display.nextFrame - now));
  display.nextFrame += kFramePeriod;
}

bool Fail(const std::string& reason) {
  display.lastError = reason;
  CloseDisplay();
  return false;
}

}  // namespace

namespace web {

unsigned FrameBuffer() { return display.frameBuffer; }

void CanvasToPixels(float cssX, float cssY, float& x, float& y) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  x = cssWidth > 0 ? float(cssX * display.width / cssWidth) : cssX;
  y = cssHeight > 0 ? float(cssY * display.height / cssHeight) : cssY;
}

// The renderer's "window" is the offscreen frame (gl_es.h).
void BindFramebuffer(GLenum target, GLuint framebuffer) {
  ::glBindFramebuffer(target, framebuffer ? framebuffer : display.frameBuffer);
}

void ReadBuffer(GLenum mode) {
  const bool offscreen = display.frameBuffer != 0 && mode == GL_BACK;
  ::glReadBuffer(offscreen ? GL_COLOR_ATTACHMENT0 : mode);
}

void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                GLint border, GLenum format, GLenum type, const void* pixels) {
  ::glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  if (level == 0 && target == GL_TEXTURE_2D) textureSizes[GLuint(texture)] = {width, height};
}

void GetTexImage(GLenum target, GLint level, GLenum format, GLenum type, void* pixels) {
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  const auto size = textureSizes.find(GLuint(texture));
  if (target != GL_TEXTURE_2D || level != 0 || type != GL_UNSIGNED_BYTE ||
      size == textureSizes.end() || (format != GL_RGBA && format != GL_RED)) {
    return;
  }
  const int width = size->second.first, height = size->second.second;
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  GLuint reader = 0;
  glGenFramebuffers(1, &reader);
  ::glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, GLuint(texture), 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  ::glBindFramebuffer(GL_READ_FRAMEBUFFER, display.frameBuffer);
  glDeleteFramebuffers(1, &reader);
  auto* out = static_cast<uint8_t*>(pixels);
  if (format == GL_RGBA) {
    std::copy(rgba.begin(), rgba.end(), out);
  } else {
    for (size_t i = 0; i < size_t(width) * height; ++i) out[i] = rgba[i * 4];
  }
}

}  // namespace web

std::vector<DisplayMode> ListDisplayModes() {
  static constexpr int kSizes[][2] = {{640, 480},   {800, 600},   {1024, 768}, {1280, 720},
                                      {1280, 960},  {1280, 1024}, {1366, 768}, {1600, 900},
                                      {1600, 1200}, {1920, 1080}};
  std::vector<DisplayMode> modes;
  for (const auto& size : kSizes) {
    for (int depth : {32, 24, 16}) modes.push_back({size[0], size[1], depth, 60});
  }
  return modes;
}

bool DisplayModeExists(int width, int height, int depth) {
  for (const DisplayMode& mode : ListDisplayModes()) {
    if (mode.width == width && mode.height == height && mode.depth == depth) return true;
  }
  return false;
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
  // Kept between composites: the browser may show the canvas again without a
  // new frame (a screenshot, an overlay on the page), and a discarded buffer
  // would then show black. Costs one copy of the canvas per presented frame.
  attributes.preserveDrawingBuffer = true;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  display.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (display.context <= 0) return Fail("this browser offers no WebGL 2");
  if (emscripten_webgl_make_context_current(display.context) != EMSCRIPTEN_RESULT_SUCCESS) {
    return Fail("cannot use the WebGL 2 context");
  }
  display.width = width;
  display.height = height;

  glGenTextures(1, &display.frameTexture);
  glBindTexture(GL_TEXTURE_2D, display.frameTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &display.frameBuffer);
  ::glBindFramebuffer(GL_FRAMEBUFFER, display.frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, display.frameTexture,
                         0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return Fail("cannot make the offscreen frame");
  }
  display.rendererOpen = true;
  if (!sdl::RendererOpen(width, height)) return Fail("the renderer cannot start on WebGL 2");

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
  display.nextFrame = emscripten_get_now();
  ApplyPointerVisibility();
  return true;
}

void CloseDisplay() {
  if (display.rendererOpen) {
    sdl::RendererClose();
    display.rendererOpen = false;
  }
  if (display.context > 0) {
    if (display.frameBuffer) glDeleteFramebuffers(1, &display.frameBuffer);
    if (display.frameTexture) glDeleteTextures(1, &display.frameTexture);
    emscripten_webgl_make_context_current(0);
    emscripten_webgl_destroy_context(display.context);
  }
  display.context = 0;
  textureSizes.clear();
  display.frameBuffer = display.frameTexture = 0;
  display.fullscreen = false;
}

bool DisplayIsOpen() { return display.context > 0; }

std::string LastDisplayError() { return display.lastError; }

void SetWindowTitle(const std::string& title) {
  display.title = title;
  EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
}

void ShowPointer() {
  display.pointerHidden = false;
  ApplyPointerVisibility();
}

void HidePointer() {
  display.pointerHidden = true;
  ApplyPointerVisibility();
}

void Present(Sync sync) {
  if (display.context > 0) {
    // The finished frame to the canvas, which the browser shows once the
    // program yields; a frame that repeats the canvas's picture is not copied.
    if (sdl::RendererFinishFrame()) {
      ::glBindFramebuffer(GL_READ_FRAMEBUFFER, display.frameBuffer);
      ::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, display.width, display.height, 0, 0, display.width, display.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
      ::glBindFramebuffer(GL_FRAMEBUFFER, display.frameBuffer);
    }
    if (sync != Sync::None) {
      PaceToSixtyHertz();
    } else if (web::YieldCount() == display.yieldsAtPresent) {
      // The program paced itself without sleeping: the browser still needs a
      // turn to show the frame and deliver input.
      web::YieldToBrowser(0);
    }
    display.yieldsAtPresent = web::YieldCount();
  }
}

}  // namespace platform
