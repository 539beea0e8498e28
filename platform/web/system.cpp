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
// unwound into the page and rewound). The browser's timers fire 4 ms late at
// best once they nest, as these do, which would make a 1 ms sleep cost 4 and
// a paced frame miss 60 Hz; so a timer covers only the wait beyond the last
// 4 ms, and the rest is spent in turns of the page's message queue, each of
// which lets the page handle its events and paint.
EM_JS(void, crownlift_yield, (double ms), {
  Asyncify.handleSleep(function(wakeUp) {
    var until = performance.now() + ms;
    var channel = Module.crownliftYieldChannel;
    if (!channel) channel = Module.crownliftYieldChannel = new MessageChannel();
    function turn() {
      var left = until - performance.now();
      if (left <= 0) {
        wakeUp();
      } else if (left > 5) {
        setTimeout(turn, left - 4);
      } else {
        channel.port1.onmessage = turn;
        channel.port2.postMessage(0);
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

void EndProcess(int status) {
  std::fflush(nullptr);
  Shutdown();
  // The page shows that the game has ended (Module.onExit in shell.html).
  std::exit(status);
}

}  // namespace platform
