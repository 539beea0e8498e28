// input_state.h - the browser backend's input: the page's event queue, and
// the poll that folds it into the shared snapshot rule.
//
// The page's event handlers only append to the queue (they run between the
// page's frame callbacks). Poll, the work of PollInput, folds the queue in
// order into what has gathered since the last poll and takes the snapshot by
// the rule every backend shares (platform/common/input_snapshot.h); every
// query is a read of the snapshot. Plain data and functions, so the host's
// unit tests drive it without a browser.
#pragma once

#include <cstdint>  // Required for: uint32_t (a pad's buttons)
#include <vector>   // Required for: the queue, the pads' buttons

#include "platform/common/input_snapshot.h"  // Required for: Gathered, Snapshot

namespace platform::web {

enum class EventKind {
  KeyDown,
  KeyUp,
  Typed,
  PointerMove,
  ButtonDown,
  ButtonUp,
  FocusLost,
  PauseRequest,  // the page was hidden, or lost the focus for good
};

struct InputEvent {
  EventKind kind = EventKind::KeyDown;
  int code = 0;         // engine key code, mouse button 1..3, or typed code point
  bool repeat = false;  // a key's auto-repeat
  float x = 0, y = 0;   // pointer, canvas pixels
};

inline constexpr int kKeyCount = input::kKeyCount;
inline constexpr int kButtonCount = input::kButtonCount;

using InputSnapshot = input::Snapshot;  // the pointer in canvas pixels

struct InputState {
  input::Gathered live;  // what the events have made of the devices; never read by the program
  InputSnapshot seen;    // what the program reads, as it stood at the last poll
};

void Fold(InputState& state, std::vector<InputEvent>& queue);  // into live; empties the queue
// Fold, then take the snapshot. The Gamepad API reports no presses, only the
// pads as they stand: padsHeld is each port's buttons sampled now.
void Poll(InputState& state, std::vector<InputEvent>& queue,
          const std::vector<uint32_t>& padsHeld = {});
// Both fold the queue first, so what it holds is forgotten too.
void ForgetHits(InputState& state, std::vector<InputEvent>& queue);  // counts not yet read
void Forget(InputState& state, std::vector<InputEvent>& queue);      // FlushInput; not the pointer

bool KeyHeld(const InputSnapshot& snapshot, int code);
bool ButtonHeld(const InputSnapshot& snapshot, int button);

}  // namespace platform::web
