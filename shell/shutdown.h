// shutdown.h - the one way the program ends.
#pragma once

#include <memory>  // Required for: the farewell screen's owner
#include <string>  // Required for: the notes of unsaved files
#include <vector>

#include "engine/screen.h"  // Required for: Screen

namespace crownlift {

// Saves the settings and the scores and writes the last log lines. Then,
// when a display is open and the player is there, returns the farewell
// screen, which the runner shows in place of every other screen until the
// player presses something; otherwise (no display, or the system asked the
// program to end: logging out, kill, Ctrl+C, the display gone, when nobody
// may be there to press a key) closes the display and the log, ends the
// program at once and returns no screen. A display set-up cut short loses
// its crash.dat. The program ends with status 0, or with kUnsavedExitStatus
// (engine/save_report.h) when a file could not be saved. The runner tells
// every open screen first (Screen::Terminate) when the system asked.
std::unique_ptr<Screen> ShutDown();

// "Thanks for Playing", with any save that failed for good named above it,
// until a fresh press; then the display and the log close and the process
// ends with the status it was given.
class FarewellScreen : public Screen {
 public:
  FarewellScreen(std::vector<std::string> unsaved, int status);
  ScreenStep Step() override;

 private:
  enum class Phase { kShowing, kLettingGo, kWaiting };
  std::vector<std::string> unsaved_;
  int status_;
  Phase phase_ = Phase::kShowing;
  int shownAt_ = 0;  // Millisecs when the farewell was shown
};

// Closes the display and the log; the program ends with status when the
// frame is over (RequestProgramEnd).
void EndProgram(int status);

}  // namespace crownlift
