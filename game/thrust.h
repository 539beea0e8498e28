// thrust.h - what the craft shows and sounds while it thrusts.
//
// A small flame flickers under the craft (three frames of flame.png, turned
// over every three frames) and a soft engine loop (thrust.wav) plays on a
// channel of its own, at the volume the settings give effects. Both follow
// the thrust control frame by frame and never while the craft is exploding.
// The loop takes no slot of the effect ring and touches neither the seeded
// random generator nor the sprite counters, so nothing else of the game
// changes with it. Both files are optional: without them the craft is silent
// and flameless as before.
#pragma once

#include "platform/platform.h"  // Required for: Image, Sound, Channel

namespace crownlift {

extern platform::Image* FlameImage;       // flame.png, three cells of 16 x 16
extern platform::Sound* ThrustSound;      // thrust.wav, looping
extern platform::Channel* ThrustChannel;  // the engine loop's own channel, once made
extern bool FlameShown;                   // the flame is drawn with the craft this frame
extern int FlameFrame;                    // which of the three cells

// Forgets the flame, the loop and its channel without unloading them (the
// platform that held them is new or gone): start-up and test fixtures.
void ResetThrust();

// Loads (or reloads) the flame and the engine loop from the current folder.
void LoadThrustAssets();
// Stops the engine and lets go of the flame, the loop and the channel.
void UnloadThrustAssets();
// Once per play frame, before the craft is drawn: thrusting is whether the
// flight would thrust now (Up held, not crashed).
void UpdateThrust(bool thrusting);
// Draws the flame under the craft when it is shown.
void DrawFlame();
// Silences the engine and hides the flame: pause, level end, game end.
void StopThrust();

}  // namespace crownlift
