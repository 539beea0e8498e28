// joystick_test.cpp - joysticks through the SDL backend, using SDL's virtual
// joystick so the values read are exactly the values set.

#include "platform/platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Pads are plugged in before the backend starts (the backend takes the pads
// present at start-up); Start() then starts it.
class SdlJoystick : public ::testing::Test {
 protected:
  struct Pad {
    int device = -1;
    SDL_Joystick* handle = nullptr;  // SDL's own handle, to drive the pad
  };

  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    for (Pad& pad : pads_) Unplug(pad);
    if (started_) platform::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void Start() {
    platform::Init();
    started_ = true;
    platform::PollInput();
  }

  // Plugs in a pad with the given parts; returns its slot in pads_.
  size_t Plug(const char* name, int axes, int buttons, int hats) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = Uint16(axes);
    desc.nbuttons = Uint16(buttons);
    desc.nhats = Uint16(hats);
    desc.name = name;
    Pad pad;
    pad.device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(pad.device, 0) << SDL_GetError();
    pad.handle = SDL_JoystickOpen(pad.device);
    EXPECT_NE(pad.handle, nullptr) << SDL_GetError();
    pads_.push_back(pad);
    if (started_) platform::PollInput();
    return pads_.size() - 1;
  }

  void Unplug(Pad& pad) {
    if (!pad.handle) return;
    // A virtual device is detached by its current device index.
    SDL_JoystickID id = SDL_JoystickInstanceID(pad.handle);
    SDL_JoystickClose(pad.handle);
    pad.handle = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
        break;
      }
    }
    if (started_) platform::PollInput();
  }

  SDL_Joystick* pad_handle(size_t slot) { return pads_[slot].handle; }

  std::vector<Pad> pads_;
  bool started_ = false;
};

TEST_F(SdlJoystick, NoPadMeansNothingHeld) {
  Start();
  EXPECT_EQ(platform::JoystickCount(), 0);
  EXPECT_EQ(platform::JoystickName(0), "");
  EXPECT_EQ(platform::JoystickButtonMask(0), 0u);
  EXPECT_FALSE(platform::JoystickButtonDown(0, 0));
  EXPECT_EQ(platform::JoystickAxis(0, platform::Axis::X), 0.0f);
  EXPECT_EQ(platform::JoystickHat(0), -1.0f);
}

TEST_F(SdlJoystick, CountNameAndButtonMask) {
  Plug("Crownlift Test Pad", 6, 10, 1);
  Start();
  EXPECT_EQ(platform::JoystickCount(), 1);
  EXPECT_EQ(platform::JoystickName(0), "Crownlift Test Pad");
  EXPECT_EQ(platform::JoystickButtonMask(0), 0x3FFu);
}

TEST_F(SdlJoystick, AxesMapInOrderAndScaleToMinusOneToOne) {
  Plug("Axes", 6, 0, 0);
  Start();
  struct AxisCase {
    platform::Axis axis;
    Sint16 raw;
    float value;
  } cases[] = {
      {platform::Axis::X, 32767, 1.0f},  {platform::Axis::Y, -32768, -1.0f},
      {platform::Axis::Z, 16384, 0.5f},  {platform::Axis::R, -9830, -0.3f},
      {platform::Axis::U, 10158, 0.31f}, {platform::Axis::V, 0, 0.0f},
  };
  for (int i = 0; i < 6; ++i) SDL_JoystickSetVirtualAxis(pad_handle(0), i, cases[i].raw);
  platform::PollInput();
  for (const AxisCase& c : cases) {
    EXPECT_NEAR(platform::JoystickAxis(0, c.axis), c.value, 0.001f) << "raw " << c.raw;
  }
}

TEST_F(SdlJoystick, AxesTheDeviceLacksReadZero) {
  Plug("Two axes", 2, 0, 0);
  Start();
  SDL_JoystickSetVirtualAxis(pad_handle(0), 1, -32768);
  platform::PollInput();
  EXPECT_EQ(platform::JoystickAxis(0, platform::Axis::Y), -1.0f);
  EXPECT_EQ(platform::JoystickAxis(0, platform::Axis::Z), 0.0f);
  EXPECT_EQ(platform::JoystickAxis(0, platform::Axis::V), 0.0f);
}

TEST_F(SdlJoystick, HatIsAFractionOfATurnClockwiseFromUp) {
  Plug("Hat", 0, 0, 1);
  Start();
  struct HatCase {
    Uint8 sdl;
    float turn;
  } cases[] = {
      {SDL_HAT_CENTERED, -1.0f},  {SDL_HAT_UP, 0.0f},          {SDL_HAT_RIGHTUP, 0.125f},
      {SDL_HAT_RIGHT, 0.25f},     {SDL_HAT_RIGHTDOWN, 0.375f}, {SDL_HAT_DOWN, 0.5f},
      {SDL_HAT_LEFTDOWN, 0.625f}, {SDL_HAT_LEFT, 0.75f},       {SDL_HAT_LEFTUP, 0.875f},
  };
  for (const HatCase& c : cases) {
    SDL_JoystickSetVirtualHat(pad_handle(0), 0, c.sdl);
    platform::PollInput();
    EXPECT_EQ(platform::JoystickHat(0), c.turn) << "SDL hat value " << int(c.sdl);
  }
}

TEST_F(SdlJoystick, PadWithoutHatReadsCentred) {
  Plug("No hat", 2, 2, 0);
  Start();
  EXPECT_EQ(platform::JoystickHat(0), -1.0f);
}

