// x11_loss.cpp - noticing that the X server went away.
//
// Left to itself, Xlib meets a broken connection inside whatever call met it
// (a poll, a swap) by printing "X connection ... broken" and calling exit(1):
// the settings, the scores and a game in progress would be lost. So the
// backend takes over both of Xlib's hooks for it: the I/O error handler,
// which notes the loss, and the exit handler that Xlib calls next, which
// returns instead of ending the process. Xlib then marks the connection dead
// and every later call on it returns at once. The program learns of the loss
// at its next frame (TerminationRequested) and ends the way a close request
// ends it, without a display: from then on the backend never touches the
// window, the GL context or SDL's video again.
//
// Depends on: Xlib (XSetIOErrorHandler, XSetIOErrorExitHandler), SDL's
// window-manager info for the window's X display.

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL2/SDL.h>        // Required for: SDL_GetCurrentVideoDriver
#include <SDL2/SDL_syswm.h>  // Required for: the X display behind a window
#include <X11/Xlib.h>        // Required for: the I/O error hooks

#include <cstring>  // Required for: strcmp

namespace platform {
namespace {

bool lost = false;
Display* watched = nullptr;  // the connection whose exit handler is ours

// Called for every call that meets the dead connection; the first notes it.
extern "C" int NoteLostConnection(Display*) {
  lost = true;
  return 0;
}

// Returning tells Xlib to go on with the connection marked dead.
extern "C" void KeepRunning(Display*, void*) { lost = true; }

}  // namespace

namespace sdl {

void WatchDisplayConnection(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(NoteLostConnection);
  if (info.info.x11.display != watched) {
    watched = info.info.x11.display;
    XSetIOErrorExitHandler(watched, KeepRunning, nullptr);
  }
}

}  // namespace sdl

bool DisplayLost() { return lost; }

}  // namespace platform
