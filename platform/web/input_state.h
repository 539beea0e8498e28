// input_state.h - the browser backend's input: an event queue, the live state
// it folds into, and the snapshot the program reads.
//
// The page's event handlers only append to the queue (they run between the
// page's frame callbacks). Poll, which PollInput calls once a frame,
// folds the queue into the live state in order and takes the snapshot; every
// query is a read of the snapshot. Plain data and functions, so the host's
// unit tests drive it without a browser.
//
// The rule is platform.h's: at a poll a key or button reads down when it is
// held then or went down since the previous poll; hit counts add up until
// read; typed characters join the end of the queue in the order they came.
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

// What the events have made of the devices so far; the program never reads it.
struct LiveInput {
  std::array<bool, kKeyCount> keyHeld{};
  std::array<bool, kKeyCount> keyPressed{};  // went down since the last poll
  std::array<int, kKeyCount> keyHits{};      // counted since the last poll
  std::array<bool, kButtonCount> buttonHeld{};
  std::array<bool, kButtonCount> buttonPressed{};
  std::array<int, kButtonCount> buttonHits{};
  float pointerX = 0, pointerY = 0;  // canvas pixels
  std::deque<int> typed;             // typed since the last poll
};

// What the program reads, as it stood at the last poll.
struct InputSnapshot {
  std::array<bool, kKeyCount> keyDown{};
  std::array<int, kKeyCount> keyHits{};  // not yet read
  std::array<bool, kButtonCount> buttonDown{};
  std::array<int, kButtonCount> buttonHits{};
  float pointerX = 0, pointerY = 0;  // canvas pixels
  std::deque<int> typed;             // not yet taken
};

struct InputState {
  LiveInput live;
  InputSnapshot seen;
};

void Fold(InputState& state, std::vector<InputEvent>& queue);  // into live; empties the queue
void Poll(InputState& state, std::vector<InputEvent>& queue);  // Fold, then take the snapshot
// Both fold the queue first, so what it holds is forgotten too.
void ForgetHits(InputState& state, std::vector<InputEvent>& queue);  // counts not yet read
void Forget(InputState& state, std::vector<InputEvent>& queue);      // FlushInput; not the pointer

bool KeyHeld(const InputSnapshot& snapshot, int code);
bool ButtonHeld(const InputSnapshot& snapshot, int button);

}  // namespace platform::web
