// sdl_internal.h - the seam between the SDL window and the OpenGL renderer.
//
// sdl/window.cpp owns SDL, the window and its OpenGL context; sdl/render_gl.cpp
// owns everything drawn into it. The window side calls the renderer when a
// context appears or goes, and at present; the input side asks the renderer
// to map window pixels to logical coordinates (the letterbox lives there).
// The system side takes input snapshots for the message window's frames.
#pragma once

struct SDL_Window;
struct SDL_Keysym;
union SDL_Event;

namespace platform::sdl {

SDL_Window* Window();  // nullptr while no display is open
// Every event passes here: exposing, resizing or moving the window to
// another display makes the next frame a full one.
void NoteWindowEvent(const SDL_Event& event);

// Renderer (render_gl.cpp)
bool RendererOpen(int windowWidth, int windowHeight);  // a fresh GL context is current
void RendererClose();                                  // before the context is destroyed
// Ends the frame at present: true when it was drawn and must be swapped in,
// false when it repeats the picture already on the screen.
bool RendererFinishFrame();
void CopyKeptPicture();  // the kept picture over the logical area, now
void RendererResize(int windowWidth, int windowHeight);
void WindowToLogical(float wx, float wy, float& lx, float& ly);
void LogicalToWindow(float lx, float ly, float& wx, float& wy);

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
