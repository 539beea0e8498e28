// thrust.cpp - the flame under the thrusting craft and its engine loop.
#include "game/thrust.h"

#include "engine/state.h"  // Required for: Settings (the volumes)

namespace crownlift {

platform::Sound* ThrustSound = nullptr;
platform::Channel* ThrustChannel = nullptr;

namespace {

constexpr int kFlameCells = 3;
constexpr int kFramesPerCell = 3;
// The flame's cell hangs from the nozzle: its top edge 19 pixels below the
// craft's centre at the game's scale of 2, so its centre is 35 below.
constexpr float kFlameBelow = 35;

// In 64 bits: volumes from a hand-edited Setup.ini may be as large as an int.
float EffectVolume() {
  const int64_t product = int64_t(Settings[SoundVolume]) * Settings[MasterVolume];
  return static_cast<float>(product) / 100.0f / 100.0f;
}

void StopEngine() {
  if (ThrustChannel) platform::StopChannel(ThrustChannel);
}

}  // namespace

void ResetThrust() {
  Images.FlameImage = nullptr;
  ThrustSound = nullptr;
  ThrustChannel = nullptr;
}

void LoadThrustAssets() {
  StopEngine();
  platform::UnloadImage(Images.FlameImage);
  Images.FlameImage = platform::LoadStrip("flame.png", 16, 16, 0, kFlameCells,
                                          platform::kImageMasked | platform::kImageFiltered);
  platform::UnloadSound(ThrustSound);
  ThrustSound = platform::LoadSound("thrust.wav", true);
}

void UnloadThrustAssets() {
  StopEngine();
  platform::UnloadImage(Images.FlameImage);
  Images.FlameImage = nullptr;
  platform::UnloadSound(ThrustSound);
  ThrustSound = nullptr;
  ThrustChannel = nullptr;  // channels are the driver's; it lets go of them itself
}

void UpdateFlame(Flight& flight, bool thrusting) {
  if (!thrusting) {
    flight.FlameShown = false;
    flight.FlameTicks = 0;
    return;
  }
  flight.FlameShown = true;
  flight.FlameFrame = (flight.FlameTicks++ / kFramesPerCell) % kFlameCells;
}

void SoundThrust(bool thrusting) {
  const float volume = EffectVolume();
  if (!thrusting || !ThrustSound || volume <= 0) {
    StopEngine();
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

void DrawFlame(const Flight& flight, const GameImages& images) {
  if (!flight.FlameShown || !images.FlameImage) return;
  float sx = 1, sy = 1;
  platform::GetScale(sx, sy);
  platform::SetScale(2, 2);
  platform::DrawImage(images.FlameImage, flight.CraftX + 32, flight.CraftY + 32 + kFlameBelow,
                      flight.FlameFrame);
  platform::SetScale(sx, sy);
}

void StopThrust(Flight& flight) {
  UpdateFlame(flight, false);
  StopEngine();
}

}  // namespace crownlift
