// system.cpp - start and stop of the SDL backend, the clock, the local date
// and time, the program's folder and ending the process.
//
// Init starts only what every run needs (events and joysticks) for certain;
// the video subsystem is tried too, but a machine without an X server still
// gets a working clock, files and audio, so the program can log why its
// display did not open instead of dying at the first call.
//
// Termination signals are caught here and only noted (TerminationRequested),
// as is the loss of the display (x11_loss.cpp); SIGPIPE is ignored, so a
// closed standard error only loses what is written to it. A message for the
// player outside the game's window is drawn here too.
//
// Depends on: SDL2 (events, joysticks, video); the C library's localtime and
// sigaction.

#include "platform/platform.h"
#include "platform/common/audio_internal.h"  // Required for: ShutdownAudio
#include "platform/common/datetime.h"        // Required for: the date and time texts
#include "platform/sdl/sdl_internal.h"

#include <SDL2/SDL.h>  // Required for: SDL_Init, SDL_Quit, SDL_GetBasePath, hints

#include <csignal>   // Required for: sigaction, sig_atomic_t
#include <unistd.h>  // Required for: readlink

#include <algorithm>  // Required for: std::max (the message window's width)
#include <chrono>     // Required for: the monotonic clock
#include <cstdio>     // Required for: fflush before exiting
#include <cstdlib>    // Required for: std::exit, setenv (the window's class)
#include <ctime>      // Required for: time, localtime_r
#include <thread>     // Required for: std::this_thread::sleep_for
#include <vector>     // Required for: the message window's lines

namespace platform {
namespace {

std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
bool started = false;
// Set by the signal handler and only read elsewhere: the one thing a handler
// may safely do.
volatile std::sig_atomic_t terminationSignal = 0;

extern "C" void NoteTermination(int signal) { terminationSignal = signal; }

// SIGTERM and SIGHUP (logging out) and SIGINT (Ctrl+C) end the program the
// way the window's close button does, at the next frame: settings and runs
// are saved first. SA_RESTART keeps every other call going undisturbed.
void CatchTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = NoteTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  // A launcher or log pipe that closed its end must not end the program at
  // the next line written to standard error: the write fails (EPIPE) and
  // the line is lost there, while the log file keeps it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// SDL names the window after these two variables, read when its video starts.
void SetDesktopId(const std::string& id) {
  if (id.empty()) return;
  setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 1);
}

void Init() {
  if (started) return;
  startTime = std::chrono::steady_clock::now();
  // Our own handlers, not SDL's: SDL's would miss SIGHUP.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchTerminationSignals();
  // Joysticks are polled whether or not the window has the focus, so a pad
  // reads the same before the window appears, behind another window and
  // under a test's Xvfb.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Only a desktop that shows the window will do: SDL would otherwise fall
  // back to an invisible off-screen display, and the game would run unseen.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  SDL_Init(SDL_INIT_EVENTS);
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  SDL_InitSubSystem(SDL_INIT_VIDEO);  // may fail here; OpenDisplay tries again and says why
  sdl::InputInit();
  started = true;
}

void Shutdown() {
  if (!started) return;
  CloseDisplay();
  ShutdownAudio();
  sdl::InputShutdown();
  // With the display gone, SDL's video shutdown would talk to a dead
  // connection; the process is ending, so it is left as it is.
  if (!DisplayLost()) SDL_Quit();
  started = false;
}

int64_t ClockMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               startTime)
      .count();
}

void SleepMillis(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string DateText() { return FormatDate(LocalNow()); }

std::string TimeText() { return FormatTime(LocalNow()); }

std::string ProgramFolder() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) {
    std::string file(path, size_t(length));
    size_t slash = file.rfind('/');
    if (slash != std::string::npos) return file.substr(0, slash + 1);
  }
  std::string folder;
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool TerminationRequested() { return terminationSignal != 0 || DisplayLost(); }

namespace {

// SDL's own message box needs the X server's core fonts or zenity, which
// many desktops lack; so the message is shown in a small window of ours, in
// the built-in font, until Return, Escape, Space, a click or the close button.
void ShowMessageWindow(const std::string& title, const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  lines.push_back("");
  lines.push_back("Return, Escape or a click closes this.");
  SetFont(nullptr);
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, TextWidth(line));
  const int margin = 24, lineHeight = TextHeight() + 6;
  const int w = width + 2 * margin, h = int(lines.size()) * lineHeight + 2 * margin;
  SetWindowTitle(title);
  if (!OpenDisplay(w, h, 0, 0)) return;
  SetLogicalSize(w, h);
  for (;;) {
    ClearBackBuffer();
    SetAlpha(1);
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool hint = i + 1 == lines.size();
      SetColour(hint ? 150 : 255, hint ? 150 : 210, hint ? 150 : 180);
      DrawText(lines[i], float(margin), float(margin + int(i) * lineHeight));
    }
    Present(Sync::Default);
    sdl::TakeInputSnapshot();  // this window's own frames, outside the program's
    if (KeyHits(kKeyReturn) || KeyHits(kKeyEscape) || KeyHits(kKeySpace) || MouseHits(kMouseLeft) ||
        CloseRequested()) {
      break;
    }
  }
  CloseDisplay();
}

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text) {
  ShowMessageWindow(title, text);
}

void EndProcess(int status) {
  std::fflush(nullptr);
  Shutdown();
  std::exit(status);
}

// A plain loop: each frame paces itself.
int RunFrameLoop(int (*frame)()) {
  for (;;) {
    const int status = frame();
    if (status != kFramesGoOn) return status;
  }
}

bool HostPacesFrames() { return false; }

}  // namespace platform
