// Sounds: the effect waves and the start-up jingle, as samples.
#pragma once

#include <string>  // Required for: file names
#include <vector>  // Required for: samples

namespace assetgen {

struct EffectSound {
  std::string file;            // e.g. "002.wav"
  std::vector<float> samples;  // mono, -1..1, at kSampleRate
};

std::vector<EffectSound> MakeEffects();
std::vector<float> MakeJingle();
// The engine while the craft thrusts: a soft one-second loop that joins
// itself without a seam.
std::vector<float> MakeThrust();

}  // namespace assetgen
