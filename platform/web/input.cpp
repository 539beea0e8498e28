// input.cpp - keyboard, mouse, typed text and gamepads in the browser.
//
// The page's event handlers (Emscripten's HTML5 API) run only between frame
// callbacks, never inside a frame; each appends a plain event to the queue
// (input_state.h), and nothing else. PollInput, called by the frame runner
// at the start of every frame, folds the queue and takes the snapshot by the
// rule every backend shares, pads included; so does InputInit once, so the
// pads read as they stand from the start. Every query reads that snapshot
// and nothing else.
//
// Keys are listened to on the whole window, so the game hears them whatever
// element of its page has the focus; those with an engine code are kept from
// the browser (Tab, arrows, Space, PageUp/PageDown and Home/End would
// otherwise scroll or move the focus, on the host page too when the game
// plays in a frame), except with Control or Meta held, so the browser's own
// shortcuts still work, and F5, which reloads the page. F11 is the game's
// screenshot key wherever the browser hands it to the page; a browser that
// keeps it for full screen keeps it. The mouse is read on the canvas, its
// buttons released anywhere. Leaving the tab forgets held keys.
//
// Gamepads come from the Gamepad API, sampled at each poll. Ports are the pads
// the browser shows at start-up, in its order (a browser shows a pad only
// after one of its buttons was pressed on the page); a pad that goes keeps
// its port, and the same pad (by its id) takes it back when it returns.
//
// Depends on: Emscripten's HTML5 API; the shared renderer's pointer mapping.
#include <emscripten.h>        // Required for: EMSCRIPTEN_KEEPALIVE (the page's calls)
#include <emscripten/html5.h>  // Required for: key, mouse, focus and gamepad events

#include <algorithm>  // Required for: std::clamp
#include <cstdint>    // Required for: uint32_t (a pad's buttons)
#include <string>     // Required for: pad names
#include <vector>     // Required for: the queue and the ports

#include "platform/common/input_snapshot.h"  // Required for: the snapshot's reads
#include "platform/platform.h"
#include "platform/web/input_state.h"  // Required for: the queue and the snapshot
#include "platform/web/keymap.h"       // Required for: WebKeyCode, TypedCharacter
#include "platform/web/web_internal.h"

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

struct Port {
  std::string id;
  int index = -1;  // the browser's gamepad index while connected; -1 while away
};

// A pad's axes and direction pad as they stood at the last poll; its buttons
// are in the snapshot.
struct SeenPad {
  bool present = false;
  EmscriptenGamepadEvent pad{};
};

struct Backend {
  std::vector<web::InputEvent> queue;
  web::InputState input;
  std::vector<Port> ports;
  std::vector<SeenPad> pads;  // one per port
  bool installed = false;
};
Backend state;

void Push(web::EventKind kind, int code, bool repeat = false, float x = 0, float y = 0) {
  web::InputEvent event;
  event.kind = kind;
  event.code = code;
  event.repeat = repeat;
  event.x = x;
  event.y = y;
  state.queue.push_back(event);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  const int code = web::WebKeyCode(e->key, e->code);
  const bool shortcut = e->ctrlKey || e->metaKey;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    if (code) Push(web::EventKind::KeyDown, code, e->repeat);
    if (int typed = web::TypedCharacter(e->key, shortcut)) Push(web::EventKind::Typed, typed);
  } else if (code) {
    Push(web::EventKind::KeyUp, code);
  }
  // F5 reloads the page, as it does everywhere else in the browser.
  constexpr int kKeyF5 = 116;
  return code != 0 && !shortcut && code != kKeyF5;
}

int EngineButton(unsigned short domButton) {
  switch (domButton) {
    case 0:
      return 1;  // left
    case 1:
      return 3;  // middle
    case 2:
      return 2;  // right
    default:
      return 0;
  }
}

// The pointer relative to the canvas, in canvas pixels, from any mouse event.
void PointerOf(const EmscriptenMouseEvent* e, float& x, float& y) {
  web::CanvasToPixels(float(e->targetX), float(e->targetY), x, y);
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void*) {
  float x, y;
  PointerOf(e, x, y);
  Push(web::EventKind::PointerMove, 0, false, x, y);
  return true;
}

