// input.cpp - keyboard, mouse, typed text, joysticks and the close request
// over SDL2's event queue.
//
// Events are drained only when the snapshot is taken: at PollInput, which
// the frame runner calls once at the start of every frame, and in this
// backend's own loops that run outside any frame (the first snapshot at
// start-up, the message window). Each event is handed to the shared rule
// (platform/common/input_snapshot.h), which gathers it and at the poll makes
// the snapshot every query reads until the next one. The pads' axes and hat
// are sampled from the device at the poll. Audio is not fed here:
// UpdateAudio has its own place in the frame.
//
// Joysticks go through SDL's raw joystick API (not the game-controller one):
// the engine wants the device's own axes, hat and buttons, and devices
// without a controller mapping must work too. The pads present at start-up
// get ports 0, 1, ... in the order SDL lists them and keep them for the whole
// run: a pad that goes away leaves its port empty (it reads centred, with no
// buttons) until the same device comes back, and a device plugged in later
// gets no port.
//
// Depends on: SDL2; the GL renderer for window-to-logical pointer mapping.

// SDL comes first: sdl_internal.h names `union SDL_Event` in a declaration
// inside its namespace, which means SDL's own type only when that is already
// declared.
#include <SDL2/SDL.h>  // Required for: events, joysticks, mouse warping

#include "platform/common/input_snapshot.h"  // Required for: the snapshot rule
#include "platform/gl/render_gl.h"           // Required for: window <-> logical mapping
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#include <algorithm>  // Required for: std::clamp, std::any_of, std::equal
#include <cstdint>    // Required for: uint32_t (a pad's buttons)
#include <iterator>   // Required for: std::begin, std::end
#include <string>     // Required for: a port's device name
#include <vector>     // Required for: the ports

namespace platform {
namespace {

// A detected pad's port. The device is told apart from others by its GUID
// and name; joystick is null while it is unplugged.
struct Port {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickGUID guid{};
  std::string name;
};

// A pad's axes and hat at the last poll; its buttons are in the snapshot.
struct PadSnapshot {
  bool present = false;
  int buttons = 0, axes = 0, hats = 0;  // how many the device has
  float axis[6] = {0, 0, 0, 0, 0, 0};
  float hat = -1.0f;
};

struct InputState {
  input::Gathered gathered;
  input::Snapshot seen;
  std::vector<Port> ports;  // fixed at start-up
  std::vector<PadSnapshot> pads;
};

InputState state;

// Engine mouse buttons are 1 left, 2 right, 3 middle; SDL counts the middle
// button as 2.
int EngineButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Appends each code point of a UTF-8 text; malformed bytes are skipped.
void QueueUtf8(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned lead = *p++;
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0) continue;
    unsigned cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*p++ & 0x3F);
    }
    if (ok) input::Type(state.gathered, int(cp));
  }
}

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) {
  return std::equal(std::begin(a.data), std::end(a.data), std::begin(b.data));
}

bool IsOpen(SDL_Joystick* joystick) {
  return std::any_of(state.ports.begin(), state.ports.end(),
                     [joystick](const Port& p) { return p.joystick == joystick; });
}

// At start-up: every pad present gets the next port.
void DetectJoystick(int deviceIndex) {
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (!joystick) return;
  if (IsOpen(joystick)) {
    SDL_JoystickClose(joystick);  // already ours; SDL counted one more reference
    return;
  }
  const char* name = SDL_JoystickName(joystick);
  state.ports.push_back(Port{joystick, SDL_JoystickGetGUID(joystick), name ? name : ""});
  state.pads.emplace_back();
}

// Later: a device that matches an empty port (same GUID and name) takes it
// back, the first such port in port order; any other device is left alone.
void ReconnectJoystick(int deviceIndex) {
  SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(deviceIndex);
  const char* deviceName = SDL_JoystickNameForIndex(deviceIndex);
  std::string name = deviceName ? deviceName : "";
  for (Port& port : state.ports) {
    if (port.joystick || !SameGuid(port.guid, guid) || port.name != name) continue;
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) return;
    if (IsOpen(joystick)) {  // the add event of a pad already in a port
      SDL_JoystickClose(joystick);
      return;
    }
    port.joystick = joystick;
    return;
  }
}

