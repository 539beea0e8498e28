// input.cpp - the headless backend's scripted input.
//
// A test schedules events for a presented frame (AtFrame) or a clock reading
// (AtTime); they arrive, in the order they were scheduled, as soon as their
// moment has come and anything looks (a poll, a clock read or sleep, any
// input query), and ApplyNow delivers one at once. Like the real backend's
// events they are only gathered; the program sees them at the next
// PollInput, which the frame runner calls at the start of every frame (and
// a test calls where it stands in for one). The snapshot is taken by the
// same rule as on the desktop (platform/common/input_snapshot.h); the pads'
// axes, hats and button masks are read as they stood at the poll, and a
// button outside a pad's mask never reads down.
#include "platform/common/input_snapshot.h"  // Required for: the snapshot rule
#include "platform/headless/headless.h"
#include "platform/headless/headless_internal.h"

#include <algorithm>  // Required for: std::clamp
#include <cstdint>    // Required for: uint32_t (a pad's buttons)
#include <map>        // Required for: events ordered by frame or time
#include <utility>    // Required for: std::move
#include <vector>     // Required for: the pads

namespace platform {

namespace {

input::Gathered gathered;
input::Snapshot seen;
bool terminationRequested = false;                  // a note from the system, not input
std::vector<headless::FakeJoystick> joysticks;      // live
std::vector<headless::FakeJoystick> seenJoysticks;  // at the last poll
// multimap keeps events of the same moment in the order they were added.
std::multimap<int64_t, headless::InputEvent> frameEvents;
std::multimap<int64_t, headless::InputEvent> timeEvents;

headless::FakeJoystick* LivePad(int port) {
  if (port < 0 || size_t(port) >= joysticks.size()) return nullptr;
  return &joysticks[size_t(port)];
}

const headless::FakeJoystick* SeenPad(int port) {
  if (port < 0 || size_t(port) >= seenJoysticks.size()) return nullptr;
  return &seenJoysticks[size_t(port)];
}

void Apply(const headless::InputEvent& event) {
  using Kind = headless::InputEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
      input::PressKey(gathered, event.code);
      // As on the real backend, the line-editing keys also queue their code.
      if (event.code == kKeyBackspace || event.code == kKeyReturn)
        input::Type(gathered, event.code);
      break;
    case Kind::KeyUp:
      input::ReleaseKey(gathered, event.code);
      break;
    case Kind::MouseDown:
      input::PressButton(gathered, event.code);
      break;
    case Kind::MouseUp:
      input::ReleaseButton(gathered, event.code);
      break;
    case Kind::PointerTo:
      input::MovePointer(gathered, event.x, event.y);
      break;
    case Kind::Type:
      for (char c : event.text) input::Type(gathered, static_cast<unsigned char>(c));
      break;
    case Kind::CloseRequest:
      input::RequestClose(gathered);
      break;
    case Kind::PauseRequest:
      input::RequestPause(gathered);
      break;
    case Kind::Terminate:
      terminationRequested = true;
      break;
    case Kind::LoseDisplay:
      headless::LoseDisplay();
      break;
    case Kind::JoyButtonDown:
    case Kind::JoyButtonUp:
      if (headless::FakeJoystick* pad = LivePad(event.port)) {
        if (event.code < 0 || event.code >= input::kPadButtonCount) break;
        const uint32_t bit = 1u << event.code;
        const bool down = event.kind == Kind::JoyButtonDown;
        pad->buttons = down ? pad->buttons | bit : pad->buttons & ~bit;
        if (down) input::PressPadButton(gathered, event.port, event.code);
      }
      break;
    case Kind::JoyAxis:
      if (headless::FakeJoystick* pad = LivePad(event.port)) {
        pad->axes[int(event.axis)] = std::clamp(event.value, -1.0f, 1.0f);
      }
      break;
    case Kind::JoyHat:
      if (headless::FakeJoystick* pad = LivePad(event.port)) pad->hat = event.value;
      break;
  }
}

void ApplyDue(std::multimap<int64_t, headless::InputEvent>& events, int64_t now) {
  while (!events.empty() && events.begin()->first <= now) {
    headless::InputEvent event = std::move(events.begin()->second);
    events.erase(events.begin());
    Apply(event);
  }
}

}  // namespace

