// audio_drivers.cpp - which audio outputs the browser backend offers.
//
// OpenAL, which Emscripten implements on Web Audio, through the same driver
// as the desktop's (platform/openal/openal_driver.h), and the silent driver.
// The page starts the program only once the browser allows sound (after the
// player's first click or key, or at once where the browser allows it
// without), so the audio context the driver opens is a running one.
//
// Depends on: Emscripten's OpenAL (-lopenal).
#include "platform/common/audio_internal.h"
#include "platform/openal/openal_driver.h"  // Required for: the OpenAL entry

namespace platform {

std::vector<AudioDriverEntry> BackendAudioDrivers() {
  return {
      openal::OpenALDriverEntry(""),
      {"Silent", false, [] { return MakeSilentDriver(); }},
  };
}

bool BackendOpenALAvailable() { return openal::DefaultDeviceOpens(); }

}  // namespace platform
