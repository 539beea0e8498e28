// runner.h - the frame runner: the one loop that owns the frame.
//
// The program is a stack of screens (engine/screen.h) and one frame function.
// Each frame, RunFrame:
//   0. reopens the display where the host now shows it at another mode (a
//      resized browser page; RefitDisplay, shell/display.h);
//   1. polls the input, feeds the sound and samples the pointer (BeginFrame:
//      the program's only poll);
//   2. on a close request (the window's close button, Alt+F4, a signal from
//      the system) shuts down: the open screens are told when the system
//      asked, the files are saved and the farewell screen replaces them;
//   3. steps the screen on top by one frame;
//   4. on a drawn frame, runs the frame services: Tab (the settings overlay,
//      its file and the retry of failed saves), F11, Escape (the pause menu
//      opens over a running game), the overlay itself (whose Apply opens the
//      display set-up), F12, the pointer, the pacing, the message log and
//      the present; a held frame is only paced;
//   5. closes the top screen (handing its result to the one below) or opens
//      the screens the frame asked for. When the last screen closes, the
//      program shuts down as on a close request.
// The program ends when a frame ends it (ProgramEnd, engine/screen.h): from
// then on RunFrame does nothing and returns false, and RunProgram returns the
// exit status to main. On the desktop the frames run in a plain loop; in the
// browser the page's frame callback calls them (platform::RunFrameLoop).
#pragma once

#include <cstddef>  // Required for: size_t
#include <memory>   // Required for: the screens' owners

#include "engine/screen.h"  // Required for: Screen

namespace crownlift {

// No screens open.
void ResetRunner();

// Opens screen on top of the stack; it steps from the next frame on.
void OpenScreen(std::unique_ptr<Screen> screen);

size_t OpenScreenCount();
Screen* TopScreen();  // nullptr when none is open
bool ScreenIsOpen(const Screen* screen);

// One frame of the program, as above; false once the program has ended.
bool RunFrame();
// The program ends with status once the current frame is over: the
// farewell's last press, a shutdown with nobody to see the farewell. (What
// ends it from deeper in, a missing file at start, throws ProgramEnd.)
void RequestProgramEnd(int status);
// The screen make makes, where making it may end the program before any
// frame (start-up, without its folders): null when it did, the exit status
// noted.
std::unique_ptr<Screen> MakeFirstScreen(std::unique_ptr<Screen> (*make)());
// The exit status the program ended with, or -1 while it goes on.
int ExitStatus();

// The program's end, as on a close request (step 2 above): from the next
// frame on only the farewell screen steps, or the process has ended.
void BeginShutDown();

// Opens screen on top and runs frames until it closes (or the program ends);
// returns its result. For tests and tools that drive one screen to its end;
// the program itself never waits like this.
int RunScreen(std::unique_ptr<Screen> screen);

// The program: start-up over the front end, then frames until it ends;
// returns its exit status (in the browser the page goes on calling frames
// after this returns, and ends the page's program itself).
int RunProgram();

}  // namespace crownlift
