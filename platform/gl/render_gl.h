// render_gl.h - the seam between a host's window and the OpenGL renderer.
//
// The renderer (render_gl.cpp, with its batch, atlas, shaders and frame
// bookkeeping in this folder) draws the 2D calls of platform.h into whatever
// OpenGL context a host makes current: the desktop's SDL window
// (platform/sdl/window.cpp) on OpenGL 3.0 or later, the browser's canvas
// (platform/web/display.cpp) on WebGL 2. The host calls the renderer when a
// context appears or goes, when the drawable changes size and at present;
// its input side asks the renderer to map window pixels to logical
// coordinates and back (the letterbox lives here).
#pragma once

namespace platform::gl {

bool RendererOpen(int windowWidth, int windowHeight);  // a fresh GL context is current
void RendererClose();                                  // before the context is destroyed
// Ends the frame at present: true when it was drawn and must be swapped in,
// false when it repeats the picture already on the screen.
bool RendererFinishFrame();
void CopyKeptPicture();  // the kept picture over the logical area, now
void RendererResize(int windowWidth, int windowHeight);
void WindowToLogical(float wx, float wy, float& lx, float& ly);
void LogicalToWindow(float lx, float ly, float& wx, float& wy);

}  // namespace platform::gl
