// system.cpp - start and stop of the browser backend, the clock, the local
// date and time, the program's folder, the frame loop and ending.
//
// The page owns the thread: RunFrameLoop hands the program's frame to the
// page's animation-frame callback (emscripten_set_main_loop, fps 0) and
// returns to the page at once, so the page runs its events, composites the
// canvas and plays sound between frames. The callback comes at the display's
// rate; one that comes before the next 60 Hz frame is due is passed over
// (frame_pacing.h), so a 120 Hz display still plays at 60 and a 60 Hz one
// never skips every other frame. Nothing here blocks: SleepMillis returns at once, since a frame
// must never wait inside the callback (the page would stall with it, and the time would pass anyway
// before the next callback). A caller that loops on the clock still ends, spinning; one that loops
// until input arrives never would, because input arrives only between callbacks: such waits are
// frames. EndProcess cancels the loop and ends the runtime from inside the callback, and the page
// shows the end (Module.onExit in shell.html; persist.js writes the saves to IndexedDB on the turn
// after each write). The program's files are packed into /game/Files (the page's file system); the
// page restores the player's saved files there before main starts (persist.js).
//
// Depends on: Emscripten (clock, main loop, exit); the page (shell.html).
#include <emscripten.h>  // Required for: emscripten_get_now, the main loop, exit

#include <cstdio>  // Required for: fflush before exiting
#include <ctime>   // Required for: time, localtime_r

#include "platform/common/audio_internal.h"  // Required for: ShutdownAudio
#include "platform/common/datetime.h"        // Required for: the date and time texts
#include "platform/platform.h"
#include "platform/web/frame_pacing.h"  // Required for: which callbacks run a frame
#include "platform/web/web_internal.h"

namespace platform {
namespace {

double startMillis = 0;
bool started = false;

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

void SetDesktopId(const std::string& /*id*/) {}  // the page names the tab

void Init() {
  if (started) return;
  startMillis = emscripten_get_now();
  web::InputInit();
  started = true;
}

void Shutdown() {
  if (!started) return;
  CloseDisplay();
  ShutdownAudio();
  web::InputShutdown();
  started = false;
}

int64_t ClockMillis() { return int64_t(emscripten_get_now() - startMillis); }

// Returns at once (see the opening block).
void SleepMillis(int) {}

std::string DateText() { return FormatDate(LocalNow()); }

std::string TimeText() { return FormatTime(LocalNow()); }

std::string ProgramFolder() { return "/game/"; }

// The browser's own dialog, which waits until it is dismissed.
void ShowMessageBox(const std::string& title, const std::string& text) {
  EM_ASM({ alert(UTF8ToString($0) + "\n\n" + UTF8ToString($1)); }, title.c_str(), text.c_str());
}

void EndProcess(int status) {
  std::fflush(nullptr);
  Shutdown();
  // Ends the runtime even inside the frame callback, whose loop would
  // otherwise keep it alive: the exit handlers run and the page shows that
  // the game has ended (Module.onExit in shell.html).
  emscripten_cancel_main_loop();
  emscripten_force_exit(status);
}

namespace {

void (*frameFunction)() = nullptr;
web::FramePacer pacer;

void FrameCallback() {
  if (!pacer.Due(emscripten_get_now())) return;
  web::FrameStarted();
  frameFunction();
  web::FrameEnded();
}

}  // namespace

// Returns to the page at once (simulate_infinite_loop): main goes no further.
void RunFrameLoop(void (*frame)()) {
  frameFunction = frame;
  pacer.Start(emscripten_get_now());
  emscripten_set_main_loop(FrameCallback, 0, 1);
}

bool HostPacesFrames() { return true; }

}  // namespace platform