void DisconnectJoystick(SDL_JoystickID id) {
  for (Port& port : state.ports) {
    if (port.joystick && SDL_JoystickInstanceID(port.joystick) == id) {
      SDL_JoystickClose(port.joystick);
      port.joystick = nullptr;  // the port stays, empty
    }
  }
}

// Empties the queue into the live state. With the display gone nothing more
// comes, and SDL's pump would only knock on the dead connection.
void DrainEvents() {
  if (DisplayLost()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) sdl::HandleEvent(event);
}

// The port a pad's events name, or -1 for a pad without one.
int PortOf(SDL_JoystickID id) {
  for (size_t p = 0; p < state.ports.size(); ++p) {
    SDL_Joystick* joystick = state.ports[p].joystick;
    if (joystick && SDL_JoystickInstanceID(joystick) == id) return int(p);
  }
  return -1;
}

// The pad in a port as it stands now; its held buttons go to held.
PadSnapshot ReadPad(size_t port, uint32_t& held) {
  PadSnapshot pad;
  held = 0;
  SDL_Joystick* joystick = state.ports[port].joystick;
  if (!joystick) return pad;  // unplugged: centred, no buttons
  pad.present = true;
  pad.buttons = std::clamp(SDL_JoystickNumButtons(joystick), 0, input::kPadButtonCount);
  pad.axes = std::clamp(SDL_JoystickNumAxes(joystick), 0, 6);
  pad.hats = std::max(SDL_JoystickNumHats(joystick), 0);
  for (int b = 0; b < pad.buttons; ++b) {
    if (SDL_JoystickGetButton(joystick, b)) held |= 1u << b;
  }
  for (int a = 0; a < pad.axes; ++a) {
    // -32768 would reach just past -1; both ends read as full deflection.
    pad.axis[a] = std::clamp(float(SDL_JoystickGetAxis(joystick, a)) / 32767.0f, -1.0f, 1.0f);
  }
  if (pad.hats > 0) {
    switch (SDL_JoystickGetHat(joystick, 0)) {
      case SDL_HAT_UP:
        pad.hat = 0.0f;
        break;
      case SDL_HAT_RIGHTUP:
        pad.hat = 0.125f;
        break;
      case SDL_HAT_RIGHT:
        pad.hat = 0.25f;
        break;
      case SDL_HAT_RIGHTDOWN:
        pad.hat = 0.375f;
        break;
      case SDL_HAT_DOWN:
        pad.hat = 0.5f;
        break;
      case SDL_HAT_LEFTDOWN:
        pad.hat = 0.625f;
        break;
      case SDL_HAT_LEFT:
        pad.hat = 0.75f;
        break;
      case SDL_HAT_LEFTUP:
        pad.hat = 0.875f;
        break;
      default:
        break;
    }
  }
  return pad;
}

const PadSnapshot* SeenPad(int port) {
  if (port < 0 || port >= int(state.pads.size()) || !state.pads[size_t(port)].present) {
    return nullptr;
  }
  return &state.pads[size_t(port)];
}

}  // namespace

