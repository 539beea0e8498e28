// gl_batch.h - the frame's quads and the order they are drawn in.
//
// Draw calls transform their corners on the CPU (scale, rotation, colour and
// alpha already applied) and append four vertices to the frame record. Quads
// of the same texture and blend mode in a row are one run; each run is one
// glDrawElements over a static index buffer (two triangles per quad). Filled
// shapes have no texture (texture 0): their runs use the shaders without a
// texture fetch (gl_shaders.h).
//
// The record is the frame's whole submitted work since its clear: clears,
// runs with their vertices, copies of the kept picture. It is handed to GL
// only when it must be (BatchFlush: pixels are read back, a texture changes,
// the frame ends or the frame-end service flushes early), so a frame that
// repeats the last presented one can be recognised and never handed on at
// all (gl_frame.h decides that).
//
// A frame of more than kRecordedQuads quads, and every frame while repeats
// are not skipped (the calibration), is drawn as it goes instead: each run
// is handed on when it ends and forgotten, and the frame is never compared.
//
// Where the host shows whatever the window holds as soon as the program
// returns to it (the browser composites the canvas after every callback that
// drew into it), drawing is held until the present (BatchHoldUntilPresent):
// no run is handed on as it goes, and an early flush of the frame-end service
// does nothing, so a frame that is never presented never reaches the window.
// Only what needs the pixels or the GL state of the frame so far still hands
// the record on early: reading pixels back, keeping the picture, a texture
// that changes or goes, a new logical size.
#pragma once

#include <cstdint>  // Required for: uint32_t, uint64_t
#include <vector>   // Required for: the record

#include "platform/platform.h"  // Required for: Blend

namespace platform::gl {

struct BatchVertex {
  float x, y;       // logical coordinates
  float u, v;       // texture coordinates (0 for shapes)
  uint32_t colour;  // bytes r, g, b, a
};

constexpr int kBatchQuads = 4096;     // the most quads one draw call takes
constexpr int kRecordedQuads = 8192;  // the most a frame keeps to be compared

enum class FrameOp : uint8_t {
  Clear,        // the whole window to black
  Quads,        // a run of quads
  KeptPicture,  // the kept picture copied over the logical area
  Keep,         // the kept picture taken (done at once, recorded for comparison)
};

struct FrameCommand {
  FrameOp op = FrameOp::Quads;
  Blend blend = Blend::Alpha;
  unsigned texture = 0;           // Quads: 0 for shapes
  uint32_t first = 0, quads = 0;  // Quads: the run's quads in the record's vertices
  uint64_t picture = 0;           // KeptPicture, Keep: which taking of the kept picture
  bool operator==(const FrameCommand&) const = default;
};

struct FrameRecord {
  std::vector<FrameCommand> commands;
  std::vector<BatchVertex> vertices;  // four per quad
  bool complete = false;              // holds everything drawn since the frame's clear
};

struct Batch {
  FrameRecord frame;           // the frame in progress
  size_t submitted = 0;        // its commands already handed to GL
  bool runOpen = false;        // the last command is a run that takes more quads
  int quads = 0;               // quads in the open run
  bool direct = false;         // the frame is drawn as it goes, not recorded whole
  unsigned texture = 0;        // bound in GL
  int drawCalls = 0;           // since the last present
  int lastFrameDrawCalls = 0;  // in the frame presented last, for tests and benchmarks
};
extern Batch gBatch;

bool BatchOpen();   // a GL context is current; false when shaders or buffers fail
void BatchClose();  // before the context goes
// Hands every command recorded and not yet handed on to GL, in order.
void BatchFlush();
void BatchSetLogicalSize(int width, int height);  // the coordinates the vertices use
void BatchStartRun(unsigned texture, Blend blend);
void BatchRecord(const FrameCommand& command);  // a clear or a kept-picture command
void BatchRestart(bool compared);               // the frame starts anew (a clear or a present)
// Whether drawing waits for the present (see above); off unless the backend
// asks, and kept across contexts.
void BatchHoldUntilPresent(bool on);
bool BatchHeldUntilPresent();
// Call before deleting a texture: draws what is queued and, if the texture is
// the bound one, binds none.
void BatchForgetTexture(unsigned texture);

// Four vertices for a quad with this texture (0: a filled shape) in this blend mode.
inline BatchVertex* ReserveQuad(unsigned texture, Blend blend) {
  const FrameCommand* run = gBatch.runOpen ? &gBatch.frame.commands.back() : nullptr;
  if (!run || run->texture != texture || run->blend != blend || gBatch.quads == kBatchQuads) {
    BatchStartRun(texture, blend);
  }
  ++gBatch.quads;
  ++gBatch.frame.commands.back().quads;
  std::vector<BatchVertex>& vertices = gBatch.frame.vertices;
  vertices.resize(vertices.size() + 4);
  return vertices.data() + vertices.size() - 4;
}

}  // namespace platform::gl
