// main.cpp - the program's entry point.
//
// Takes no arguments. A portable program (the default build) reads no
// environment and finds everything beside the program file; one built with
// the installed layout (CROWNLIFT_INSTALLED_LAYOUT, the package build) reads
// its data relative to the program file and keeps the player's files in
// $XDG_DATA_HOME (shell/folders.h). The frame runner owns everything after
// Init; the program ends inside one of its frames.
#include "platform/platform.h"  // Required for: Init, SetDesktopId
#include "shell/folders.h"      // Required for: UseInstalledLayout
#include "shell/runner.h"       // Required for: RunProgram

int main() {
#if defined(CROWNLIFT_INSTALLED_DATA)
  crownlift::UseInstalledLayout(CROWNLIFT_INSTALLED_DATA, CROWNLIFT_USER_FOLDER);
#endif
  platform::SetDesktopId(CROWNLIFT_DESKTOP_ID);
  platform::Init();
  crownlift::RunProgram();
}
