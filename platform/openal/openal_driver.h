// openal_driver.h - audio output through OpenAL, for every backend that has
// it: the desktop's OpenAL Soft (platform/sdl/) and Emscripten's OpenAL on
// Web Audio (platform/web/).
//
//   MakeOpenALDriver    one device; "" is OpenAL's default device
//   OpenALDriverEntry   that device's line in a backend's driver list
//   DefaultDeviceOpens  whether OpenAL's default device can be opened now
#pragma once

#include "platform/common/audio_internal.h"  // Required for: AudioDriver, AudioDriverEntry

#include <memory>  // Required for: std::unique_ptr
#include <string>  // Required for: device names

namespace platform::openal {

std::unique_ptr<AudioDriver> MakeOpenALDriver(const std::string& device);
// "OpenAL Default" for OpenAL's default device (""), "OpenAL <device>" for a
// named one: the names the settings overlay shows and Setup.ini stores.
AudioDriverEntry OpenALDriverEntry(const std::string& device);
// Opens the default device for a moment and closes it again.
bool DefaultDeviceOpens();

}  // namespace platform::openal
