// gl_shaders.cpp - shader sources, programs and blend functions.
//
// Blend modes:
//   Solid  no blending; the texture's transparent pixels are still cut out
//   Alpha  source over destination by the source alpha
//   Shade  destination multiplied by the source colour (where the source is
//          transparent, the destination is kept)
//   Light  source, weighted by its alpha, added to the destination
#include "platform/gl/gl_shaders.h"

#include <string>  // Required for: shader source text

#include "platform/gl/gl_api.h"  // Required for: OpenGL

namespace platform::gl {

namespace {

enum Mode { kModePlain = 0, kModeSolid = 1, kModeShade = 2, kModes = 3 };

struct Programs {
  // [mode][textured]: the common case (plain, for alpha and light blending)
  // runs the shortest fragment shader.
  GLuint program[kModes][2] = {};
  GLint transformSlot[kModes][2] = {};
};
Programs programs;

const char* kVertexShader = R"(
in vec2 position;
in vec2 texCoord;
in vec4 colour;
uniform vec4 transform;  // logical -> clip space: scale x, scale y, offset x, offset y
out vec2 uv;
out vec4 tint;
void main() {
  uv = texCoord;
  tint = colour;
  gl_Position = vec4(position * transform.xy + transform.zw, 0.0, 1.0);
}
)";

// Each mode's fragment shader with a texel, and the same arithmetic for a
// white texel (1, 1, 1, 1) written out without the fetch.
const char* kFragmentShaders[kModes][2] = {
    {
        // Plain, untextured: the tint.
        R"(
in vec4 tint;
out vec4 fragColour;
void main() { fragColour = tint; }
)",
        // Plain: the tinted texel, blended by the GL blend function.
        R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColour;
void main() { fragColour = texture(atlas, uv) * tint; }
)",
    },
    {
        // Solid, untextured: a white texel is never cut out.
        R"(
in vec4 tint;
out vec4 fragColour;
void main() { fragColour = vec4(tint.rgb, 1.0); }
)",
        // Solid: opaque, but the texture's transparent pixels are still cut out.
        R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColour;
void main() {
  vec4 texel = texture(atlas, uv);
  if (texel.a < 0.5) discard;
  fragColour = vec4(texel.rgb * tint.rgb, 1.0);
}
)",
    },
    {
        // Shade, untextured.
        R"(
in vec4 tint;
out vec4 fragColour;
void main() { fragColour = vec4(mix(vec3(1.0), tint.rgb, tint.a), 1.0); }
)",
        // Shade: a multiplier for the destination, 1 where the source is transparent.
        R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColour;
void main() {
  vec4 c = texture(atlas, uv) * tint;
  fragColour = vec4(mix(vec3(1.0), c.rgb, c.a), 1.0);
}
)",
    },
};

// The dialect of the current context.
std::string ShaderHeader() {
  if (kGlEs) return "#version 300 es\nprecision highp float;\n";  // atlas texels need 12 bits
  int major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major * 10 + minor >= 33 ? "#version 330 core\n" : "#version 130\n";
}

GLuint CompileShader(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint BuildProgram(const std::string& header, const char* fragmentShader, bool textured) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, header + kVertexShader);
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, header + fragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "texCoord");
  glBindAttribLocation(program, 2, "colour");
  glBindFragDataLocation(program, 0, "fragColour");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  if (textured) {
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "atlas"), 0);
  }
  return program;
}

Mode ModeOf(Blend blend) {
  switch (blend) {
    case Blend::Solid:
      return kModeSolid;
    case Blend::Shade:
      return kModeShade;
    default:
      return kModePlain;
  }
}

}  // namespace

bool ShadersBuild() {
  programs = Programs{};
  const std::string header = ShaderHeader();
  for (int mode = 0; mode < kModes; ++mode) {
    for (int textured = 0; textured < 2; ++textured) {
      GLuint program = BuildProgram(header, kFragmentShaders[mode][textured], textured != 0);
      if (!program) return false;
      programs.program[mode][textured] = program;
      programs.transformSlot[mode][textured] = glGetUniformLocation(program, "transform");
    }
  }
  return true;
}

void ShadersRelease() {
  for (auto& pair : programs.program) {
    for (GLuint program : pair) {
      if (program) glDeleteProgram(program);
    }
  }
  programs = Programs{};
}

void ShadersSetTransform(float sx, float sy, float ox, float oy) {
  if (!programs.program[0][0]) return;
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  for (int mode = 0; mode < kModes; ++mode) {
    for (int textured = 0; textured < 2; ++textured) {
      glUseProgram(programs.program[mode][textured]);
      glUniform4f(programs.transformSlot[mode][textured], sx, sy, ox, oy);
    }
  }
  glUseProgram(GLuint(current));
}

void UsePipeline(Blend blend, bool textured) {
  switch (blend) {
    case Blend::Solid:
      glDisable(GL_BLEND);
      break;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Shade:
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    case Blend::Light:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
  glUseProgram(programs.program[ModeOf(blend)][textured ? 1 : 0]);
}

}  // namespace platform::gl