EM_BOOL OnMouseButton(int type, const EmscriptenMouseEvent* e, void*) {
  float x, y;
  PointerOf(e, x, y);
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  Push(down ? web::EventKind::ButtonDown : web::EventKind::ButtonUp, EngineButton(e->button), false,
       x, y);
  return down;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  Push(web::EventKind::FocusLost, 0);
  return false;
}

// The browser's pad in a port, sampled now; false for an empty or absent port.
bool SamplePort(int port, EmscriptenGamepadEvent& pad) {
  if (port < 0 || port >= int(state.ports.size())) return false;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
  Port& p = state.ports[size_t(port)];
  // The same pad back (by its id) takes its port again, at whatever index.
  if (p.index >= 0 && (emscripten_get_gamepad_status(p.index, &pad) != EMSCRIPTEN_RESULT_SUCCESS ||
                       !pad.connected || p.id != pad.id)) {
    p.index = -1;
  }
  if (p.index < 0) {
    for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
      if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected ||
          p.id != pad.id) {
        continue;
      }
      bool taken = false;
      for (const Port& other : state.ports) taken = taken || other.index == i;
      if (!taken) {
        p.index = i;
        break;
      }
    }
  }
  return p.index >= 0 && emscripten_get_gamepad_status(p.index, &pad) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace

namespace web {

void InputInit() {
  state = Backend{};
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, true, OnKey);
  emscripten_set_keyup_callback(window, nullptr, true, OnKey);
  emscripten_set_mousemove_callback(kCanvas, nullptr, true, OnMouseMove);
  emscripten_set_mousedown_callback(kCanvas, nullptr, true, OnMouseButton);
  emscripten_set_mouseup_callback(window, nullptr, true, OnMouseButton);
  emscripten_set_blur_callback(window, nullptr, true, OnBlur);
  if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
    for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
      EmscriptenGamepadEvent pad;
      if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) {
        state.ports.push_back(Port{pad.id, i});
      }
    }
  }
  state.pads.assign(state.ports.size(), SeenPad{});
  state.installed = true;
  // The first snapshot, so a pad's buttons read as they stand from the
  // start (the settings overlay binds a pad button before any frame).
  TakeInputSnapshot();
}

void InputShutdown() {
  if (!state.installed) return;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, true, nullptr);
  emscripten_set_keyup_callback(window, nullptr, true, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
  emscripten_set_mouseup_callback(window, nullptr, true, nullptr);
  emscripten_set_blur_callback(window, nullptr, true, nullptr);
  state = Backend{};
}

void TakeInputSnapshot() {
  std::vector<uint32_t> held(state.ports.size(), 0u);
  for (size_t port = 0; port < state.ports.size(); ++port) {
    SeenPad& seen = state.pads[port];
    seen.present = SamplePort(int(port), seen.pad);
    if (!seen.present) continue;
    const int buttons = std::clamp(seen.pad.numButtons, 0, input::kPadButtonCount);
    for (int b = 0; b < buttons; ++b) {
      if (seen.pad.digitalButton[b]) held[port] |= 1u << b;
    }
  }
  web::Poll(state.input, state.queue, held);
}

void RequestPause() { Push(EventKind::PauseRequest, 0); }

bool PauseRequestPending() {
  for (const InputEvent& event : state.queue) {
    if (event.kind == EventKind::PauseRequest) return true;
  }
  return state.input.live.pauseRequests > 0 || state.input.seen.pauseRequests > 0;
}

}  // namespace web

void PollInput() { web::TakeInputSnapshot(); }

bool KeyDown(int code) { return input::KeyDown(state.input.seen, code); }
int KeyHits(int code) { return input::TakeKeyHits(state.input.seen, code); }
bool MouseDown(int button) { return input::ButtonDown(state.input.seen, button); }
int MouseHits(int button) { return input::TakeButtonHits(state.input.seen, button); }

void ForgetHits() { web::ForgetHits(state.input, state.queue); }

float PointerX() {
  float x = 0, y = 0;
  gl::WindowToLogical(state.input.seen.pointerX, state.input.seen.pointerY, x, y);
  return x;
}

float PointerY() {
  float x = 0, y = 0;
  gl::WindowToLogical(state.input.seen.pointerX, state.input.seen.pointerY, x, y);
  return y;
}

