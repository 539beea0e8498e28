// input.cpp - the headless backend's scripted input.
//
// A test schedules events for a presented frame (AtFrame) or a clock reading
// (AtTime); they arrive, in the order they were scheduled, as soon as their
// moment has come and anything looks (a poll, a clock read or sleep, any
// input query), and ApplyNow delivers one at once. Like the real backend's
// events they change only the live state; the program sees them at the next
// PollInput, which takes the snapshot every query reads until the following
// one: a key reads down when it was held at the poll or went down since the
// previous poll; hit counts and typed characters gathered since then join
// those not yet read; the pointer, the joysticks and the close request are
// read as they stood at the poll (buttons outside a pad's mask never read
// down, and a pad button pressed since the previous poll reads down too).
#include "platform/headless/headless.h"
#include "platform/headless/headless_internal.h"

#include <algorithm>  // Required for: std::clamp
#include <array>      // Required for: key and button tables
#include <deque>      // Required for: the typed-character queue
#include <map>        // Required for: events ordered by frame or time
#include <utility>    // Required for: std::exchange (read a count and reset it)

namespace platform {

namespace {

constexpr int kKeys = 256;
constexpr int kButtons = 4;  // 1 left, 2 right, 3 middle

// What the events have built so far.
struct LiveInput {
  std::array<bool, kKeys> keys{};
  std::array<bool, kKeys> keyPressed{};  // went down since the last poll
  std::array<int, kKeys> keyHits{};      // presses since the last poll
  std::array<bool, kButtons> buttons{};
  std::array<bool, kButtons> buttonPressed{};
  std::array<int, kButtons> buttonHits{};
  float pointerX = 0, pointerY = 0;
  std::deque<int> typed;
  bool closeRequested = false;
  bool terminationRequested = false;
};

// What the program reads: the state at the last poll.
struct InputSnapshot {
  std::array<bool, kKeys> keyDown{};
  std::array<int, kKeys> keyHits{};  // not yet read
  std::array<bool, kButtons> buttonDown{};
  std::array<int, kButtons> buttonHits{};
  float pointerX = 0, pointerY = 0;
  std::deque<int> typed;  // not yet taken
  bool closeRequested = false;
  bool terminationRequested = false;
};

LiveInput live;
InputSnapshot seen;
std::vector<headless::FakeJoystick> joysticks;      // live
std::vector<uint32_t> joyPressed;                   // pad buttons pressed since the last poll
std::vector<headless::FakeJoystick> seenJoysticks;  // at the last poll
// multimap keeps events of the same moment in the order they were added.
std::multimap<int64_t, headless::InputEvent> frameEvents;
std::multimap<int64_t, headless::InputEvent> timeEvents;

bool ValidKey(int code) { return code >= 1 && code <= 255; }
bool ValidButton(int button) { return button >= 1 && button <= 3; }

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
      if (ValidKey(event.code)) {
        live.keys[size_t(event.code)] = true;
        live.keyPressed[size_t(event.code)] = true;
        ++live.keyHits[size_t(event.code)];
      }
      // As on the real backend, the line-editing keys also queue their code.
      if (event.code == kKeyBackspace || event.code == kKeyReturn) live.typed.push_back(event.code);
      break;
    case Kind::KeyUp:
      if (ValidKey(event.code)) live.keys[size_t(event.code)] = false;
      break;
    case Kind::MouseDown:
      if (ValidButton(event.code)) {
        live.buttons[size_t(event.code)] = true;
        live.buttonPressed[size_t(event.code)] = true;
        ++live.buttonHits[size_t(event.code)];
      }
      break;
    case Kind::MouseUp:
      if (ValidButton(event.code)) live.buttons[size_t(event.code)] = false;
      break;
    case Kind::PointerTo:
      live.pointerX = event.x;
      live.pointerY = event.y;
      break;
    case Kind::Type:
      for (char c : event.text) live.typed.push_back(static_cast<unsigned char>(c));
      break;
    case Kind::CloseRequest:
      live.closeRequested = true;
      break;
    case Kind::Terminate:
      live.terminationRequested = true;
      break;
    case Kind::JoyButtonDown:
    case Kind::JoyButtonUp:
      if (headless::FakeJoystick* pad = LivePad(event.port)) {
        if (event.code < 0 || event.code >= 32) break;
        uint32_t bit = 1u << event.code;
        const bool down = event.kind == Kind::JoyButtonDown;
        pad->buttons = down ? pad->buttons | bit : pad->buttons & ~bit;
        if (down) joyPressed[size_t(event.port)] |= bit;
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
  for (size_t k = 0; k < kKeys; ++k) {
    seen.keyDown[k] = live.keys[k] || live.keyPressed[k];
    seen.keyHits[k] += live.keyHits[k];
  }
  for (size_t b = 0; b < kButtons; ++b) {
    seen.buttonDown[b] = live.buttons[b] || live.buttonPressed[b];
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
  seen.closeRequested = live.closeRequested;
  seen.terminationRequested = live.terminationRequested;
  seenJoysticks = joysticks;
  for (size_t p = 0; p < seenJoysticks.size(); ++p) {
    seenJoysticks[p].buttons |= joyPressed[p];
    joyPressed[p] = 0;
  }
}

bool KeyDown(int code) { return ValidKey(code) && seen.keyDown[size_t(code)]; }

int KeyHits(int code) {
  if (!ValidKey(code)) return 0;
  return std::exchange(seen.keyHits[size_t(code)], 0);
}

bool MouseDown(int button) { return ValidButton(button) && seen.buttonDown[size_t(button)]; }

int MouseHits(int button) {
  if (!ValidButton(button)) return 0;
  return std::exchange(seen.buttonHits[size_t(button)], 0);
}

void ForgetHits() {
  headless::ApplyDueInput();
  seen.keyHits.fill(0);
  seen.buttonHits.fill(0);
  live.keyHits.fill(0);
  live.buttonHits.fill(0);
}

float PointerX() { return seen.pointerX; }
float PointerY() { return seen.pointerY; }

void MovePointer(int x, int y) {
  live.pointerX = seen.pointerX = float(x);
  live.pointerY = seen.pointerY = float(y);
}

int NextTypedChar() {
  if (seen.typed.empty()) return 0;
  int code = seen.typed.front();
  seen.typed.pop_front();
  return code;
}

void FlushInput() {
  headless::ApplyDueInput();
  // A close request is not input to forget, and the pointer stays where it is.
  const bool closeRequested = live.closeRequested;
  const bool terminationRequested = live.terminationRequested;
  const float x = live.pointerX, y = live.pointerY;
  live = LiveInput{};
  live.closeRequested = closeRequested;
  live.terminationRequested = terminationRequested;
  live.pointerX = x;
  live.pointerY = y;
  const bool closeSeen = seen.closeRequested;
  const bool terminationSeen = seen.terminationRequested;
  const float sx = seen.pointerX, sy = seen.pointerY;
  seen = InputSnapshot{};
  seen.closeRequested = closeSeen;
  seen.terminationRequested = terminationSeen;
  seen.pointerX = sx;
  seen.pointerY = sy;
  std::fill(joyPressed.begin(), joyPressed.end(), 0u);
}

bool CloseRequested() { return seen.closeRequested || seen.terminationRequested; }

// A note from the system, not input: it is read as it stands.
bool TerminationRequested() {
  headless::ApplyDueInput();
  return live.terminationRequested;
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
  return pad && button >= 0 && button < 32 && (pad->buttons & pad->buttonMask) >> button & 1u;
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
  joyPressed.assign(pads.size(), 0u);
}

void ApplyDueInput() {
  ApplyDue(frameEvents, CurrentFrame());
  ApplyDue(timeEvents, ClockNow());
}

void ResetInput() {
  live = LiveInput{};
  seen = InputSnapshot{};
  joysticks.clear();
  seenJoysticks.clear();
  joyPressed.clear();
  frameEvents.clear();
  timeEvents.clear();
}

}  // namespace headless

}  // namespace platform
