// input_state.h - the browser backend's input: an event queue folded into a
// snapshot.
//
// The page's event handlers only append to the queue (they run while the
// program yields to the browser). Fold applies queued events to the snapshot
// in order; BeginFrame, which PollEvents calls once a frame after folding,
// moves the per-frame latches; every query is a read of the snapshot. Plain
// data and functions, so the host's unit tests drive it without a browser.
//
// Held state never misses a short press: a key or button that went down since
// the last BeginFrame reads as held until the next one, even when it is up
// again (the contract of platform.h, the same as the desktop's).
#pragma once

#include <array>   // Required for: key and button tables
#include <deque>   // Required for: typed characters
#include <vector>  // Required for: the queue

namespace platform::web {

enum class EventKind { KeyDown, KeyUp, Typed, PointerMove, ButtonDown, ButtonUp, FocusLost };

struct InputEvent {
  EventKind kind = EventKind::KeyDown;
  int code = 0;         // engine key code, mouse button 1..3, or typed code point
  bool repeat = false;  // a key's auto-repeat
  float x = 0, y = 0;   // pointer, canvas pixels
};

inline constexpr int kKeyCount = 256;
inline constexpr int kButtonCount = 4;  // 1 left, 2 right, 3 middle

struct InputSnapshot {
  std::array<bool, kKeyCount> keyHeld{};
  std::array<bool, kKeyCount> keyPressed{};  // went down since the last BeginFrame
  std::array<bool, kKeyCount> keyLatched{};  // went down before the last BeginFrame
  std::array<int, kKeyCount> keyHits{};
  std::array<bool, kButtonCount> buttonHeld{};
  std::array<bool, kButtonCount> buttonPressed{};
  std::array<bool, kButtonCount> buttonLatched{};
  std::array<int, kButtonCount> buttonHits{};
  float pointerX = 0, pointerY = 0;  // canvas pixels
  std::deque<int> typed;
};

void Fold(InputSnapshot& snapshot, std::vector<InputEvent>& queue);  // empties the queue
void BeginFrame(InputSnapshot& snapshot);
void Forget(InputSnapshot& snapshot);  // FlushInput: held, hits, latches, typed; not the pointer

bool KeyHeld(const InputSnapshot& snapshot, int code);
bool ButtonHeld(const InputSnapshot& snapshot, int button);

}  // namespace platform::web
