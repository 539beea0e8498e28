// main.cpp - the program's entry point.
//
// Takes no arguments. It hands the game the program was linked with to the
// engine (engine/game.h), then lets the frame runner own everything. A
// portable program (the default build) reads no
// environment and finds everything beside the program file; one built with
// the installed layout (CROWNLIFT_INSTALLED_LAYOUT, the package build) reads
// its data relative to the program file and keeps the player's files in
// $XDG_DATA_HOME (shell/folders.h). The frame runner owns everything after
// Init, until a frame ends the program and the runner returns its status.
#include "engine/game.h"        // Required for: GameTable, UseGame
#include "platform/platform.h"  // Required for: Init, SetDesktopId
#include "shell/folders.h"      // Required for: UseInstalledLayout
#include "shell/runner.h"       // Required for: RunProgram

int main() {
#if defined(CROWNLIFT_INSTALLED_DATA)
  crownlift::UseInstalledLayout(CROWNLIFT_INSTALLED_DATA, CROWNLIFT_USER_FOLDER);
#endif
  platform::SetDesktopId(CROWNLIFT_DESKTOP_ID);
  platform::Init();
  crownlift::UseGame(crownlift::GameTable());
  // Closes the platform (the window, the sound) on the way out.
  platform::EndProcess(crownlift::RunProgram());
}
