// thrust.h - what the craft shows and sounds while it thrusts.
//
// A small flame flickers under the craft (three frames of flame.png, turned
// over every three frames) and a soft engine loop (thrust.wav) plays on a
// channel of its own, at the volume the settings give effects. Both follow
// the thrust control frame by frame and never while the craft is exploding.
// The flame is part of a flight's look (each flight has its own); the engine
// loop is the play screen's, which alone makes sounds. The loop takes no slot
// of the effect ring and touches neither the flight's generator nor the
// sprite counters, so nothing else of the game changes with it. Both files
// are optional: without them the craft is silent and flameless as before.
#pragma once

#include "game/assets.h"        // Required for: GameImages (the flame)
#include "game/flight.h"        // Required for: Flight
#include "platform/platform.h"  // Required for: Sound, Channel

namespace crownlift {

extern platform::Sound* ThrustSound;      // thrust.wav, looping
extern platform::Channel* ThrustChannel;  // the engine loop's own channel, once made

// Forgets the flame, the loop and its channel without unloading them (the
// platform that held them is new or gone): start-up and test fixtures.
void ResetThrust();

// Loads (or reloads) the flame and the engine loop from the current folder.
void LoadThrustAssets();
// Stops the engine and lets go of the flame, the loop and the channel.
void UnloadThrustAssets();

// Once per frame of flight, before the craft is drawn: thrusting is whether
// the flight thrusts now (Up held, not crashed). Moves the flame's look only.
void UpdateFlame(Flight& flight, bool thrusting);
// The engine loop sounds while thrusting, at the effects' volume.
void SoundThrust(bool thrusting);
// Draws the flame under the craft when it is shown.
void DrawFlame(const Flight& flight, const GameImages& images);
// Silences the engine and hides the flame: pause, level end, game end.
void StopThrust(Flight& flight);

}  // namespace crownlift
