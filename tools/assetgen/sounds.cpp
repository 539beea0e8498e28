// Sounds: the game's numbered effects and the start-up jingle.
//
// 002 crash, 003 the grip takes royal 2 (the queen), 004 it takes royal 1
// (the king), 096 game over, 097 level complete, 098 the menu blip (played
// at rates 0.95 to 2, so it is short and bright). The jingle plays once at
// start-up while the rest loads.
#include "tools/assetgen/sounds.h"

#include "tools/assetgen/synth.h"    // Required for: Voice, Render, Note
#include "tools/assetgen/writers.h"  // Required for: kSampleRate

namespace assetgen {
namespace {

constexpr float kPeak = kEffectPeak;

Voice Tone(Wave wave, float start, int note, float hold, float decay, float volume) {
  Voice v;
  v.wave = wave;
  v.start = start;
  v.freq = Note(note);
  v.attack = 0.004f;
  v.sustain = hold;
  v.decay = decay;
  v.volume = volume;
  return v;
}

std::vector<float> Crash() {
  Voice burst;  // the blast: noise falling in pitch
  burst.wave = Wave::Noise;
  burst.freq = 5200;
  burst.slide = -2.2f;
  burst.attack = 0.001f;
  burst.sustain = 0.06f;
  burst.punch = 0.8f;
  burst.decay = 0.75f;
  burst.lowpass = 7000;
  burst.volume = 0.8f;
  burst.seed = 2;
  Voice boom;  // the thump underneath
  boom.wave = Wave::Square;
  boom.duty = 0.35f;
  boom.freq = 150;
  boom.slide = -2.6f;
  boom.attack = 0.001f;
  boom.sustain = 0.04f;
  boom.decay = 0.42f;
  boom.lowpass = 900;
  boom.volume = 0.7f;
  Voice crackle = burst;  // debris a moment later
  crackle.start = 0.11f;
  crackle.freq = 1800;
  crackle.slide = -1.2f;
  crackle.punch = 0;
  crackle.decay = 0.55f;
  crackle.volume = 0.4f;
  crackle.seed = 7;
  return Render({burst, boom, crackle}, 0.95f, kPeak);
}

// The king's pick-up: a rising square-wave arpeggio, four clear steps.
std::vector<float> KingChime() {
  const int notes[4] = {3, 7, 10, 15};  // C5 E5 G5 C6
  std::vector<Voice> voices;
  const float step = 0.055f;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Voice v = Tone(Wave::Square, i * step, notes[i], last ? 0.1f : step * 0.7f,
                   last ? 0.22f : 0.03f, 0.34f);
    v.duty = 0.25f;
    v.dutySweep = 0.6f;
    v.lowpass = 5000;
    voices.push_back(v);
  }
  voices.push_back(
      Tone(Wave::Triangle, 0, notes[0] - 24, 0.12f, 0.1f, 0.4f));  // a low step under it
  return Render(voices, 0.5f, kPeak);
}

// The queen's pick-up: a sparkling sine that swells in high up and glides
// down an octave, with a soft bell at the end: a glide that grows, where the
// king's chime climbs in steps and fades.
std::vector<float> QueenSweep() {
  Voice glide = Tone(Wave::Sine, 0, 31, 0.06f, 0.16f, 0.55f);  // from E7
  glide.attack = 0.22f;                                        // swelling in
  glide.slide = -2.6f;  // down about an octave over the sound
  glide.vibratoDepth = 0.025f;
  glide.vibratoRate = 16;
  Voice shimmer = glide;  // a fifth above, quieter
  shimmer.freq = Note(38);
  shimmer.volume = 0.18f;
  Voice bell = Tone(Wave::Triangle, 0.28f, 19, 0.02f, 0.14f, 0.3f);  // E6, where the glide lands
  return Render({glide, shimmer, bell}, 0.45f, kPeak);
}

std::vector<float> GameOver() {
  std::vector<Voice> voices;
  const int fall[4] = {-2, -3, -4, -5};  // G4 F#4 F4 E4: a slow chromatic sigh
  for (int i = 0; i < 4; ++i) {
    Voice v = Tone(Wave::Square, i * 0.24f, fall[i], 0.14f, 0.08f, 0.32f);
    v.duty = 0.5f;
    v.lowpass = 3000;
    voices.push_back(v);
    Voice under = Tone(Wave::Triangle, i * 0.24f, fall[i] - 12, 0.16f, 0.06f, 0.42f);
    voices.push_back(under);
  }
  Voice last = Tone(Wave::Square, 0.96f, -17, 0.25f, 0.55f, 0.34f);  // E3, sinking
  last.duty = 0.3f;
  last.slide = -0.35f;
  last.vibratoDepth = 0.018f;
  last.vibratoRate = 5.5f;
  last.lowpass = 2200;
  voices.push_back(last);
  Voice low = Tone(Wave::Saw, 0.96f, -29, 0.25f, 0.55f, 0.3f);
  low.slide = -0.35f;
  low.lowpass = 600;
  voices.push_back(low);
  return Render(voices, 1.85f, kPeak);
}

std::vector<float> LevelComplete() {
  std::vector<Voice> voices;
  const int run[5] = {3, 7, 10, 15, 19};  // C5 E5 G5 C6 E6
  for (int i = 0; i < 5; ++i) {
    Voice v = Tone(Wave::Square, i * 0.07f, run[i], 0.04f, 0.04f, 0.3f);
    v.duty = 0.25f;
    v.lowpass = 7000;
    voices.push_back(v);
  }
  for (int n : {15, 19, 22}) {  // the held chord C6 E6 G6
    Voice v = Tone(Wave::Square, 0.38f, n, 0.22f, 0.4f, 0.2f);
    v.duty = 0.5f;
    v.dutySweep = -0.5f;
    v.vibratoDepth = 0.008f;
    v.vibratoRate = 7;
    v.lowpass = 5000;
    voices.push_back(v);
  }
  for (int i = 0; i < 3; ++i) {  // bass steps C4 G4 C5
    const int bass[3] = {-9, -2, 3};
    voices.push_back(Tone(Wave::Triangle, i * 0.14f, bass[i] - 12, 0.08f, 0.05f, 0.45f));
  }
  voices.push_back(Tone(Wave::Triangle, 0.38f, -21, 0.22f, 0.4f, 0.45f));
  return Render(voices, 1.05f, kPeak);
}

std::vector<float> MenuBlip() {
  Voice v = Tone(Wave::Square, 0, 18, 0.012f, 0.05f, 0.5f);  // D#6, lifting a little
  v.duty = 0.3f;
  v.slide = 2.5f;
  v.attack = 0.002f;
  v.lowpass = 8000;
  Voice click = Tone(Wave::Triangle, 0, 30, 0.006f, 0.03f, 0.3f);
  return Render({v, click}, 0.075f, kPeak);
}

}  // namespace

