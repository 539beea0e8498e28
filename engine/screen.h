// screen.h - a screen: a small state and a one-frame step.
//
// The program has one loop (the frame runner, shell/runner.h). Each frame it
// polls the input once, steps the screen on top of a stack of screens by
// one frame, runs the frame services and presents. Nothing else loops: a
// screen that waits (for a key to be let go, for a time to pass) lets
// frames pass until its wait is over, and a screen that needs another (play
// needs the pause menu, the name entry after the game) opens it on top of
// itself and gets its result back, as a value, when it closes.
//
// What a step returns tells the runner how the frame ends:
//   Drawn    the screen drew a frame: the frame services add theirs (the
//            settings overlay, F11, Escape's pause menu during a game, F12,
//            the pointer, the message log), the frame is paced and shown.
//   Held     nothing was drawn for the runner to show, the picture on screen
//            stays (or the screen presented a picture of its own): the frame
//            is only paced, and the services wait, their keys still counted.
// Either may also open a screen on top, which steps from the next frame on,
// or close this one with a result for the screen below (Resume).
#pragma once

#include <memory>   // Required for: the opened screen's owner
#include <utility>  // Required for: std::move

#include "platform/platform.h"  // Required for: TouchControls

namespace crownlift {

class Screen;

// Whether the frame services draw over the frame and the runner presents it.
enum class FrameShown { kDrawn, kHeld };

// What one frame of a screen asks of the runner.
struct ScreenStep {
  FrameShown shown = FrameShown::kDrawn;
  bool pointer = false;          // Drawn frames: the pointer is drawn over everything
  std::unique_ptr<Screen> open;  // a screen to open on top, after this frame
  bool close = false;            // this screen closes after this frame...
  int result = 0;                // ...handing this to the screen below

  static ScreenStep Drawn(bool pointer) {
    ScreenStep step;
    step.pointer = pointer;
    return step;
  }
  static ScreenStep Held() {
    ScreenStep step;
    step.shown = FrameShown::kHeld;
    return step;
  }
  ScreenStep&& Opening(std::unique_ptr<Screen> screen) && {
    open = std::move(screen);
    return std::move(*this);
  }
  ScreenStep&& Closing(int value) && {
    close = true;
    result = value;
    return std::move(*this);
  }
};

inline constexpr bool kPointerHidden = false, kPointerShown = true;

// Whatever ends the program from inside a frame (the farewell's last press,
// a missing image or folder, a refused second copy) throws this; the frame
// runner takes it, its loop stops, and the program's main returns status.
// Not a std::exception: nothing that handles errors may swallow it.
struct ProgramEnd {
  int status = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  // One frame: moves the screen's state on by a frame and draws it.
  virtual ScreenStep Step() = 0;
  // A screen this one opened has closed with result.
  virtual void Resume(int result) { (void)result; }
  // Whether Escape (or the host's pause request: a hidden browser tab) may
  // open the pause menu over this screen now: a game while it plays, a
  // replay while it runs; never a menu, a prompt or a banner.
  virtual bool MayPause() const { return false; }
  // The pause menu opens over this screen: silence what plays by itself.
  virtual void Pause() {}
  // The system is ending the program (logging out, kill, Ctrl+C) while this
  // screen is open, before the files are saved: keep what would be lost.
  virtual void Terminate() {}
  // The touch buttons this screen needs while it is on top.
  virtual platform::TouchControls Touch() const { return platform::TouchControls::kMenu; }
};

}  // namespace crownlift