namespace sdl {

void InputInit() {
  state = InputState{};
  // Joysticks already plugged in are also announced by SDL_JOYDEVICEADDED;
  // ReconnectJoystick ignores the second sighting.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) DetectJoystick(i);
  // The first snapshot, so the pads read as they stand from the start.
  TakeInputSnapshot();
}

void InputShutdown() {
  for (Port& port : state.ports) {
    if (port.joystick) SDL_JoystickClose(port.joystick);
  }
  state = InputState{};
}

void HandleEvent(const SDL_Event& event) {
  NoteWindowEvent(event);
  switch (event.type) {
    case SDL_KEYDOWN: {
      const int code = EngineKeyCode(event.key.keysym);
      input::PressKey(state.gathered, code, event.key.repeat != 0);
      // Editing keys type no text of their own, but line editing wants them,
      // in their place among the typed characters (repeats too: a held
      // Backspace keeps deleting).
      if (code == kKeyBackspace || code == kKeyReturn) input::Type(state.gathered, code);
      break;
    }
    case SDL_KEYUP:
      input::ReleaseKey(state.gathered, EngineKeyCode(event.key.keysym));
      break;
    case SDL_TEXTINPUT:
      QueueUtf8(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      input::MovePointer(state.gathered, float(event.motion.x), float(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = EngineButton(event.button.button);
      if (button == 0) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input::PressButton(state.gathered, button);
      } else {
        input::ReleaseButton(state.gathered, button);
      }
      input::MovePointer(state.gathered, float(event.button.x), float(event.button.y));
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) input::RequestClose(state.gathered);
      // Keys released while another window has focus never report their
      // release here; forget them rather than leave them stuck down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input::ReleaseAll(state.gathered);
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        gl::RendererResize(event.window.data1, event.window.data2);
      }
      break;
    case SDL_QUIT:
      input::RequestClose(state.gathered);
      break;
    case SDL_JOYBUTTONDOWN:
      input::PressPadButton(state.gathered, PortOf(event.jbutton.which), event.jbutton.button);
      break;
    case SDL_JOYDEVICEADDED:
      ReconnectJoystick(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      DisconnectJoystick(event.jdevice.which);
      break;
    default:
      break;
  }
}

void TakeInputSnapshot() {
  DrainEvents();
  std::vector<uint32_t> held(state.ports.size(), 0u);
  for (size_t p = 0; p < state.ports.size(); ++p) state.pads[p] = ReadPad(p, held[p]);
  input::TakeSnapshot(state.gathered, state.seen, held);
}

}  // namespace sdl

void PollInput() { sdl::TakeInputSnapshot(); }

bool KeyDown(int code) { return input::KeyDown(state.seen, code); }
int KeyHits(int code) { return input::TakeKeyHits(state.seen, code); }
bool MouseDown(int button) { return input::ButtonDown(state.seen, button); }
int MouseHits(int button) { return input::TakeButtonHits(state.seen, button); }

void ForgetHits() {
  DrainEvents();  // presses still queued are as old as those counted
  input::ForgetHits(state.gathered, state.seen);
}

float PointerX() {
  float x = 0, y = 0;
  gl::WindowToLogical(state.seen.pointerX, state.seen.pointerY, x, y);
  return x;
}

float PointerY() {
  float x = 0, y = 0;
  gl::WindowToLogical(state.seen.pointerX, state.seen.pointerY, x, y);
  return y;
}

void MovePointer(int x, int y) {
  float wx = 0, wy = 0;
  gl::LogicalToWindow(float(x), float(y), wx, wy);
  // The program moved it: reads before the next poll already see the new spot.
  input::MovePointer(state.gathered, wx, wy);
  state.seen.pointerX = wx;
  state.seen.pointerY = wy;
  if (SDL_Window* window = sdl::Window()) SDL_WarpMouseInWindow(window, int(wx), int(wy));
}

int NextTypedChar() { return input::TakeTypedChar(state.seen); }

void FlushInput() {
  // Whatever is still queued belongs to the input being forgotten; the close
  // request and pointer motion stay.
  if (!DisplayLost()) SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
  DrainEvents();
  input::Flush(state.gathered, state.seen);
}

bool CloseRequested() { return state.seen.closeRequested || TerminationRequested(); }

bool TakePauseRequest() { return input::TakePauseRequest(state.seen); }  // nothing asks

int JoystickCount() { return int(state.ports.size()); }

std::string JoystickName(int port) {
  if (port < 0 || port >= int(state.ports.size())) return "";
  return state.ports[size_t(port)].name;
}

uint32_t JoystickButtonMask(int port) {
  const PadSnapshot* pad = SeenPad(port);
  if (!pad) return 0;
  return pad->buttons == 32 ? 0xFFFFFFFFu : (1u << pad->buttons) - 1u;
}

bool JoystickButtonDown(int port, int button) {
  const PadSnapshot* pad = SeenPad(port);
  if (!pad || button < 0 || button >= pad->buttons) return false;
  return input::PadButtonDown(state.seen, port, button);
}

float JoystickAxis(int port, Axis axis) {
  const PadSnapshot* pad = SeenPad(port);
  int index = int(axis);  // X, Y, Z, R, U, V are the device's axes 0 to 5
  if (!pad || index >= pad->axes) return 0.0f;
  return pad->axis[index];
}

float JoystickHat(int port) {
  const PadSnapshot* pad = SeenPad(port);
  return pad ? pad->hat : -1.0f;
}

}  // namespace platform
