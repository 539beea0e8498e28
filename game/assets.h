// assets.h - the game's own images, loaded from the game folder.
//
// LoadGameAssets and TitleLogo (logo.png) are the game's side of the engine's
// seam and are declared in engine/game.h.
#pragma once

#include "platform/platform.h"
#include "engine/game.h"  // Required for: LoadGameAssets, TitleLogo

namespace crownlift {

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
