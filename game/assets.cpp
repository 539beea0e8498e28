// assets.cpp - loading the game's images.
#include "game/assets.h"

#include "game/thrust.h"    // Required for: LoadThrustAssets
#include "shell/display.h"  // Required for: FailMissingImage

namespace crownlift {

platform::Image* TitleLogo = nullptr;
GameImages Images;

namespace {

// Every image loads masked and filtered; only the flame (thrust.h) is left to its own loader.
constexpr unsigned kDefaultFlags = platform::kImageMasked | platform::kImageFiltered;

// The old image is unloaded only after the new one is known to exist, since a null one ends the
// program first; the first load unloads a null slot.
void Replace(platform::Image*& slot, platform::Image* image, const char* file) {
  if (!image) FailMissingImage(file);
  platform::UnloadImage(slot);
  slot = image;
}

void LoadSingle(platform::Image*& slot, const char* file) {
  Replace(slot, platform::LoadImage(file, kDefaultFlags), file);
}

}  // namespace

void LoadGameAssets() { LoadGameImages(); }

void LoadGameImages() {
  LoadSingle(TitleLogo, "logo.png");
  GameImages& i = Images;
  // folk.png is cut into cells of 32 x 32, the royals' animation frames.
  Replace(i.FolkImage, platform::LoadStrip("folk.png", 32, 32, 0, 100, kDefaultFlags), "folk.png");
  LoadSingle(i.TopImage, "top.png");
  LoadSingle(i.BotImage, "bot.png");
  LoadSingle(i.StickImage, "stick.png");
  LoadSingle(i.CraftImage, "wockit.png");
  LoadSingle(i.GripImage, "grip.png");
  LoadSingle(i.SmashImage, "smash.png");
  LoadSingle(i.HazardImage, "smashb.png");
  LoadThrustAssets();  // optional: the flame and the engine loop
}

void UnloadGameAssets() {
  GameImages& i = Images;
  // Each slot is nulled after unloading, so a later load's Replace unloads nothing rather than a
  // freed image.
  for (platform::Image** slot : {&TitleLogo, &i.FolkImage, &i.TopImage, &i.BotImage, &i.StickImage,
                                 &i.CraftImage, &i.GripImage, &i.SmashImage, &i.HazardImage}) {
    platform::UnloadImage(*slot);
    *slot = nullptr;
  }
  UnloadThrustAssets();
}

}  // namespace crownlift
