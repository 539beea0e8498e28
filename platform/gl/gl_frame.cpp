// gl_frame.cpp - the last presented frame and the comparison with it.
#include "platform/gl/gl_frame.h"

#include <cstring>  // Required for: std::memcmp
#include <utility>  // Required for: std::swap

#include "platform/gl/gl_batch.h"  // Required for: the frame record

namespace platform::gl {

namespace {

struct Presented {
  FrameRecord frame;  // the frame on the screen, as it was submitted
  bool comparable = false;
  bool force = true;     // the next frame is shown whatever it holds
  bool written = false;  // the back buffer was written since the last swap
  bool skipRepeats = true;
  FrameCounts counts;
};
Presented presented;

bool SameVertices(const BatchVertex* a, const BatchVertex* b, size_t count) {
  return count == 0 || std::memcmp(a, b, count * sizeof(BatchVertex)) == 0;
}

// Whether the frame in progress may still turn out to repeat the presented one.
bool Trusted() {
  const FrameRecord& now = gBatch.frame;
  return presented.skipRepeats && !presented.force && !presented.written && presented.comparable &&
         now.complete && !gBatch.direct && !now.commands.empty() &&
         now.commands.front().op == FrameOp::Clear;
}

}  // namespace

void ForceFullFrame() { presented.force = true; }

void NoteBackBufferWritten() { presented.written = true; }

bool BackBufferWritten() { return presented.written; }

bool SkippingRepeats() { return presented.skipRepeats; }

bool FrameRepeatsSoFar() {
  if (!Trusted()) return false;
  const FrameRecord& now = gBatch.frame;
  const FrameRecord& then = presented.frame;
  if (now.commands.size() > then.commands.size() || now.vertices.size() > then.vertices.size()) {
    return false;
  }
  // The last command may be a run still open; its quads so far must match.
  const size_t last = now.commands.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    if (!(now.commands[i] == then.commands[i])) return false;
  }
  FrameCommand open = now.commands[last];
  const FrameCommand& there = then.commands[last];
  if (open.op == FrameOp::Quads && there.op == FrameOp::Quads && open.quads <= there.quads) {
    open.quads = there.quads;
  }
  if (!(open == there)) return false;
  return SameVertices(now.vertices.data(), then.vertices.data(), now.vertices.size());
}

bool FinishFrame() {
  const FrameRecord& now = gBatch.frame;
  const FrameRecord& then = presented.frame;
  const bool repeats = Trusted() && now.commands == then.commands &&
                       now.vertices.size() == then.vertices.size() &&
                       SameVertices(now.vertices.data(), then.vertices.data(), now.vertices.size());
  if (repeats) {
    ++presented.counts.repeated;
    gBatch.lastFrameDrawCalls = 0;
    gBatch.drawCalls = 0;
    BatchRestart(presented.skipRepeats);
    return false;
  }
  BatchFlush();
  ++presented.counts.shown;
  gBatch.lastFrameDrawCalls = gBatch.drawCalls;
  gBatch.drawCalls = 0;
  // What is on the screen now is this frame; keep it (and the buffers' capacity).
  presented.comparable = now.complete && !gBatch.direct;
  std::swap(presented.frame, gBatch.frame);
  presented.force = false;
  presented.written = false;
  BatchRestart(presented.skipRepeats);
  return true;
}

FrameCounts CountedFrames() { return presented.counts; }

void ForgetPresentedFrame() {
  presented.frame = FrameRecord{};
  presented.comparable = false;
  presented.force = true;
}

}  // namespace platform::gl

namespace platform {

void SetRepeatedFramesSkipped(bool on) {
  if (gl::presented.skipRepeats == on) return;
  gl::presented.skipRepeats = on;
  // Whatever is recorded so far is drawn now (or at the present, while
  // drawing is held); the rest follows the new rule.
  if (!gl::BatchHeldUntilPresent()) gl::BatchFlush();
  gl::presented.force = true;
  if (!on) gl::gBatch.direct = true;
}

}  // namespace platform
