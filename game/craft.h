// craft.h - the craft with its grip, and the crash explosion.
//
// A crash (Flight::CrashTimer above 0) counts its frames; each frame the
// explosion takes a new turn and hot colour from the flight's generator.
#pragma once

#include "game/assets.h"  // Required for: GameImages
#include "game/flight.h"  // Required for: Flight

namespace crownlift {

// The flame, the grip's line, the craft and the grip.
void DrawCraft(const Flight& flight, const GameImages& images);

// One frame of a crash under way: true on its first frame (the crash
// sound's), when the count starts. Nothing while flying.
bool AdvanceCrash(Flight& flight);
// The explosion as AdvanceCrash left it, over the craft or the royal hit.
void DrawCrash(const Flight& flight, const GameImages& images);

}  // namespace crownlift
