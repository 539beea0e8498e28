// level_end.h - the level-complete display and the end-of-game banner.
#pragma once

namespace crownlift {

inline constexpr int kLevelCompleteFrames = 90;  // how long "Level Complete!" shows
inline constexpr int kGameOverPauseMs = 1500;    // how long the banner shows alone

// One frame of "Level Complete!" with the bonus just earned.
void DrawLevelComplete();

// The "Game Over" banner alone: drawn over the back buffer as it is, without
// clearing.
void DrawGameOverBanner();

}  // namespace crownlift
