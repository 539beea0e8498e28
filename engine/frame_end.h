// frame_end.h - the service that ends every frame of every screen.
//
// There is no central main loop: each screen clears, draws and then calls
// FrameEnd once. FrameEnd handles the global keys (Tab settings, F11
// screenshot, Esc pause during a game, F12 debug overlay), draws the overlays,
// the pointer and the message log, samples the pointer, paces to 60 frames
// per second (with the frame's drawing already handed to the rasteriser, so
// the pixels are filled while it waits), presents, keeps the frame-rate average, and takes the
// window's close request. It also owns the on-screen message log.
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
extern int MouseX, MouseY;       // pointer in logical coordinates, sampled once per frame
extern int PrevMouseX, PrevMouseY;
extern int MouseHitLeft, MouseHitRight;
extern std::list<ment> MessageLog;  // oldest first
// Whether a frame that slow-system mode does not present is still handed to
// the rasteriser. The performance calibration sets it while it measures, so
// its dropped frames cost their drawing as presented ones do; otherwise a
// dropped frame, which nobody sees, is cleared away unrasterised.
extern bool RasteriseDroppedFrames;

// What the frame end calls in the layers above the engine, which register it
// (the shell does, before the first frame: InstallFrameEndHooks). The frame
// end calls each at its fixed place in the frame; an empty hook is skipped.
struct FrameEndHooks {
  void (*saveSettings)() = nullptr;  // on Tab, once SettingsOpen has flipped: the setup file
  void (*retrySaves)() = nullptr;    // on Tab, after saveSettings: saves still failing
  void (*drawOverlay)() = nullptr;   // every frame, after F11 and Esc: the settings overlay
  void (*closeProgram)() = nullptr;  // on Alt+F4 or the close request; does not return
};
extern FrameEndHooks FrameHooks;  // kept by ResetFrameServices

// Every value above back to its start, LastFrameTime to now and the message
// log empty: start-up and test fixtures.
void ResetFrameServices();

void AddMessage(const std::string& text, int c);

// The pause menu's results, which FrameEnd returns in the frame it ran in.
inline constexpr int kPauseContinue = 1;
inline constexpr int kPauseQuit = 99;

inline constexpr int kPointerHidden = 0, kPointerShown = 1;  // FrameEnd's showPointer
// Ends the frame. showPointer 1 draws the pointer. Returns 0, or the pause
// menu's result (kPauseContinue or kPauseQuit) in the frame in which it ran.
// Does not return when the window is being closed.
int FrameEnd(int showPointer);

// The message log's drawing step, also used by tests: ticks, draws and
// retires the entries.
void DrawMessageLog();

// Polls input without drawing until `held` reads false, for a screen that
// must not hand on the press that ended it. It polls before it first looks:
// a press that went down and up since the last poll (on a frame slow-system
// mode did not present, say) is latched only by the next poll, so without it
// the press would be waited out here as released and then read as held by
// the next screen, starting a game nobody asked for.
void WaitForRelease(bool (*held)());

}  // namespace crownlift
