// sdl_internal.h - the seams inside the SDL backend.
//
// sdl/window.cpp owns SDL, the window and its OpenGL context; the GL renderer
// (platform/gl/, shared with the browser) owns everything drawn into it, and
// the window and input sides reach it through its own seam
// (platform/gl/render_gl.h). The system side takes input snapshots for the
// message window's frames.
#pragma once

struct SDL_Window;
struct SDL_Keysym;
union SDL_Event;

namespace platform::sdl {

SDL_Window* Window();  // nullptr while no display is open
// Every event passes here: exposing, resizing or moving the window to
// another display makes the next frame a full one.
void NoteWindowEvent(const SDL_Event& event);

// The display's connection (x11_loss.cpp): from a window's creation on, an X
// server that goes away sets DisplayLost instead of ending the process.
void WatchDisplayConnection(SDL_Window* window);

// Input (input.cpp)
void InputInit();
void InputShutdown();
void HandleEvent(const SDL_Event& event);
// Drains the events and takes the snapshot the queries read: PollInput's
// work, for the loops of this backend that run outside the program's frames
// (the first snapshot, the message window), so that PollInput itself keeps
// its one caller, the frame runner.
void TakeInputSnapshot();
int EngineKeyCode(const SDL_Keysym& key);  // 0 when the key has no engine code

}  // namespace platform::sdl
