// gl_frame.h - whether a frame needs drawing at all.
//
// A still screen submits the same work frame after frame. The frame in
// progress is compared with the last presented one, command by command and
// vertex by vertex; when they are equal the picture on the screen is already
// the one the frame would make, so nothing is handed to GL and the buffers
// are not swapped. The comparison is only trusted when nothing else could
// have changed the picture: a frame is drawn and shown in full when it does
// not begin with a clear, when pixels were written into the back buffer since
// the last swap (a read-back, a dropped frame that was flushed, a texture
// change), after the window was exposed, resized or moved to another
// display, after the logical size changed, and while repeats are not skipped
// at all (SetRepeatedFramesSkipped, for the calibration).
#pragma once

#include <cstdint>  // Required for: int64_t

namespace platform::gl {

// The next present draws and shows its frame, whatever it holds.
void ForceFullFrame();
// Called when a command reaches GL: the back buffer no longer holds what was shown.
void NoteBackBufferWritten();
// Whether a command reached GL since the last frame was shown.
bool BackBufferWritten();
// Whether repeats are skipped at all; a frame that starts while they are
// not is drawn as it goes.
bool SkippingRepeats();
// The frame so far matches the start of the last presented one (so an early
// flush may hold it back).
bool FrameRepeatsSoFar();
// Ends the frame at present: true when it was handed to GL and must be
// swapped in, false when it repeats the frame on the screen.
bool FinishFrame();
void ForgetPresentedFrame();  // the context goes: nothing on it can be compared

// Frames ended at present since the program started, for tests and benchmarks.
struct FrameCounts {
  int64_t shown = 0;     // drawn and swapped in
  int64_t repeated = 0;  // recognised as a repeat: neither drawn nor swapped
};
FrameCounts CountedFrames();

}  // namespace platform::gl
