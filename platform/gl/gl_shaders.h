// gl_shaders.h - the renderer's shader programs and the GL state of a blend mode.
//
// One program per way of combining texel and tint (the blend mode decides),
// each in two forms: with a texture fetch, for images and text, and without
// one, for filled rectangles, ovals and lines, whose every pixel would
// otherwise sample a white texel. The untextured form computes exactly what
// the textured one gives for a white texel, so a shape's pixels do not
// depend on which form drew it.
//
// The sources are written once, without a version line; ShadersBuild puts in
// front of them the dialect the context speaks (GLSL 1.30 or 3.30 core here).
#pragma once

#include "platform/platform.h"  // Required for: Blend

namespace platform::gl {

bool ShadersBuild();    // a GL context is current; false when a program fails
void ShadersRelease();  // before the context goes
// The logical-to-clip transform of every program: x' = x * sx + ox, y' = y * sy + oy.
void ShadersSetTransform(float sx, float sy, float ox, float oy);
// Makes the program and the GL blend function of this blend mode current.
void UsePipeline(Blend blend, bool textured);

}  // namespace platform::gl
