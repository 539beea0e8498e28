// gl_batch.cpp - the buffers, the frame record and handing it to GL.
//
// A run's vertices go to a stream buffer when it is handed on (glBufferData
// orphans the previous contents, so the driver never waits for the GPU to
// finish with them). Indices never change; the index buffer grows to the
// longest run drawn so far. The record's arrays keep the capacity the frames
// needed, so they are as large as what the frames use and no larger.
#include "platform/gl/gl_batch.h"

#include <cstddef>  // Required for: offsetof

#include "platform/gl/gl_api.h"      // Required for: OpenGL
#include "platform/gl/gl_frame.h"    // Required for: the presented frame
#include "platform/gl/gl_shaders.h"  // Required for: programs and blend functions
#include "platform/gl/render_gl.h"   // Required for: copying the kept picture

namespace platform::gl {

Batch gBatch;

namespace {

bool heldUntilPresent = false;

struct Objects {
  bool open = false;
  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
  int indexedQuads = 0;  // quads the index buffer covers
  // The pipeline GL has now.
  Blend blend = Blend::Alpha;
  bool textured = true;
  int logicalWidth = 1, logicalHeight = 1;
};
Objects gl;

void BuildBuffers() {
  glGenVertexArrays(1, &gl.vertexArray);
  glBindVertexArray(gl.vertexArray);
  glGenBuffers(1, &gl.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
  const GLsizei stride = sizeof(BatchVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
  glGenBuffers(1, &gl.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
  gl.indexedQuads = 0;
}

// Indices for at least `quads` quads, in steps of a power of two.
void CoverQuads(int quads) {
  if (quads <= gl.indexedQuads) return;
  int cover = 64;
  while (cover < quads) cover *= 2;
  if (cover > kBatchQuads) cover = kBatchQuads;
  std::vector<uint32_t> indices(size_t(cover) * 6);
  for (uint32_t q = 0; q < uint32_t(cover); ++q) {
    const uint32_t first = q * 4;
    const uint32_t quad[6] = {first, first + 1, first + 2, first + 2, first + 3, first};
    for (int i = 0; i < 6; ++i) indices[q * 6 + i] = quad[i];
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  gl.indexedQuads = cover;
}

void DrawRun(const FrameCommand& run) {
  if (run.quads == 0) return;
  if (run.texture && run.texture != gBatch.texture) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    gBatch.texture = run.texture;
  }
  const bool textured = run.texture != 0;
  if (run.blend != gl.blend || textured != gl.textured) {
    UsePipeline(run.blend, textured);
    gl.blend = run.blend;
    gl.textured = textured;
  }
  CoverQuads(int(run.quads));
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(BatchVertex)) * 4 * run.quads,
               gBatch.frame.vertices.data() + size_t(run.first) * 4, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, GLsizei(run.quads) * 6, GL_UNSIGNED_INT, nullptr);
  ++gBatch.drawCalls;
}

void Execute(const FrameCommand& command) {
  switch (command.op) {
    case FrameOp::Clear:
      glClear(GL_COLOR_BUFFER_BIT);
      break;
    case FrameOp::Quads:
      DrawRun(command);
      break;
    case FrameOp::KeptPicture:
      CopyKeptPicture();
      break;
    case FrameOp::Keep:  // taken when it was recorded
      return;
  }
  NoteBackBufferWritten();
}

}  // namespace

bool BatchOpen() {
  gl = Objects{};
  gBatch = Batch{};
  ForgetPresentedFrame();
  if (!ShadersBuild()) return false;
  BuildBuffers();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  UsePipeline(gl.blend, gl.textured);
  gl.open = true;
  BatchRestart(SkippingRepeats());
  BatchSetLogicalSize(gl.logicalWidth, gl.logicalHeight);
  return glGetError() == GL_NO_ERROR;
}

void BatchClose() {
  ShadersRelease();
  if (gl.vertexBuffer) glDeleteBuffers(1, &gl.vertexBuffer);
  if (gl.indexBuffer) glDeleteBuffers(1, &gl.indexBuffer);
  if (gl.vertexArray) glDeleteVertexArrays(1, &gl.vertexArray);
  gl = Objects{};
  gBatch = Batch{};
  ForgetPresentedFrame();
}

void BatchSetLogicalSize(int width, int height) {
  BatchFlush();
  gl.logicalWidth = width > 0 ? width : 1;
  gl.logicalHeight = height > 0 ? height : 1;
  ForceFullFrame();
  if (!gl.open) return;
  ShadersSetTransform(2.0f / float(gl.logicalWidth), -2.0f / float(gl.logicalHeight), -1.0f, 1.0f);
}

void BatchFlush() {
  gBatch.runOpen = false;
  gBatch.quads = 0;
  FrameRecord& frame = gBatch.frame;
  if (!gl.open) {
    frame.commands.clear();
    frame.vertices.clear();
    gBatch.submitted = 0;
    return;
  }
  while (gBatch.submitted < frame.commands.size()) Execute(frame.commands[gBatch.submitted++]);
  if (gBatch.direct) {
    // Drawn as it goes: nothing of it is kept for a comparison.
    frame.commands.clear();
    frame.vertices.clear();
    frame.complete = false;
    gBatch.submitted = 0;
  }
}

void BatchStartRun(unsigned texture, Blend blend) {
  gBatch.runOpen = false;
  gBatch.quads = 0;
  FrameRecord& frame = gBatch.frame;
  if (gBatch.direct) {
    if (!heldUntilPresent) BatchFlush();
  } else if (frame.vertices.size() >= size_t(kRecordedQuads) * 4) {
    // Too big to keep for a comparison: drawn as it goes from here on (or,
    // while drawing is held, at the present, never compared).
    gBatch.direct = true;
    frame.complete = false;
    if (!heldUntilPresent) BatchFlush();
  }
  FrameCommand run;
  run.op = FrameOp::Quads;
  run.texture = texture;
  run.blend = blend;
  run.first = uint32_t(frame.vertices.size() / 4);
  frame.commands.push_back(run);
  gBatch.runOpen = true;
}

void BatchRecord(const FrameCommand& command) {
  gBatch.runOpen = false;
  gBatch.quads = 0;
  gBatch.frame.commands.push_back(command);
}

void BatchRestart(bool compared) {
  gBatch.runOpen = false;
  gBatch.quads = 0;
  gBatch.submitted = 0;
  gBatch.direct = !compared;
  gBatch.frame.commands.clear();
  gBatch.frame.vertices.clear();
  gBatch.frame.complete = compared;
}

void BatchHoldUntilPresent(bool on) { heldUntilPresent = on; }

bool BatchHeldUntilPresent() { return heldUntilPresent; }

void BatchForgetTexture(unsigned texture) {
  BatchFlush();
  ForceFullFrame();
  if (gBatch.texture != texture || !gl.open) return;
  glBindTexture(GL_TEXTURE_2D, 0);
  gBatch.texture = 0;
}

}  // namespace platform::gl
