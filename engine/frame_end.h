// frame_end.h - the frame services: what every frame of every screen shares.
//
// The frame runner (shell/runner.h) owns the frame and calls these pieces in
// a fixed order around the screen's step: the input poll and the pointer's
// sample first, then, after the screen drew, the global keys (Tab settings,
// F11 screenshot, Esc pause during a game, F12 debug overlay), the pointer,
// the pacing to 60 frames per second (with the frame's drawing already
// handed to the rasteriser, so the pixels are filled while it waits; in the
// browser the page's frame callback paces instead), the message log, the
// present and the frame-rate average. It also owns the on-screen message log.
#pragma once

#include <list>    // Required for: MessageLog (entries leave while it is walked)
#include <string>  // Required for: message texts

namespace crownlift {

// One message-log entry.
struct ment {
  int tick = 0;     // frames shown so far
  std::string txt;  // the message
  int c = 0;        // colour code given by the caller (all entries draw alike)
};

extern int FrameParity;          // flips at the end of every frame
extern int LastFrameTime;        // Millisecs at the end of the previous frame
extern int FrameMillis;          // time between the last two frame ends
extern int FpsAverage;           // running frames-per-second average
extern int DebugOverlay;         // performance overlay on/off
extern int SettingsOpen;         // settings overlay shown
extern int LastCollectionBytes;  // bytes the last memory collection freed
extern int MouseX, MouseY;       // pointer in logical coordinates, sampled after the frame's poll
extern int PrevMouseX, PrevMouseY;
extern int MouseHitLeft, MouseHitRight;  // clicks polled for this frame (a reader may take one)
extern std::list<ment> MessageLog;       // oldest first
// Whether a frame that slow-system mode does not present is still handed to
// the rasteriser. The performance calibration sets it while it measures, so
// its dropped frames cost their drawing as presented ones do; otherwise a
// dropped frame, which nobody sees, is cleared away unrasterised.
extern bool RasteriseDroppedFrames;

// Every value above back to its start, LastFrameTime to now and the message
// log empty: start-up and test fixtures.
void ResetFrameServices();

void AddMessage(const std::string& text, int c);

// The pause menu's results, handed to the screen it opened over.
inline constexpr int kPauseContinue = 1;
inline constexpr int kPauseQuit = 99;

// ---- The frame runner's pieces (shell/runner.cpp calls them in this order) ----

// The frame's one look at the input, then the sound is fed and the pointer
// and its clicks are sampled for the frame: every reader of the frame sees
// what this poll saw.
void BeginFrame();

// Alt+F4 or the window's close request (a termination request included).
bool CloseWanted();

// Whether this frame is shown: in slow-system mode only every second one.
bool FramePresented();

// What the keys of a drawn frame ask for before the overlay is drawn.
struct FrameKeys {
  bool settingsToggled = false;  // Tab flipped SettingsOpen
  bool pauseWanted = false;      // Escape, or the host's pause request, over a pausable screen
};
// Tab, the memory collection, F11's screenshot, Escape and the host's pause
// request. On a slow system only presented frames look at F11, Escape and
// the pause request; a press made on a dropped frame waits in its hit count
// for the next one, a request in the snapshot.
// pausable: whether the screen on top may pause now (Screen::MayPause).
FrameKeys ReadFrameKeys(bool pausable);

// The rest of a drawn frame after the overlay: F12's performance overlay,
// the pointer, the pacing, the message log and the present; then the frame
// rate is kept.
void EndDrawnFrame(bool showPointer);

// A frame that drew nothing to show: only paced, the picture stays.
void EndHeldFrame();

// The message log's drawing step, also used by tests: ticks, draws and
// retires the entries.
void DrawMessageLog();

}  // namespace crownlift
