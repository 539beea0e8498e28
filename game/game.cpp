// game.cpp - Crownlift's side of the engine's game seam (engine/game.h): its
// identity, its engine constants and the reset of its own tables. The images,
// LoadGameAssets and TitleLogo are in assets.cpp; PlayGame is in play.cpp.
#include "engine/game.h"

#include "game/level.h"   // Required for: ResetLevelState
#include "game/play.h"    // Required for: ResetPlayState
#include "game/royals.h"  // Required for: ResetRoyalFrames
#include "game/thrust.h"  // Required for: ResetThrust

namespace crownlift {

const int WeekNumber = 270;
const char* const TitlePrefix = "Reelpack - ";
const char* const GameTitle = "Crownlift";
const char* const Subtitle = "Rescue the game from the pits of doom!";

const GameTraits ThisGameTraits{/*MouseControlled=*/false, /*PlayerCount=*/4, /*BadgeCount=*/16};

void ResetGameState() {
  ResetLevelState();
  ResetRoyalFrames();
  ResetPlayState();
  ResetThrust();
}

}  // namespace crownlift
