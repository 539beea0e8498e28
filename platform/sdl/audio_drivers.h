// audio_drivers.h - the audio output of the SDL backend's own, for the driver
// list (audio_drivers.cpp) and for tests that drive it directly. Its OpenAL
// output is shared with the browser (platform/openal/openal_driver.h).
//
//   MakeOssDriver      an OSS device file such as /dev/dsp, mixed in Update()
#pragma once

#include "platform/common/audio_internal.h"  // Required for: AudioDriver

#include <memory>  // Required for: std::unique_ptr
#include <string>  // Required for: device names

namespace platform::sdl {

std::unique_ptr<AudioDriver> MakeOssDriver(const std::string& path);

}  // namespace platform::sdl
