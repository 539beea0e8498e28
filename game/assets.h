// assets.h - the game's own images, loaded from the game folder.
//
// The images are loaded once (and again after a display change) and then
// only read: any number of flights test and draw with the same ones.
// LoadGameAssets and TitleLogo (logo.png) are the game's side of the engine's
// seam: the game's table (game/game.cpp) hands them to the engine.
#pragma once

#include "platform/platform.h"

namespace crownlift {

// The title image (logo.png), null until LoadGameAssets ran.
extern platform::Image* TitleLogo;
// (Re)loads every image below and TitleLogo, each replacing the one of the
// previous call; a missing one ends the program through FailMissingImage.
void LoadGameAssets();

struct GameImages {
  platform::Image* FolkImage = nullptr;    // folk.png, 100 cells of 32 x 32: the two royals
  platform::Image* TopImage = nullptr;     // top.png, terrain row tile
  platform::Image* BotImage = nullptr;     // bot.png, ground strip tile
  platform::Image* StickImage = nullptr;   // stick.png, a pole
  platform::Image* CraftImage = nullptr;   // wockit.png, the craft
  platform::Image* GripImage = nullptr;    // grip.png, hangs below the craft
  platform::Image* SmashImage = nullptr;   // smash.png, crash explosion
  platform::Image* HazardImage = nullptr;  // smashb.png, a hazard
  platform::Image* FlameImage = nullptr;   // flame.png, three cells of 16 x 16 (optional)
};

// The images as loaded, shared by every flight of the program.
extern GameImages Images;

// (Re)loads TitleLogo and the images above from the current folder, in
// table order (what LoadGameAssets does). A missing image ends the program
// with a message naming it; the flame alone is optional.
void LoadGameImages();
void UnloadGameAssets();

}  // namespace crownlift
