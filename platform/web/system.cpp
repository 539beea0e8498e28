// system.cpp - start and stop of the browser backend, the clock, the local
// date and time, the program's folder, yielding to the browser and ending.
//
// The program keeps the nested loops of a desktop program: it never returns
// to the browser between frames. Every sleep instead yields (ASYNCIFY unwinds
// the program's stack into the page and rewinds it when the timer fires), so
// the page runs its events, paints the canvas and plays sound meanwhile.
// The program's files are packed into /game/Files (the page's file system);
// the page restores the player's saved files there before main starts
// (persist.js).
//
// Depends on: Emscripten (clock, ASYNCIFY, exit); the page (shell.html).
#include <emscripten.h>  // Required for: emscripten_get_now, EM_JS

#include <cstdio>   // Required for: fflush before exiting
#include <cstdlib>  // Required for: std::exit
#include <ctime>    // Required for: time, localtime_r

#include "platform/common/audio_internal.h"  // Required for: ShutdownAudio
#include "platform/common/datetime.h"        // Required for: the date and time texts
#include "platform/platform.h"
#include "platform/web/web_internal.h"

namespace platform {
namespace {

double startMillis = 0;
bool started = false;
int64_t yields = 0;

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

// Waits about ms milliseconds, giving the page the thread meanwhile; the
// program resumes when it is over (an ASYNCIFY import: the program's stack is
// unwound into the page and rewound). The first turn goes through the page's
// message queue, which runs the page's events and paints at once; the rest of
// the wait is a timer. Nested timers fire 4 ms late at best, so a 1 ms sleep
// costs about 4; spinning through the message queue instead would be precise
// but keeps a processor busy, and on a machine that also rasterises WebGL in
// software that halves the frame rate (bench/web.sh measured 7 against 15).
EM_JS(void, crownlift_yield, (double ms), {
  Asyncify.handleSleep(function(wakeUp) {
    // Time spent in the program and given to the page, for the benchmark.
    var stats = Module.crownliftYieldStats;
    if (!stats)
      stats = Module.crownliftYieldStats = {yields : 0, programMs : 0, pageMs : 0, last : 0};
    var start = performance.now();
    if (stats.last) stats.programMs += start - stats.last;
    ++stats.yields;
    var until = start + ms;
    var channel = Module.crownliftYieldChannel;
    if (!channel) channel = Module.crownliftYieldChannel = new MessageChannel();
    function turn() {
      var left = until - performance.now();
      if (left <= 0) {
        stats.last = performance.now();
        stats.pageMs += stats.last - start;
        wakeUp();
      } else {
        setTimeout(turn, left);
      }
    }
    channel.port1.onmessage = turn;
    channel.port2.postMessage(0);
  });
});

namespace web {

void YieldToBrowser(int ms) {
  ++yields;
  crownlift_yield(ms > 0 ? double(ms) : 0.0);
}

int64_t YieldCount() { return yields; }

}  // namespace web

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

void SleepMillis(int ms) { web::YieldToBrowser(ms); }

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
  // The page shows that the game has ended (Module.onExit in shell.html).
  std::exit(status);
}

// For now a plain loop whose frames yield as they sleep.
void RunFrameLoop(void (*frame)()) {
  for (;;) frame();
}

bool HostPacesFrames() { return false; }

}  // namespace platform
