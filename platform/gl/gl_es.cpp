// gl_es.cpp - the texture calls OpenGL ES 3.0 lacks, for the browser build.
//
// ES cannot be asked for a texture's size nor read a texture back with
// glGetTexImage, which the atlas needs when a context closes (gl_atlas.h:
// the textures hold the only copy of the images and the fonts' coverage).
// So every upload of level 0 notes its size here, and a read-back attaches
// the texture to a framebuffer of its own and reads that (gl_es.h).
#include "platform/gl/gl_es.h"

#include <algorithm>  // Required for: std::copy
#include <cstdint>    // Required for: uint8_t
#include <map>        // Required for: texture sizes
#include <utility>    // Required for: std::pair
#include <vector>     // Required for: pixels read back

// Here the names mean ES's own calls again, which the ones below wrap.
#undef glTexImage2D
#undef glGetTexImage

namespace platform::gl {
namespace {

// Sizes of the textures the renderer made, which ES cannot be asked for.
std::map<GLuint, std::pair<int, int>> textureSizes;

}  // namespace

void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                GLint border, GLenum format, GLenum type, const void* pixels) {
  ::glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  if (level == 0 && target == GL_TEXTURE_2D) textureSizes[GLuint(texture)] = {width, height};
}

void GetTexImage(GLenum target, GLint level, GLenum format, GLenum type, void* pixels) {
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  const auto size = textureSizes.find(GLuint(texture));
  if (target != GL_TEXTURE_2D || level != 0 || type != GL_UNSIGNED_BYTE ||
      size == textureSizes.end() || (format != GL_RGBA && format != GL_RED)) {
    return;
  }
  const int width = size->second.first, height = size->second.second;
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  GLuint reader = 0;
  glGenFramebuffers(1, &reader);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, GLuint(texture), 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &reader);
  auto* out = static_cast<uint8_t*>(pixels);
  if (format == GL_RGBA) {
    std::copy(rgba.begin(), rgba.end(), out);
  } else {
    for (size_t i = 0; i < size_t(width) * height; ++i) out[i] = rgba[i * 4];
  }
}

void ForgetTextureSizes() { textureSizes.clear(); }

}  // namespace platform::gl
