// effect_numbers.h - the game's numbered sound effects (nnn.wav in Files/270/).
//
// The menus' click, 098, is the engine's (kMenuClickEffect, audio/effects.h).
#pragma once

namespace crownlift {

inline constexpr int kCrashEffect = 2;           // a crash begins
inline constexpr int kRoyal2PickedEffect = 3;    // royal 2 taken by the grip
inline constexpr int kRoyal1PickedEffect = 4;    // royal 1 taken by the grip
inline constexpr int kGameOverEffect = 96;       // the game has ended
inline constexpr int kLevelCompleteEffect = 97;  // both royals flown off the top

}  // namespace crownlift
