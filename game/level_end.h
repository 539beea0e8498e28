// level_end.h - the level-complete display and the end-of-game banner.
#pragma once

#include "game/flight.h"  // Required for: Flight

namespace crownlift {

inline constexpr int kLevelCompleteFrames = 90;  // how long "Level Complete!" shows
inline constexpr int kGameOverPauseMs = 1500;    // how long the banner shows alone

// One frame of "Level Complete!" with the bonus just earned.
void DrawLevelComplete(const Flight& flight);

// The "Game Over" banner alone: drawn over the back buffer as it is, without
// clearing.
void DrawGameOverBanner();

}  // namespace crownlift
