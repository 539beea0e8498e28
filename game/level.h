// level.h - the seeded level layout, and where things stand on the field.
//
// A level is a pure function of its number: SetUpLevel seeds the flight's
// generator with LevelNumber and draws the scenery tints, the poles the two
// royals head for, the terrain row offsets and 500 drifting objects, some of
// which become hazards from the second level on. A crash rebuilds the same
// level, so it looks exactly as before.
#pragma once

#include "game/flight.h"  // Required for: Flight

namespace crownlift {

inline constexpr int kStarCount = 500;
inline constexpr int kStartHoldFrames = 120;
inline constexpr int kLevelBonusStart = 1500;

// Crash causes.
inline constexpr int kCauseNone = 0;
inline constexpr int kCauseCraft = 1;
inline constexpr int kCauseRoyal1 = 2;
inline constexpr int kCauseRoyal2 = 3;

// The scenery base line: the field's height - 260.
int BaseLine(const Flight& flight);
// Where a royal heading for pole 1, 2 or 3 stops walking (its top-left x).
int PoleStopX(const Flight& flight, int pole);
// The y a royal walks along the ground at.
float GroundY(const Flight& flight);

// Builds the level for LevelNumber and puts the craft at its start.
void SetUpLevel(Flight& flight);

// A collision found: the first one while flying decides the cause.
void NoteCrash(Flight& flight, int cause);

}  // namespace crownlift
