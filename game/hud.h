// hud.h - the first level's hints and the score display.
#pragma once

#include "game/flight.h"  // Required for: Flight

namespace crownlift {

// On the first level: the craft pointed out, the controls and the task.
void DrawHints(const Flight& flight);

// Level bonus, score and lives in the top-left corner.
void DrawScoreDisplay(const Flight& flight);

}  // namespace crownlift
