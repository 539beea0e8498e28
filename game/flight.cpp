// flight.cpp - the controls' bits and the craft's physics.
#include "game/flight.h"

namespace crownlift {

namespace {

constexpr float kThrust = 0.2f, kGravity = 0.1f;
constexpr float kPush = 0.1f, kReturn = 0.05f;
constexpr float kMaxFall = 10, kMaxClimb = 6, kMaxSideways = 8;
constexpr float kXMargin = 128;

// Clamps into [lo, hi]; for example Limit(12, -6, 10) gives 10.
float Limit(float value, float lo, float hi) { return value < lo ? lo : value > hi ? hi : value; }

void Fly(Flight& f, const FlightControls& c) {
  // While StartHold is above zero, gravity is held off; thrusting up or pressing down ends the
  // hold at once.
  if (f.StartHold > 0) --f.StartHold;
  // Positions move by the previous frame's speeds, so this frame's keys first change the position
  // a frame later.
  f.CraftY += f.CraftVY;
  f.CraftX += f.CraftVX;
  if (!c.up && f.StartHold == 0) f.CraftVY += kGravity;
  if (c.up) {
    f.CraftVY -= kThrust;
    f.StartHold = 0;
  }
  if (c.down) f.StartHold = 0;
  if (c.left) f.CraftVX -= kPush;
  if (c.right) f.CraftVX += kPush;
  // The return to rest stops at zero rather than overshooting: a speed of -0.03 plus 0.05 would be
  // 0.02, and is set to 0.
  if (!c.left && f.CraftVX < 0) {
    f.CraftVX += kReturn;
    if (f.CraftVX > 0) f.CraftVX = 0;
  }
  if (!c.right && f.CraftVX > 0) {
    f.CraftVX -= kReturn;
    if (f.CraftVX < 0) f.CraftVX = 0;
  }
  // Speeds are clamped only after every change, so a push can never carry past the limits.
  f.CraftVY = Limit(f.CraftVY, -kMaxClimb, kMaxFall);
  f.CraftVX = Limit(f.CraftVX, -kMaxSideways, kMaxSideways);
}

}  // namespace

// Bits above the lowest four are ignored.
FlightControls ControlsOfBits(uint8_t bits) {
  FlightControls c;
  c.up = bits & kControlUp;
  c.down = bits & kControlDown;
  c.left = bits & kControlLeft;
  c.right = bits & kControlRight;
  return c;
}

uint8_t BitsOfControls(const FlightControls& c) {
  return static_cast<uint8_t>((c.up ? kControlUp : 0) | (c.down ? kControlDown : 0) |
                              (c.left ? kControlLeft : 0) | (c.right ? kControlRight : 0));
}

void FlyCraft(Flight& flight, const FlightControls& controls) {
  // A crashed craft keeps its position, though the sideways clamp below still applies.
  if (flight.CrashTimer == 0) Fly(flight, controls);
  // With a FieldWidth of 1280, CraftX stays within -128 to 1408.
  flight.CraftX = Limit(flight.CraftX, -kXMargin, static_cast<float>(flight.FieldWidth) + kXMargin);
}

}  // namespace crownlift