std::vector<EffectSound> MakeEffects() {
  return {
      {"002.wav", Crash()},    {"003.wav", QueenSweep()},    {"004.wav", KingChime()},
      {"096.wav", GameOver()}, {"097.wav", LevelComplete()}, {"098.wav", MenuBlip()},
  };
}

std::vector<float> MakeJingle() {
  // A bright two-bar fanfare in C: a pick-up, a rising melody, a held
  // chord. 0.12 s per step.
  std::vector<Voice> voices;
  const float s = 0.12f;
  struct Step {
    int at;    // step number
    int note;  // semitones from A4
    int len;   // steps
  };
  const Step melody[] = {{0, -2, 1}, {1, 3, 1},  {2, 7, 1}, {3, 10, 2},
                         {5, 7, 1},  {6, 10, 1}, {7, 15, 5}};
  for (const Step& m : melody) {
    float tail = m.len > 2 ? 0.43f : 0.08f;  // the last, long note rings out
    Voice v = Tone(Wave::Square, m.at * s, m.note, m.len * s - 0.03f, tail, 0.3f);
    v.duty = 0.25f;
    v.lowpass = 6500;
    if (m.len > 2) {
      v.vibratoDepth = 0.01f;
      v.vibratoRate = 6.5f;
    }
    voices.push_back(v);
    Voice octave = v;  // a quiet octave above for sparkle
    octave.freq *= 2;
    octave.wave = Wave::Triangle;
    octave.volume = 0.12f;
    voices.push_back(octave);
  }
  const Step harmony[] = {{3, 3, 2}, {5, 3, 1}, {6, 7, 1}, {7, 10, 5}, {7, 7, 5}};
  for (const Step& h : harmony) {
    Voice v =
        Tone(Wave::Square, h.at * s, h.note, h.len * s - 0.03f, h.len > 2 ? 0.4f : 0.06f, 0.13f);
    v.duty = 0.5f;
    v.lowpass = 3500;
    voices.push_back(v);
  }
  const Step bass[] = {{0, -21, 1}, {1, -9, 2}, {3, -14, 2}, {5, -9, 2}, {7, -21, 5}};
  for (const Step& b : bass) {
    voices.push_back(Tone(Wave::Triangle, b.at * s, b.note, b.len * s - 0.02f, 0.1f, 0.5f));
  }
  for (int i = 0; i < 8; ++i) {  // soft hat ticks on every step
    Voice hat;
    hat.wave = Wave::Noise;
    hat.start = i * s;
    hat.freq = 9000;
    hat.attack = 0.001f;
    hat.sustain = 0.005f;
    hat.decay = i % 2 == 0 ? 0.05f : 0.025f;
    hat.volume = i % 2 == 0 ? 0.12f : 0.07f;
    hat.seed = 11 + i;
    voices.push_back(hat);
  }
  std::vector<float> out = Render(voices, 1.9f, 1.0f);
  AddEcho(out, 0.18f, 0.22f);
  // Fade the echo's tail to silence over the last 0.2 s.
  const size_t tail = static_cast<size_t>(0.2f * kSampleRate);
  for (size_t i = 0; i < tail && i < out.size(); ++i) {
    out[out.size() - 1 - i] *= static_cast<float>(i) / tail;
  }
  Master(out, kEffectPeak);
  return out;
}

std::vector<float> MakeThrust() {
  // Low rumbling noise through a soft low-pass, a hum under it and a faint
  // hiss of the jet; all held steady for the whole loop.
  const float seconds = 1.0f, crossfade = 0.15f;
  Voice rumble;
  rumble.wave = Wave::Noise;
  rumble.freq = 900;
  rumble.attack = 0.001f;
  rumble.sustain = seconds + crossfade;
  rumble.decay = 0.001f;
  rumble.lowpass = 260;
  rumble.volume = 0.9f;
  rumble.seed = 31;
  Voice hum = rumble;
  hum.wave = Wave::Triangle;
  hum.freq = 55;
  hum.vibratoDepth = 0.03f;
  hum.vibratoRate = 6.6667f;  // whole cycles in the loop's second
  hum.lowpass = 0;
  hum.volume = 0.25f;
  Voice hiss = rumble;
  hiss.freq = 9000;
  hiss.lowpass = 2500;
  hiss.volume = 0.06f;
  hiss.seed = 37;
  // Soft: about -8 dBFS, under the effects it plays beside.
  return RenderLoop({rumble, hum, hiss}, seconds, crossfade, 0.4f);
}

}  // namespace assetgen