void MovePointer(int x, int y) {
  // A page cannot move the system pointer; the game's own pointer moves.
  float wx = 0, wy = 0;
  gl::LogicalToWindow(float(x), float(y), wx, wy);
  input::MovePointer(state.input.live, wx, wy);
  state.input.seen.pointerX = wx;
  state.input.seen.pointerY = wy;
}

int NextTypedChar() { return input::TakeTypedChar(state.input.seen); }

void FlushInput() {
  // Whatever is queued belongs to the input being forgotten; the pointer stays.
  web::Forget(state.input, state.queue);
}

bool CloseRequested() { return false; }  // a tab closes without asking the page

bool TerminationRequested() { return false; }  // nor does a browser signal it

bool TakePauseRequest() { return input::TakePauseRequest(state.input.seen); }

int JoystickCount() { return int(state.ports.size()); }

std::string JoystickName(int port) {
  if (port < 0 || port >= int(state.ports.size())) return "";
  return state.ports[size_t(port)].id;
}

// The pad in a port as the last poll found it; nullptr for an empty port.
const EmscriptenGamepadEvent* SeenPadAt(int port) {
  if (port < 0 || port >= int(state.pads.size()) || !state.pads[size_t(port)].present)
    return nullptr;
  return &state.pads[size_t(port)].pad;
}

uint32_t JoystickButtonMask(int port) {
  const EmscriptenGamepadEvent* seen = SeenPadAt(port);
  if (!seen) return 0;
  const EmscriptenGamepadEvent& pad = *seen;
  const int buttons = std::clamp(pad.numButtons, 0, 32);
  return buttons == 32 ? 0xFFFFFFFFu : (1u << buttons) - 1u;
}

bool JoystickButtonDown(int port, int button) {
  const EmscriptenGamepadEvent* seen = SeenPadAt(port);
  if (!seen || button < 0 || button >= seen->numButtons) return false;
  return input::PadButtonDown(state.input.seen, port, button);
}

float JoystickAxis(int port, Axis axis) {
  const EmscriptenGamepadEvent* seen = SeenPadAt(port);
  const int index = int(axis);  // X, Y, Z, R, U, V are the pad's axes 0 to 5
  if (!seen || index >= seen->numAxes) return 0.0f;
  return std::clamp(float(seen->axis[index]), -1.0f, 1.0f);
}

float JoystickHat(int port) {
  // The standard mapping's direction pad is buttons 12 up, 13 down, 14 left, 15 right.
  const EmscriptenGamepadEvent* seen = SeenPadAt(port);
  if (!seen || seen->numButtons < 16) return -1.0f;
  const bool up = seen->digitalButton[12], down = seen->digitalButton[13];
  const bool left = seen->digitalButton[14], right = seen->digitalButton[15];
  const int dx = (right ? 1 : 0) - (left ? 1 : 0), dy = (down ? 1 : 0) - (up ? 1 : 0);
  if (dx == 0 && dy == 0) return -1.0f;
  static constexpr float kTurn[3][3] = {
      {0.875f, 0.0f, 0.125f},  // up-left, up, up-right
      {0.75f, -1.0f, 0.25f},   // left, centre, right
      {0.625f, 0.5f, 0.375f},  // down-left, down, down-right
  };
  return kTurn[dy + 1][dx + 1];
}

}  // namespace platform

// The page's touch buttons and its hidden text field (shell.html): a button
// is a key held while touched; the phone's keyboard types into the field.
extern "C" {
EMSCRIPTEN_KEEPALIVE void crownlift_touch_key(int code, int down) {
  platform::Push(down ? platform::web::EventKind::KeyDown : platform::web::EventKind::KeyUp, code);
  // Return types itself, as the key on a keyboard does.
  constexpr int kReturn = 13;
  if (down && code == kReturn) platform::Push(platform::web::EventKind::Typed, kReturn);
}
// Whether a key read down at the last poll, as the game reads it.
EMSCRIPTEN_KEEPALIVE int crownlift_key_down(int code) { return platform::KeyDown(code) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void crownlift_typed(int character) {
  platform::Push(platform::web::EventKind::Typed, character);
}
}
