// al_fixes.h - the OpenAL driver (openal_driver.cpp) on Emscripten's OpenAL,
// which the browser build (platform/web/program.cmake) compiles with this
// header included first.
//
// Emscripten 3.1.6's alSourcePlayv, alSourcePausev, alSourceRewindv and
// alSourceStopv hand a source's name where its source object is expected and
// throw. Each is replaced here by the one-source call for every source in
// turn: Web Audio starts sources at the audio clock's current time, which
// does not move while the program runs, so the two sources of a mono channel
// still start together.
#pragma once

#include <AL/al.h>  // Required for: the one-source calls

namespace platform::openal {

inline void EachSource(ALsizei count, const ALuint* sources, void (*call)(ALuint)) {
  for (ALsizei i = 0; i < count; ++i) call(sources[i]);
}

}  // namespace platform::openal

#define alSourcePlayv(count, sources) platform::openal::EachSource(count, sources, alSourcePlay)
#define alSourcePausev(count, sources) platform::openal::EachSource(count, sources, alSourcePause)
#define alSourceRewindv(count, sources) platform::openal::EachSource(count, sources, alSourceRewind)
#define alSourceStopv(count, sources) platform::openal::EachSource(count, sources, alSourceStop)