// --- platform.h -------------------------------------------------------------

void PollInput() {
  headless::ApplyDueInput();
  seenJoysticks = joysticks;
  std::vector<uint32_t> held;
  for (const headless::FakeJoystick& pad : joysticks) held.push_back(pad.buttons);
  input::TakeSnapshot(gathered, seen, held);
}

bool KeyDown(int code) { return input::KeyDown(seen, code); }
int KeyHits(int code) { return input::TakeKeyHits(seen, code); }
bool MouseDown(int button) { return input::ButtonDown(seen, button); }
int MouseHits(int button) { return input::TakeButtonHits(seen, button); }

void ForgetHits() {
  headless::ApplyDueInput();
  input::ForgetHits(gathered, seen);
}

float PointerX() { return seen.pointerX; }
float PointerY() { return seen.pointerY; }

void MovePointer(int x, int y) {
  input::MovePointer(gathered, float(x), float(y));
  seen.pointerX = float(x);
  seen.pointerY = float(y);
}

int NextTypedChar() { return input::TakeTypedChar(seen); }

void FlushInput() {
  headless::ApplyDueInput();
  input::Flush(gathered, seen);
}

bool CloseRequested() { return seen.closeRequested || TerminationRequested(); }

bool TakePauseRequest() { return input::TakePauseRequest(seen); }

// A note from the system, not input: it is read as it stands.
bool TerminationRequested() {
  headless::ApplyDueInput();
  return terminationRequested || DisplayLost();
}

int JoystickCount() { return int(seenJoysticks.size()); }

std::string JoystickName(int port) {
  const headless::FakeJoystick* pad = SeenPad(port);
  return pad ? pad->name : std::string();
}

uint32_t JoystickButtonMask(int port) {
  const headless::FakeJoystick* pad = SeenPad(port);
  return pad ? pad->buttonMask : 0;
}

bool JoystickButtonDown(int port, int button) {
  const headless::FakeJoystick* pad = SeenPad(port);
  // Like the real backend: a button the device does not have is never down.
  return pad && button >= 0 && button < input::kPadButtonCount &&
         (pad->buttonMask >> button & 1u) && input::PadButtonDown(seen, port, button);
}

float JoystickAxis(int port, Axis axis) {
  const headless::FakeJoystick* pad = SeenPad(port);
  int index = int(axis);
  return pad && index >= 0 && index < 6 ? pad->axes[index] : 0.0f;
}

float JoystickHat(int port) {
  const headless::FakeJoystick* pad = SeenPad(port);
  return pad ? pad->hat : -1.0f;
}

// --- headless.h -------------------------------------------------------------

namespace headless {

void AtFrame(int64_t frame, const InputEvent& event) { frameEvents.emplace(frame, event); }
void AtTime(int64_t ms, const InputEvent& event) { timeEvents.emplace(ms, event); }
void ApplyNow(const InputEvent& event) { Apply(event); }

InputEvent KeyPress(int code) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyDown;
  event.code = code;
  return event;
}

InputEvent KeyRelease(int code) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyUp;
  event.code = code;
  return event;
}

InputEvent Typed(const std::string& text) {
  InputEvent event;
  event.kind = InputEvent::Kind::Type;
  event.text = text;
  return event;
}

void SetJoysticks(const std::vector<FakeJoystick>& pads) {
  // Plugging pads in is set-up, not input: they read as given at once.
  joysticks = pads;
  seenJoysticks = pads;
  gathered.padPressed.assign(pads.size(), 0u);
  seen.padButtons.clear();
  for (const FakeJoystick& pad : pads) seen.padButtons.push_back(pad.buttons);
}

void ApplyDueInput() {
  ApplyDue(frameEvents, CurrentFrame());
  ApplyDue(timeEvents, ClockNow());
}

void ResetInput() {
  gathered = input::Gathered{};
  seen = input::Snapshot{};
  terminationRequested = false;
  joysticks.clear();
  seenJoysticks.clear();
  frameEvents.clear();
  timeEvents.clear();
}

}  // namespace headless

}  // namespace platform
