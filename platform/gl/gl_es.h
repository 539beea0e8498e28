// gl_es.h - OpenGL ES 3.0 (WebGL 2) for the shared GL renderer.
//
// The renderer in this folder (render_gl, gl_batch, gl_atlas) is written
// against desktop OpenGL 3.0. Its browser build includes this header through
// gl_api.h, which gives it the ES 3.0 headers and bridges the few differences:
//   - shaders are GLSL ES 3.00 (kGlEs; gl_batch.cpp writes the header);
//   - the window is the canvas's own framebuffer (0, read as GL_BACK), as on
//     the desktop;
//   - a single fragment output needs no glBindFragDataLocation in ES (it is
//     location 0), and glGetTexImage is a read through a framebuffer (ES
//     cannot tell a texture's size, so glTexImage2D notes it; gl_es.cpp,
//     built only for ES).
// Texture swizzles do not exist in WebGL; the renderer only uses them from
// OpenGL 3.3 on, and WebGL 2 reports 3.0, so fonts are uploaded as RGBA.
#pragma once

#include <GLES3/gl3.h>  // Required for: OpenGL ES 3.0

#ifndef GL_TEXTURE_SWIZZLE_RGBA
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46  // named only; never set on ES (see above)
#endif

namespace platform::gl {

inline constexpr bool kGlEs = true;

// glTexImage2D, remembering the size of level 0 for GetTexImage.
void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                GLint border, GLenum format, GLenum type, const void* pixels);
// glGetTexImage of level 0 of the bound 2D texture, through a framebuffer;
// formats GL_RGBA and GL_RED with GL_UNSIGNED_BYTE (not a texture
// deleted since; nothing is written for anything else).
void GetTexImage(GLenum target, GLint level, GLenum format, GLenum type, void* pixels);
// The context goes, and its textures with it: their sizes are forgotten.
void ForgetTextureSizes();

}  // namespace platform::gl

inline void glBindFragDataLocation(GLuint, GLuint, const GLchar*) {}
#define glGetTexImage platform::gl::GetTexImage
#define glTexImage2D platform::gl::TexImage2D
