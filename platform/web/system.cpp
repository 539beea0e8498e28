// system.cpp - start and stop of the browser backend, the clock, the local
// date and time, the program's folder, the frame loop and ending.
//
// The page owns the thread: RunFrameLoop hands the program's frame to the
// page's animation-frame callback (emscripten_set_main_loop, fps 0) and
// returns to the page at once, so the page runs its events, composites the
// canvas and plays sound between frames. The callback comes at the display's
// rate; one that comes before the next 60 Hz frame is due is passed over
// (frame_pacing.h), so a 120 Hz display still plays at 60 and a 60 Hz one
// never skips every other frame. Nothing here blocks: SleepMillis returns at
// once, since a frame must never wait inside the callback (the page would
// stall with it, and the time would pass anyway before the next callback). A
// caller that loops on the clock still ends, spinning; one that loops until
// input arrives never would, because input arrives only between callbacks:
// such waits are frames.
//
// The page tells when it is hidden and shown again (shell.html): a hidden
// page runs no frames and plays no sound, and a game in progress is paused
// first. EndProcess cancels the loop and ends the runtime from inside the
// callback, and the page shows the end (Module.onExit in shell.html). The
// program's files are packed into /game/Files (the page's file system); the
// page restores the player's saved files there before main starts and keeps
// each save in IndexedDB as it is made (persist.js).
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
int (*frameFunction)() = nullptr;  // the program's frame, once the loop runs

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
  frameFunction = nullptr;  // the page's calls run no frame after the end
  emscripten_force_exit(status);
}

namespace {

web::FramePacer pacer;

int framesRun = 0;  // frames the program has run: what the page's tests count

void RunFrameNow() {
  ++framesRun;
  web::FrameStarted();
  const int status = frameFunction();
  web::FrameEnded();
  if (status != kFramesGoOn) EndProcess(status);  // the program ended in this frame
}

void FrameCallback() {
  if (!pacer.Due(emscripten_get_now())) return;
  RunFrameNow();
}

// The page's sound, all of it: Emscripten's OpenAL plays through one Web
// Audio context per OpenAL context.
void SuspendSound(bool suspended) {
  EM_ASM(
      {
        if (typeof AL == 'undefined') return;
        for (var id in AL.contexts) {
          var audio = AL.contexts[id].audioCtx;
          if ($0)
            audio.suspend();
          else
            audio.resume();
        }
      },
      suspended);
}

bool pageHidden = false;

// The page hidden (another tab, a minimised window, the page left): a game
// in progress opens its pause menu, the sound stops and no frame runs until
// the page shows again. The menu opens at once, in frames run here: the
// first presented frame takes the request (on a slow system every other
// frame is dropped), so at most two frames of play pass.
void PageHidden() {
  if (pageHidden || !frameFunction) return;
  pageHidden = true;
  web::RequestPause();
  for (int i = 0; i < 2 && frameFunction && web::PauseRequestPending(); ++i) RunFrameNow();
  if (!frameFunction) return;  // the program ended in one of them
  SuspendSound(true);
  emscripten_pause_main_loop();
}

// Shown again: frames run on from the pause menu, paced afresh so that no
// frame makes up for the time away.
void PageShown() {
  if (!pageHidden) return;
  pageHidden = false;
  SuspendSound(false);
  pacer.Start(emscripten_get_now());
  emscripten_resume_main_loop();
}

// The page lost the keyboard for good (a click on the page around the game's
// frame) but still shows: the game pauses, the frames go on.
void FocusLeft() {
  if (frameFunction) web::RequestPause();
}

}  // namespace

// Returns to the page at once (simulate_infinite_loop): main goes no further.
int RunFrameLoop(int (*frame)()) {
  frameFunction = frame;
  pacer.Start(emscripten_get_now());
  emscripten_set_main_loop(FrameCallback, 0, 1);
  return 0;  // never reached
}

bool HostPacesFrames() { return true; }

}  // namespace platform

// The page's own calls (shell.html), kept out of the optimiser's reach.
extern "C" {
EMSCRIPTEN_KEEPALIVE void crownlift_page_hidden() { platform::PageHidden(); }
EMSCRIPTEN_KEEPALIVE void crownlift_page_shown() { platform::PageShown(); }
EMSCRIPTEN_KEEPALIVE void crownlift_focus_left() { platform::FocusLeft(); }
EMSCRIPTEN_KEEPALIVE int crownlift_frames_run() { return platform::framesRun; }
}
