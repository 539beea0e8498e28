// startup.h - the program's start-up sequence.
#pragma once

namespace crownlift {

// EX_TEMPFAIL of sysexits(3): another copy of the program runs from the
// same folder, so this one ended before touching any file; try again once
// that one has ended.
inline constexpr int kAlreadyRunningExitStatus = 75;

// Runs start-up top to bottom: the program's folder, the title, the shared
// tables with their defaults, the log, Setup.ini and the audio driver, the
// display with every asset and the calibration, then waits until at least
// 2.5 seconds have passed since the display set-up began.
void RunStartup();

// Every module's reset, in start-up order, then the game's (ResetGameState):
// what start-up runs before it opens the log, and what a test fixture runs to
// start from the same state. Touches the platform only to detect joysticks and
// read the clock.
void ResetEngineState();

// Puts the shared records (engine/state.h) back to their start: WindowTitle
// composed from the game's identity, Settings zero-filled with the table's
// defaults (800 x 600 in a window, volumes 50), Display as before any set-up,
// and GameContext with no game and the game's engine constants
// (engine/game.h). Runs InstallFrameEndHooks first, so every engine that has
// its shared state has its frame end wired.
void ResetSharedState();

// Registers with the frame-end service what it calls up here: the settings
// overlay, the setup file and the retry of failed saves on Tab, and ShutDown
// on a close request.
void InstallFrameEndHooks();

// The 34 lines of the About page, from entry 1; AboutLineCount of them in use.
inline constexpr int kAboutLineTableSize = 100;
extern const char* AboutLines[kAboutLineTableSize];
extern int AboutLineCount;

}  // namespace crownlift
