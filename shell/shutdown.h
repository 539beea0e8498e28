// shutdown.h - the one way the program ends.
#pragma once

namespace crownlift {

// Saves the settings and the scores, writes the last log lines, shows the
// farewell screen until the player presses something, then closes the
// display and the log and ends the process with status 0, or with
// kUnsavedExitStatus (engine/save_report.h) when a file could not be saved.
// When the system asked the program to end (platform::TerminationRequested:
// logging out, kill, Ctrl+C), OnTerminate runs first and no farewell screen
// is waited on: nobody may be there to press a key.
[[noreturn]] void ShutDown();

// The game's hook for a run still in progress when the system ends the
// program: set while a run is unrecorded, so that it can record the run (as
// a quit game) before the scores are saved; nullptr otherwise.
extern void (*OnTerminate)();
// No game hook: OnTerminate back to nullptr.
void ResetShutDown();

}  // namespace crownlift
