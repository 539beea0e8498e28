// royals.h - the two royals: walking, climbing, waiting, picked up, carried.
//
// A free royal walks in from the left edge along the ground, climbs its
// pole at 8 pixels a frame and waits on top; touching it with the grip picks
// it up for good. The royals move and are drawn in two passes so that those
// on the ground stand in front of the ground band and those above it behind
// the front terrain rows. A royal's animation frame (Flight::RoyalFrame) is
// 0 standing or climbing, 1 or 2 walking, 4 royal 1 hanging, 3 royal 2
// hanging; royal 2's image frames are these plus 10.
#pragma once

#include "game/assets.h"  // Required for: GameImages
#include "game/flight.h"  // Required for: Flight

namespace crownlift {

// First pass: walk, climb, test the grip (picked is set to the royal picked
// up this frame, if any: 1 or 2 in that order) and hang from the grip.
void MoveRoyals(Flight& flight, const GameImages& images, bool (&picked)[3]);
// Draws the royals that are above the ground band's top.
void DrawRoyalsBehind(const Flight& flight, const GameImages& images);
// Second pass: carried royals take their place under the grip (the place
// the next frame's hazard tests use).
void PlaceCarriedRoyals(Flight& flight);
// Draws the royals on the ground.
void DrawRoyalsInFront(const Flight& flight, const GameImages& images);

// The grip's centre, which swings back against the sideways speed.
float GripX(const Flight& flight);
float GripY(const Flight& flight);

}  // namespace crownlift
