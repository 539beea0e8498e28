// scenery.h - the drifting field, the terrain rows, the poles and the ground.
//
// Each layer of the play screen has its move (with its collision tests
// against the craft and, for hazards, the carried royals) and its drawing,
// which only reads the flight. Every test is pixel-exact under the scale and
// rotation its layer is drawn with. The front rows and the ground never crash.
#pragma once

#include "game/assets.h"  // Required for: GameImages
#include "game/flight.h"  // Required for: Flight

namespace crownlift {

// Moves every drifting object left, wrapping it to the right edge; each
// hazard draws its turn and colour from the flight's generator and is tested
// against the craft and the carried royals.
void MoveDriftingObjects(Flight& flight, const GameImages& images);
void DrawDriftingObjects(const Flight& flight, const GameImages& images);
// Terrain rows 1 and 2, tested against the craft, then the three poles.
void TestBackRowsAndPoles(Flight& flight, const GameImages& images);
void DrawBackRows(const Flight& flight, const GameImages& images);
void DrawPoles(const Flight& flight, const GameImages& images);
// Terrain rows 3 and 4, the ground strip and the ground band.
void DrawFrontRowsAndGround(const Flight& flight, const GameImages& images);

}  // namespace crownlift
