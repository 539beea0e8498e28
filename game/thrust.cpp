// thrust.cpp - the flame under the thrusting craft and its engine loop.
#include "game/thrust.h"

#include "game/level.h"    // Required for: CraftX, CraftY
#include "engine/state.h"  // Required for: Settings (the volumes)

namespace crownlift {

platform::Image* FlameImage = nullptr;
platform::Sound* ThrustSound = nullptr;
platform::Channel* ThrustChannel = nullptr;
bool FlameShown = false;
int FlameFrame = 0;

namespace {

constexpr int kFlameCells = 3;
constexpr int kFramesPerCell = 3;
// The flame's cell hangs from the nozzle: its top edge 19 pixels below the
// craft's centre at the game's scale of 2, so its centre is 35 below.
constexpr float kFlameBelow = 35;
int flameTicks = 0;

// In 64 bits: volumes from a hand-edited Setup.ini may be as large as an int.
float EffectVolume() {
  const int64_t product = int64_t(Settings[SoundVolume]) * Settings[MasterVolume];
  return static_cast<float>(product) / 100.0f / 100.0f;
}

}  // namespace

void ResetThrust() {
  FlameImage = nullptr;
  ThrustSound = nullptr;
  ThrustChannel = nullptr;
  FlameShown = false;
  FlameFrame = 0;
  flameTicks = 0;
}

void LoadThrustAssets() {
  StopThrust();
  platform::UnloadImage(FlameImage);
  FlameImage = platform::LoadStrip("flame.png", 16, 16, 0, kFlameCells,
                                   platform::kImageMasked | platform::kImageFiltered);
  platform::UnloadSound(ThrustSound);
  ThrustSound = platform::LoadSound("thrust.wav", true);
}

void UnloadThrustAssets() {
  StopThrust();
  platform::UnloadImage(FlameImage);
  FlameImage = nullptr;
  platform::UnloadSound(ThrustSound);
  ThrustSound = nullptr;
  ThrustChannel = nullptr;  // channels are the driver's; it lets go of them itself
}

void UpdateThrust(bool thrusting) {
  if (!thrusting) {
    StopThrust();
    return;
  }
  FlameShown = FlameImage != nullptr;
  FlameFrame = (flameTicks++ / kFramesPerCell) % kFlameCells;
  const float volume = EffectVolume();
  if (!ThrustSound || volume <= 0) {
    if (ThrustChannel) platform::StopChannel(ThrustChannel);
    return;
  }
  if (!ThrustChannel) ThrustChannel = platform::AllocChannel();
  if (!ThrustChannel) return;
  if (!platform::ChannelPlaying(ThrustChannel)) {
    platform::CueSound(ThrustSound, ThrustChannel);
    platform::SetChannelPan(ThrustChannel, 0);
    platform::SetChannelRate(ThrustChannel, 1);
    platform::SetChannelVolume(ThrustChannel, volume);
    platform::ResumeChannel(ThrustChannel);
  } else {
    platform::SetChannelVolume(ThrustChannel, volume);  // the overlay may move the sliders
  }
}

void DrawFlame() {
  if (!FlameShown || !FlameImage) return;
  float sx = 1, sy = 1;
  platform::GetScale(sx, sy);
  platform::SetScale(2, 2);
  platform::DrawImage(FlameImage, CraftX + 32, CraftY + 32 + kFlameBelow, FlameFrame);
  platform::SetScale(sx, sy);
}

void StopThrust() {
  FlameShown = false;
  flameTicks = 0;
  if (ThrustChannel) platform::StopChannel(ThrustChannel);
}

}  // namespace crownlift
