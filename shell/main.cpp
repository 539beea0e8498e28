// main.cpp - the program's entry point.
//
// Takes no arguments and reads no environment: start-up finds everything
// beside the program file. The frame runner owns everything after Init; the
// program ends inside one of its frames.
#include "platform/platform.h"  // Required for: Init
#include "shell/runner.h"       // Required for: RunProgram

int main() {
  platform::Init();
  crownlift::RunProgram();
}