TEST_F(SdlJoystick, ButtonsAreHeldOneByOne) {
  Plug("Buttons", 0, 4, 0);
  Start();
  SDL_JoystickSetVirtualButton(pad_handle(0), 3, SDL_PRESSED);
  platform::PollInput();
  EXPECT_TRUE(platform::JoystickButtonDown(0, 3));
  EXPECT_FALSE(platform::JoystickButtonDown(0, 0));
  EXPECT_FALSE(platform::JoystickButtonDown(0, 4)) << "beyond the device's buttons";
  SDL_JoystickSetVirtualButton(pad_handle(0), 3, SDL_RELEASED);
  platform::PollInput();
  EXPECT_FALSE(platform::JoystickButtonDown(0, 3));
}

// Ports are fixed from start-up: unplugging pad 1 of two leaves pad 2 in
// port 1 with its own values (the rest values the game read there at
// detection stay its own); pad 1's port reads centred with no buttons until
// the pad is back, and then it is port 0 again.
TEST_F(SdlJoystick, PadsKeepTheirPortsWhenOneIsUnplugged) {
  size_t one = Plug("Pad One", 2, 4, 1);
  size_t two = Plug("Pad Two", 2, 6, 1);
  SDL_JoystickSetVirtualAxis(pad_handle(one), 0, 16384);
  SDL_JoystickSetVirtualButton(pad_handle(one), 1, SDL_PRESSED);
  SDL_JoystickSetVirtualHat(pad_handle(one), 0, SDL_HAT_LEFT);
  SDL_JoystickSetVirtualAxis(pad_handle(two), 0, -9830);
  SDL_JoystickSetVirtualAxis(pad_handle(two), 1, 32767);
  SDL_JoystickSetVirtualButton(pad_handle(two), 5, SDL_PRESSED);
  Start();
  ASSERT_EQ(platform::JoystickCount(), 2);
  ASSERT_EQ(platform::JoystickName(0), "Pad One");
  ASSERT_EQ(platform::JoystickName(1), "Pad Two");
  EXPECT_NEAR(platform::JoystickAxis(0, platform::Axis::X), 0.5f, 0.001f);
  EXPECT_TRUE(platform::JoystickButtonDown(0, 1));

  Unplug(pads_[one]);
  EXPECT_EQ(platform::JoystickCount(), 2) << "the unplugged pad keeps its port";
  EXPECT_EQ(platform::JoystickName(1), "Pad Two");
  EXPECT_NEAR(platform::JoystickAxis(1, platform::Axis::X), -0.3f, 0.001f);
  EXPECT_EQ(platform::JoystickAxis(1, platform::Axis::Y), 1.0f);
  EXPECT_TRUE(platform::JoystickButtonDown(1, 5));
  EXPECT_EQ(platform::JoystickButtonMask(1), 0x3Fu);
  // Pad 1's port, empty: centred, nothing held.
  EXPECT_EQ(platform::JoystickAxis(0, platform::Axis::X), 0.0f);
  EXPECT_EQ(platform::JoystickHat(0), -1.0f);
  EXPECT_FALSE(platform::JoystickButtonDown(0, 1));
  EXPECT_FALSE(platform::JoystickButtonDown(0, 5)) << "pad 2's buttons do not move into port 0";

  size_t back = Plug("Pad One", 2, 4, 1);
  SDL_JoystickSetVirtualAxis(pad_handle(back), 0, -32768);
  SDL_JoystickSetVirtualButton(pad_handle(back), 3, SDL_PRESSED);
  platform::PollInput();
  EXPECT_EQ(platform::JoystickCount(), 2);
  EXPECT_EQ(platform::JoystickAxis(0, platform::Axis::X), -1.0f) << "pad 1 is port 0 again";
  EXPECT_TRUE(platform::JoystickButtonDown(0, 3));
  EXPECT_EQ(platform::JoystickButtonMask(0), 0xFu);
  EXPECT_NEAR(platform::JoystickAxis(1, platform::Axis::X), -0.3f, 0.001f)
      << "pad 2 stays in port 1";
  EXPECT_FALSE(platform::JoystickButtonDown(1, 3));
}

// Only the pads present at start-up get ports: a device plugged in later,
// even into the place an unplugged pad left, is not added, while the
// unplugged pad itself still comes back to its port.
TEST_F(SdlJoystick, DevicesPluggedInLaterGetNoPort) {
  size_t first = Plug("Pad One", 2, 4, 0);
  Start();
  ASSERT_EQ(platform::JoystickCount(), 1);
  size_t stranger = Plug("Stranger", 2, 8, 0);
  SDL_JoystickSetVirtualButton(pad_handle(stranger), 0, SDL_PRESSED);
  platform::PollInput();
  EXPECT_EQ(platform::JoystickCount(), 1);
  EXPECT_EQ(platform::JoystickName(1), "");
  EXPECT_FALSE(platform::JoystickButtonDown(1, 0));

  Unplug(pads_[first]);
  size_t other = Plug("Another Pad", 2, 4, 0);
  SDL_JoystickSetVirtualButton(pad_handle(other), 0, SDL_PRESSED);
  platform::PollInput();
  EXPECT_EQ(platform::JoystickCount(), 1);
  EXPECT_EQ(platform::JoystickName(0), "Pad One");
  EXPECT_FALSE(platform::JoystickButtonDown(0, 0))
      << "another device took the unplugged pad's port";

  size_t back = Plug("Pad One", 2, 4, 0);
  SDL_JoystickSetVirtualButton(pad_handle(back), 2, SDL_PRESSED);
  platform::PollInput();
  EXPECT_TRUE(platform::JoystickButtonDown(0, 2));
}

}  // namespace
