// audio_drivers.cpp - which audio outputs the browser backend offers.
//
// OpenAL, which Emscripten implements on Web Audio, through the same driver
// as the desktop's (platform/sdl/openal_driver.cpp), and the silent driver.
// The page starts the program only once the browser allows sound (after the
// player's first click or key, or at once where the browser allows it
// without), so the audio context the driver opens is a running one.
//
// Depends on: Emscripten's OpenAL (-lopenal).
#include <AL/alc.h>  // Required for: alcOpenDevice (is Web Audio there?)

#include "platform/common/audio_internal.h"
#include "platform/sdl/audio_drivers.h"  // Required for: MakeOpenALDriver

namespace platform {

std::vector<AudioDriverEntry> BackendAudioDrivers() {
  return {
      {"OpenAL Default", true, [] { return sdl::MakeOpenALDriver(""); }},
      {"Silent", false, [] { return MakeSilentDriver(); }},
  };
}

bool BackendOpenALAvailable() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  alcCloseDevice(device);
  return true;
}

}  // namespace platform
