// startup.h - the program's start-up sequence.
#pragma once

#include "engine/screen.h"  // Required for: Screen

namespace crownlift {

// EX_TEMPFAIL of sysexits(3): another copy of the program runs from the
// same folder, so this one ended before touching any file; try again once
// that one has ended.
inline constexpr int kAlreadyRunningExitStatus = 75;

// Start-up as the first screen. Opening it runs the part that needs no
// frames: the program's folder, the title, the shared tables with their
// defaults, the log, Setup.ini and the audio driver. Its frames then open
// the display set-up (every asset and the calibration) and let frames pass
// until at least 2.5 seconds have passed since the display set-up began;
// then it closes and the screen below it (the front end) shows.
class StartUpScreen : public Screen {
 public:
  StartUpScreen();
  ScreenStep Step() override;
  void Resume(int result) override;  // the display set-up is done

 private:
  static constexpr int kStartUpFloorMs = 2500;
  bool displaySetUp_ = false;  // the display set-up was opened
  int deadline_ = 0;
};

// Start-up run to its end, frame by frame, for tests and tools that need a
// started program without the front end; ExitStatus (shell/runner.h) says
// whether it ended the program.
void RunStartup();

// Every module's reset, in start-up order, the game's (TheGame().ResetGameState) among them:
// what start-up runs before it opens the log, and what a test fixture runs to
// start from the same state. Touches the platform only to detect joysticks and
// read the clock.
void ResetEngineState();

// Puts the shared records (engine/state.h) back to their start: WindowTitle
// composed from the game's identity, Settings zero-filled with the table's
// defaults (800 x 600 in a window, volumes 50), Display as before any set-up,
// and GameContext with no game and the game's engine constants
// (engine/game.h).
void ResetSharedState();

}  // namespace crownlift
