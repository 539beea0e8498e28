// input_state.cpp - the page's input events handed to the shared snapshot
// rule, in the order they came.
//
// Depends on: platform/common/input_snapshot.h.
#include "platform/web/input_state.h"

namespace platform::web {
namespace {

void Apply(input::Gathered& live, const InputEvent& e) {
  switch (e.kind) {
    case EventKind::KeyDown:
      input::PressKey(live, e.code, e.repeat);
      break;
    case EventKind::KeyUp:
      input::ReleaseKey(live, e.code);
      break;
    case EventKind::Typed:
      input::Type(live, e.code);
      break;
    case EventKind::PointerMove:
      input::MovePointer(live, e.x, e.y);
      break;
    case EventKind::ButtonDown:
    case EventKind::ButtonUp:
      input::MovePointer(live, e.x, e.y);
      if (e.kind == EventKind::ButtonDown) {
        input::PressButton(live, e.code);
      } else {
        input::ReleaseButton(live, e.code);
      }
      break;
    case EventKind::FocusLost:
      // Keys released while the tab is in the background never report their
      // release; forget them rather than leave them stuck down.
      input::ReleaseAll(live);
      break;
    case EventKind::PauseRequest:
      input::RequestPause(live);
      break;
  }
}

}  // namespace

void Fold(InputState& state, std::vector<InputEvent>& queue) {
  for (const InputEvent& event : queue) Apply(state.live, event);
  queue.clear();
}

void Poll(InputState& state, std::vector<InputEvent>& queue,
          const std::vector<uint32_t>& padsHeld) {
  Fold(state, queue);
  input::TakeSnapshot(state.live, state.seen, padsHeld);
}

void ForgetHits(InputState& state, std::vector<InputEvent>& queue) {
  Fold(state, queue);
  input::ForgetHits(state.live, state.seen);
}

void Forget(InputState& state, std::vector<InputEvent>& queue) {
  Fold(state, queue);
  input::Flush(state.live, state.seen);
}

bool KeyHeld(const InputSnapshot& snapshot, int code) { return input::KeyDown(snapshot, code); }

bool ButtonHeld(const InputSnapshot& snapshot, int button) {
  return input::ButtonDown(snapshot, button);
}

}  // namespace platform::web
