// bare_window.cpp - the reference for bench/pipeline.sh: an SDL2 window of
// 800 x 600 with an OpenGL context and nothing in it, cleared and swapped 60
// times a second with the game's own pacing (1 ms sleeps until 15 ms after
// the previous frame). What any SDL2 + GL program of this size costs before
// it draws anything: its processor use and its resident memory.
//
//   build/bench/bare_window   (runs until it is ended with a signal)
#include <SDL2/SDL.h>  // Required for: the window, the context, the clock
#include <GL/gl.h>     // Required for: glClear

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                        600, SDL_WINDOW_OPENGL);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  SDL_GL_SetSwapInterval(0);
  glClearColor(0, 0, 0, 1);
  Uint32 last = SDL_GetTicks();
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    do {
      SDL_Delay(1);
    } while (SDL_GetTicks() < last + 15);
    SDL_GL_SwapWindow(window);
    last = SDL_GetTicks();
  }
}
