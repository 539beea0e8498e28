// headless_internal.h - the seam between the headless backend's halves.
//
// headless/system.cpp, input.cpp, audio.cpp and display.cpp own the clock,
// the input script, the audio drivers and the display record (including
// Present); headless/draw.cpp records draw calls. Present calls into the
// recorder so each frame's draws are stamped and counted; Reset() in
// system.cpp calls each part's own reset.
#pragma once

#include <cstdint>  // Required for: int64_t

namespace platform::headless {

// draw.cpp
void RecordPresent(
    int64_t frameIndex);     // appends a Present record; next draws belong to frameIndex + 1
int64_t TakePendingQuads();  // images, rects, ovals, lines and glyph quads drawn since the last
                             // call or ClearBackBuffer (which drops them unrasterised)
void ResetDraws();           // part of Reset()
void LogicalSize(int& width, int& height);  // current logical size, for recorders that need it
// Whether the frame in progress repeats the frame last shown (whole) or so
// far matches its start; never when repeats are not skipped, the frame did
// not begin with a clear, or drawing was handed on since the last show.
bool FrameRepeats(bool whole);
void NoteHandedOn();        // the frame's drawing went to the (simulated) rasteriser
void EndFrame(bool shown);  // at present: shown, or skipped as a repeat
void ForceFullFrame();      // the next frame is shown whatever it holds

// display.cpp
int64_t CurrentFrame();  // presented frames so far
void ResetDisplay();     // part of Reset()
void LoseDisplay();      // the display closes for good (DisplayLost)

// system.cpp
int64_t ClockNow();  // the simulated clock, without counting as a read of it

// input.cpp
void ApplyDueInput();  // applies scripted events whose frame or time has come
void ResetInput();     // part of Reset()

// audio.cpp
void ResetAudio();  // part of Reset()

}  // namespace platform::headless
