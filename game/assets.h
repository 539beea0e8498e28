// assets.h - the game's own images, loaded from the game folder.
//
// LoadGameAssets and TitleLogo (logo.png) are the game's side of the engine's
// seam: ThisGame (game/game.cpp) hands them to the engine.
#pragma once

#include "platform/platform.h"

namespace crownlift {

// The title image (logo.png), null until LoadGameAssets ran.
extern platform::Image* TitleLogo;
// (Re)loads every image below and TitleLogo, each replacing the one of the
// previous call; a missing one ends the program through FailMissingImage.
void LoadGameAssets();

extern platform::Image* FolkImage;    // folk.png, 100 cells of 32 x 32: the two royals
extern platform::Image* TopImage;     // top.png, terrain row tile
extern platform::Image* BotImage;     // bot.png, ground strip tile
extern platform::Image* StickImage;   // stick.png, a pole
extern platform::Image* CraftImage;   // wockit.png, the craft
extern platform::Image* GripImage;    // grip.png, hangs below the craft
extern platform::Image* SmashImage;   // smash.png, crash explosion
extern platform::Image* HazardImage;  // smashb.png, a hazard

// (Re)loads TitleLogo and the images above from the current folder, in
// table order (what LoadGameAssets does). A missing image ends the program
// with a message naming it.
void LoadGameImages();
void UnloadGameAssets();

}  // namespace crownlift
