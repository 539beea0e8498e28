// input_state.cpp - folding browser input events into the live state, and
// the snapshot taken from it once a frame.
//
// Depends on: nothing.
#include "platform/web/input_state.h"

#include <cstddef>  // Required for: size_t

namespace platform::web {
namespace {

bool ValidKey(int code) { return code > 0 && code < kKeyCount; }
bool ValidButton(int button) { return button > 0 && button < kButtonCount; }

void Apply(LiveInput& s, const InputEvent& e) {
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

void Fold(InputState& state, std::vector<InputEvent>& queue) {
  for (const InputEvent& event : queue) Apply(state.live, event);
  queue.clear();
}

void Poll(InputState& state, std::vector<InputEvent>& queue) {
  Fold(state, queue);
  LiveInput& live = state.live;
  InputSnapshot& seen = state.seen;
  for (size_t k = 0; k < size_t(kKeyCount); ++k) {
    seen.keyDown[k] = live.keyHeld[k] || live.keyPressed[k];
    seen.keyHits[k] += live.keyHits[k];
  }
  for (size_t b = 0; b < size_t(kButtonCount); ++b) {
    seen.buttonDown[b] = live.buttonHeld[b] || live.buttonPressed[b];
    seen.buttonHits[b] += live.buttonHits[b];
  }
  live.keyPressed.fill(false);
  live.keyHits.fill(0);
  live.buttonPressed.fill(false);
  live.buttonHits.fill(0);
  seen.pointerX = live.pointerX;
  seen.pointerY = live.pointerY;
  seen.typed.insert(seen.typed.end(), live.typed.begin(), live.typed.end());
  live.typed.clear();
}

void ForgetHits(InputState& state, std::vector<InputEvent>& queue) {
  Fold(state, queue);
  state.live.keyHits.fill(0);
  state.live.buttonHits.fill(0);
  state.seen.keyHits.fill(0);
  state.seen.buttonHits.fill(0);
}

void Forget(InputState& state, std::vector<InputEvent>& queue) {
  Fold(state, queue);
  const float x = state.live.pointerX, y = state.live.pointerY;
  const float sx = state.seen.pointerX, sy = state.seen.pointerY;
  state = InputState{};
  state.live.pointerX = x;
  state.live.pointerY = y;
  state.seen.pointerX = sx;
  state.seen.pointerY = sy;
}

bool KeyHeld(const InputSnapshot& snapshot, int code) {
  return ValidKey(code) && snapshot.keyDown[size_t(code)];
}

bool ButtonHeld(const InputSnapshot& snapshot, int button) {
  return ValidButton(button) && snapshot.buttonDown[size_t(button)];
}

}  // namespace platform::web
