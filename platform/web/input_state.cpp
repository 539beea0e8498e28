// input_state.cpp - folding browser input events into the snapshot.
//
// Depends on: nothing.
#include "platform/web/input_state.h"

#include <cstddef>  // Required for: size_t
#include <utility>  // Required for: std::exchange

namespace platform::web {
namespace {

bool ValidKey(int code) { return code > 0 && code < kKeyCount; }
bool ValidButton(int button) { return button > 0 && button < kButtonCount; }

void Apply(InputSnapshot& s, const InputEvent& e) {
  switch (e.kind) {
    case EventKind::KeyDown:
      if (!ValidKey(e.code)) break;
      s.keyHeld[size_t(e.code)] = true;
      if (!e.repeat) {
        ++s.keyHits[size_t(e.code)];
        s.keyPressed[size_t(e.code)] = true;
      }
      break;
    case EventKind::KeyUp:
      if (ValidKey(e.code)) s.keyHeld[size_t(e.code)] = false;
      break;
    case EventKind::Typed:
      if (e.code > 0) s.typed.push_back(e.code);
      break;
    case EventKind::PointerMove:
      s.pointerX = e.x;
      s.pointerY = e.y;
      break;
    case EventKind::ButtonDown:
    case EventKind::ButtonUp: {
      s.pointerX = e.x;
      s.pointerY = e.y;
      if (!ValidButton(e.code)) break;
      const bool down = e.kind == EventKind::ButtonDown;
      s.buttonHeld[size_t(e.code)] = down;
      if (down) {
        ++s.buttonHits[size_t(e.code)];
        s.buttonPressed[size_t(e.code)] = true;
      }
      break;
    }
    case EventKind::FocusLost:
      // Keys released while the tab is in the background never report their
      // release; forget them rather than leave them stuck down.
      s.keyHeld.fill(false);
      s.buttonHeld.fill(false);
      break;
  }
}

}  // namespace

void Fold(InputSnapshot& snapshot, std::vector<InputEvent>& queue) {
  for (const InputEvent& event : queue) Apply(snapshot, event);
  queue.clear();
}

void BeginFrame(InputSnapshot& snapshot) {
  snapshot.keyLatched = std::exchange(snapshot.keyPressed, {});
  snapshot.buttonLatched = std::exchange(snapshot.buttonPressed, {});
}

void Forget(InputSnapshot& snapshot) {
  const float x = snapshot.pointerX, y = snapshot.pointerY;
  snapshot = InputSnapshot{};
  snapshot.pointerX = x;
  snapshot.pointerY = y;
}

bool KeyHeld(const InputSnapshot& snapshot, int code) {
  return ValidKey(code) && (snapshot.keyHeld[size_t(code)] || snapshot.keyLatched[size_t(code)]);
}

bool ButtonHeld(const InputSnapshot& snapshot, int button) {
  return ValidButton(button) &&
         (snapshot.buttonHeld[size_t(button)] || snapshot.buttonLatched[size_t(button)]);
}

}  // namespace platform::web
