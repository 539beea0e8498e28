// gl_api.h - how the renderer reaches OpenGL.
//
// The system's GL headers with prototypes: libGL (through libglvnd) exports
// every entry point the renderer uses (buffers, vertex arrays, shaders, all
// OpenGL 3.0 core), so no loader is needed. The renderer asks for nothing
// beyond OpenGL 3.0 and works in a compatibility or a core context; Mesa's
// llvmpipe under Xvfb offers 4.5.
//
// The browser backend (platform/web/) draws with this same renderer on WebGL 2
// (OpenGL ES 3.0). Its build defines CROWNLIFT_GL_ES, and this header then
// takes the ES headers and the few adaptations in gl_es.h instead; kGlEs
// tells the renderer which shader dialect to write.
#pragma once

#if defined(CROWNLIFT_GL_ES)
#include "platform/gl/gl_es.h"  // Required for: OpenGL ES 3.0 and its adaptations
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>     // Required for: OpenGL 1.x
#include <GL/glext.h>  // Required for: buffers, vertex arrays, shaders

namespace platform::gl {
inline constexpr bool kGlEs = false;
}  // namespace platform::gl
#endif
