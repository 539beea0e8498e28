// flight.h - one game's world as a value, and the craft's controls and physics.
//
// A Flight is everything a game moves from frame to frame: the level and its
// layout, the craft, the two royals, the drifting field, the score, lives and
// bonus, the crash, the start hold and the game's own random generator. A
// frame of play is a function of a Flight and that frame's controls alone
// (step.h): nothing outside it is read or written, so any number of flights
// live side by side in one program (the player's, a ghost beside it, many
// recorded runs verified on as many threads). The play field's logical size
// is part of the flight, fixed when the game starts.
//
// The craft's physics, one frame at a time: thrust 0.2 upwards, gravity 0.1
// downwards only while not thrusting and only once the start hold is over, a
// sideways push of 0.1 with a return to rest of 0.05 on each side whose key
// is released, and speed limits of 10 falling, 6 climbing and 8 sideways.
// Positions move by the previous frame's speeds before the speeds change.
#pragma once

#include <array>    // Required for: per-royal and per-row values
#include <cstdint>  // Required for: the controls' bits
#include <vector>   // Required for: StarField

#include "platform/platform.h"  // Required for: Random

namespace crownlift {

// A drifting object: a dot, or a spinning hazard when big is 1.
class ar {
 public:
  float x = 0;  // centre
  float y = 0;
  float xs = 0;  // leftward drift per frame
  int big = 0;   // 0 a dot, 1 a hazard
  // A hazard's look this frame, drawn from the flight's generator as it
  // moves: its turn (which its overlap test uses too) and its hot colour.
  float rotation = 0;
  int red = 0, green = 0, blue = 0;
};

// The four controls the craft answers to, as held this frame.
struct FlightControls {
  bool up = false, down = false, left = false, right = false;
};

// The four controls of a frame of flight, one bit each (as recordings keep them).
inline constexpr uint8_t kControlUp = 1, kControlDown = 2, kControlLeft = 4, kControlRight = 8;
FlightControls ControlsOfBits(uint8_t bits);
uint8_t BitsOfControls(const FlightControls& controls);

struct Flight {
  // The play field's logical size, fixed when the game starts.
  int FieldWidth = 1280, FieldHeight = 960;

  int LevelNumber = 0;               // 0 for the first level; seeds the layout
  std::array<float, 3> LevelTint{};  // t0, t1, t2 in [0.2, 1.1)
  std::array<int, 5> RowOffset{};    // rows 1..4: x of the first tile
  int PoleTop = 0;                   // shared by the three poles
  std::array<int, 3> RoyalPole{};    // royals 1, 2: 1 left, 2 centre, 3 right
  std::array<float, 3> RoyalX{};     // royals 1, 2: top-left corner
  std::array<float, 3> RoyalY{};     //
  std::array<int, 3> RoyalState{};   // 0 free, else the royal's own number (carried)
  std::array<int, 3> RoyalFrame{};   // animation frame chosen this frame (royals.h)
  float CraftX = 0, CraftY = 0;      // top-left corner of the 64 x 64 craft
  float CraftVX = 0, CraftVY = 0;    // pixels per frame, y downwards
  int CrashTimer = 0;                // 0 flying; 1 at the hit, then counts frames
  int CrashCause = 0;                // kCause... (level.h)
  int StartHold = 0;                 // frames of flight before gravity acts
  int LevelBonus = 0;                //
  std::vector<ar> StarField;         // the drifting objects, walked in order
  int GameScore = 0;                 // only level bonuses score
  int Lives = 0;                     // spare lives
  int BadgesEarned = 0;              // no badges are earned in this game; always 0
  platform::Random Random;           // the game's own generator

  // How this frame looks where the generator chose it (drawing reads these;
  // the state's hash does not).
  float CrashRotation = 0;                          // the explosion's turn...
  int CrashRed = 0, CrashGreen = 0, CrashBlue = 0;  // ...and colour
  bool FlameShown = false;                          // the flame is drawn under the craft
  int FlameFrame = 0;                               // which of its three cells
  int FlameTicks = 0;                               // frames of thrust since it last stopped
};

// Moves the craft one frame while it flies (CrashTimer 0), then keeps CraftX
// within the field and 128 pixels beyond, crashed or not.
void FlyCraft(Flight& flight, const FlightControls& controls);

}  // namespace crownlift
