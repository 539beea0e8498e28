// openal_driver.cpp - audio output through one OpenAL device: OpenAL Soft on
// the desktop, Emscripten's OpenAL on Web Audio in the browser (whose build
// includes al_fixes.h first).
//
// Sounds become AL buffers when loaded; a channel plays through an AL source.
// OpenAL Soft mixes in its own thread, so the program itself stays on one.
//
// Channels are cheap handles: the engine allocates a fresh one whenever it
// had to stop a busy one and never gives any back, while OpenAL offers only a
// few hundred sources. So a channel holds a source only from Cue until it is
// stopped, and the sources of finished channels are taken back when the pool
// runs dry. A cued channel sits at its sound's start, waiting for Resume
// (OpenAL has no paused-at-start state of its own, so the driver keeps it).
//
// Volume and pan follow a balance law, the same as the OSS mixer's: a channel
// at volume v and pan p sends v x min(1, 1 - p) to the left output and
// v x min(1, 1 + p) to the right, so a centred effect reaches each side at
// exactly its volume and a panned one only loses level on the far side.
// OpenAL's own panning of one mono source would give a centred sound about
// 0.6 of its gain on each side of a stereo output, so a channel of a mono
// sound plays through two sources instead, one placed hard left and one hard
// right, each carrying its side's gain, started together (alSourcePlayv)
// and always moved together. Stereo sounds keep one source and ignore the
// pan, as OpenAL does. Volumes above 1 raise the sources' gain ceiling so
// they are really louder.
//
// Fades. A loop starts wherever its file starts and a stop cuts a sound
// wherever it stands: both mid-wave, so both click. OpenAL Soft sets a
// source's gain at once when the source starts, but moves it to a new value
// gradually over one mixing update (a few to some tens of milliseconds). So
// a looping sound starts at gain 0 and is given its gain once the mixer has
// run it (its sample offset has moved; Update looks every frame), and a
// stopped sound is turned down to 0 and stopped for good only kReleaseMs
// later, its sources set aside until then: the channel itself is free and
// silent at once, as before.
//
// Depends on: OpenAL (OpenAL Soft, or Emscripten's).

#include "platform/openal/openal_driver.h"

#include "platform/common/audio_internal.h"

#include <AL/al.h>   // Required for: buffers, sources
#include <AL/alc.h>  // Required for: devices, contexts

#include <algorithm>  // Required for: std::max, std::clamp
#include <chrono>     // Required for: when a stopped sound's fade is over
#include <cmath>      // Required for: std::isfinite

namespace platform::openal {
namespace {

struct SoundSlot {
  ALuint buffer = 0;
  bool loop = false;
  bool present = false;
  bool stereo = false;
};

// The sources of one playing channel: [0] the left (or the only) one, [1] the
// right one of a mono sound.
constexpr int kSides = 2;

// Longer than any mixing update OpenAL Soft makes, so a turned-down source
// has reached silence before it is stopped.
constexpr std::chrono::milliseconds kReleaseMs{150};

struct ChannelSlot {
  bool hasSource = false;
  ALuint source[kSides] = {0, 0};
  int sources = 0;  // 1 for a stereo sound, 2 for a mono one
  int sound = 0;
  bool cued = false;    // at the sound's start, waiting for Resume
  bool rising = false;  // a loop started at gain 0, waiting for the mixer to run it
  float volume = 1.0f, pan = 0.0f, rate = 1.0f;
};

// The sources of a stopped sound, turned down, until they are stopped for good.
struct Release {
  ALuint source[kSides] = {0, 0};
  int sources = 0;
  ALuint buffer = 0;
  std::chrono::steady_clock::time_point over;
};

class OpenALDriver final : public AudioDriver {
 public:
  explicit OpenALDriver(std::string device) : deviceName_(std::move(device)) {}
  ~OpenALDriver() override { Close(); }

  bool Open() override {
    Close();
    device_ = alcOpenDevice(deviceName_.empty() ? nullptr : deviceName_.c_str());
    if (!device_) return false;
    // Room for every channel of the effect ring to sound at once, at two
    // sources each (OpenAL Soft's default is 256 sources in all).
    const ALCint attributes[] = {ALC_MONO_SOURCES, 600, ALC_STEREO_SOURCES, 16, 0};
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
      Close();
      return false;
    }
    alGetError();  // start with a clean error state
    return true;
  }

  void Close() override {
    if (context_) {
      MakeCurrent();
      for (ChannelSlot& channel : channels_) ReleaseSource(channel);
      EndReleases(true);
      if (!freeSources_.empty()) alDeleteSources(ALsizei(freeSources_.size()), freeSources_.data());
      for (SoundSlot& sound : sounds_) {
        if (sound.present) alDeleteBuffers(1, &sound.buffer);
      }
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
    sounds_.clear();
    channels_.clear();
    freeSources_.clear();
    releases_.clear();
  }

  int AddSound(const PcmData& pcm, bool loop) override {
    if (!MakeCurrent() || pcm.rate <= 0 || (pcm.channels != 1 && pcm.channels != 2)) return 0;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)),
                 pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    sounds_.push_back({buffer, loop, true, pcm.channels == 2});
    return int(sounds_.size());
  }

  void RemoveSound(int sound) override {
    SoundSlot* slot = SoundAt(sound);
    if (!slot || !MakeCurrent()) return;
    // AL refuses to delete a buffer that a source still holds.
    EndReleases(true, slot->buffer);
    for (ChannelSlot& channel : channels_) {
      if (channel.sound == sound) {
        ReleaseSource(channel);
        channel.sound = 0;
      }
    }
    alDeleteBuffers(1, &slot->buffer);
    *slot = SoundSlot{};
  }

  int AllocChannel() override {
    if (!context_) return 0;
    channels_.emplace_back();
    return int(channels_.size());
  }

  void Cue(int channel, int sound) override {
    ChannelSlot* slot = ChannelAt(channel);  // makes the context current
    SoundSlot* data = SoundAt(sound);
    if (!slot || !data) return;
    const int wanted = data->stereo ? 1 : kSides;
    if (slot->hasSource && slot->sources != wanted) ReleaseSource(*slot);
    if (!slot->hasSource && !AcquireSources(*slot, wanted)) return;
    alSourceStopv(slot->sources, slot->source);
    for (int i = 0; i < slot->sources; ++i) {
      alSourcei(slot->source[i], AL_BUFFER, ALint(data->buffer));
      alSourcei(slot->source[i], AL_LOOPING, data->loop ? AL_TRUE : AL_FALSE);
    }
    alSourceRewindv(slot->sources, slot->source);
    slot->sound = sound;
    slot->cued = true;
    slot->rising = false;
    ApplySettings(*slot);
  }

  void SetVolume(int channel, float volume) override {
    if (ChannelSlot* slot = ChannelAt(channel); slot && std::isfinite(volume)) {
      slot->volume = std::max(volume, 0.0f);
      if (slot->hasSource) ApplySettings(*slot);
    }
  }

  void SetPan(int channel, float pan) override {
    if (ChannelSlot* slot = ChannelAt(channel); slot && std::isfinite(pan)) {
      slot->pan = std::clamp(pan, -1.0f, 1.0f);
      if (slot->hasSource) ApplySettings(*slot);
    }
  }

  void SetRate(int channel, float rate) override {
    // AL accepts only positive pitches.
    if (ChannelSlot* slot = ChannelAt(channel); slot && std::isfinite(rate) && rate > 0) {
      slot->rate = rate;
      if (slot->hasSource) ApplySettings(*slot);
    }
  }

  void Resume(int channel) override {
    ChannelSlot* slot = ChannelAt(channel);
    if (!slot || !slot->hasSource) return;
    ALint state = SourceState(*slot);
    if (slot->cued) {
      const SoundSlot* data = SoundAt(slot->sound);
      slot->rising = data && data->loop;
      ApplySettings(*slot);  // at gain 0 while rising
    }
    if (slot->cued || state == AL_PAUSED) alSourcePlayv(slot->sources, slot->source);
    slot->cued = false;
  }

  void Stop(int channel) override {
    ChannelSlot* slot = ChannelAt(channel);
    if (!slot || !slot->hasSource) return;
    if (slot->cued || SourceState(*slot) != AL_PLAYING) {
      ReleaseSource(*slot);
      return;
    }
    Release release;
    release.sources = slot->sources;
    release.buffer = SoundAt(slot->sound) ? SoundAt(slot->sound)->buffer : 0;
    release.over = std::chrono::steady_clock::now() + kReleaseMs;
    for (int i = 0; i < slot->sources; ++i) {
      release.source[i] = slot->source[i];
      alSourcef(slot->source[i], AL_GAIN, 0.0f);  // the mixer turns it down over an update
    }
    releases_.push_back(release);
    slot->sources = 0;
    slot->hasSource = false;
    slot->cued = false;
    slot->rising = false;
  }

  void Update() override {
    if (!MakeCurrent()) return;
    EndReleases(false);
    for (ChannelSlot& slot : channels_) {
      if (!slot.rising || !slot.hasSource) continue;
      ALint offset = 0;
      alGetSourcei(slot.source[0], AL_SAMPLE_OFFSET, &offset);
      if (offset > 0 || SourceState(slot) != AL_PLAYING) {
        slot.rising = false;
        ApplySettings(slot);  // the mixer brings it up to its gain over an update
      }
    }
  }

  bool Playing(int channel) override {
    ChannelSlot* slot = ChannelAt(channel);
    if (!slot || !slot->hasSource) return false;
    if (slot->cued) return true;
    ALint state = SourceState(*slot);
    return state == AL_PLAYING || state == AL_PAUSED;
  }

 private:
  // AL calls act on the current context. Another driver may have taken that
  // over (the next one opens before the last one closes), so every entry
  // point claims it back.
  bool MakeCurrent() {
    if (!context_) return false;
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
  }

  SoundSlot* SoundAt(int sound) {
    if (sound < 1 || sound > int(sounds_.size()) || !sounds_[size_t(sound - 1)].present) {
      return nullptr;
    }
    return &sounds_[size_t(sound - 1)];
  }

  ChannelSlot* ChannelAt(int channel) {
    if (!MakeCurrent() || channel < 1 || channel > int(channels_.size())) return nullptr;
    return &channels_[size_t(channel - 1)];
  }

  // The sources of a channel move together, so the first one speaks for all.
  static ALint SourceState(const ChannelSlot& slot) {
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source[0], AL_SOURCE_STATE, &state);
    return state;
  }

  bool AcquireSources(ChannelSlot& slot, int count) {
    while (int(freeSources_.size()) < count) {
      ALuint source = 0;
      alGetError();
      alGenSources(1, &source);
      if (alGetError() == AL_NO_ERROR) {
        freeSources_.push_back(source);
      } else {
        ReclaimFinishedSources();
        if (int(freeSources_.size()) < count) return false;
      }
    }
    for (int i = 0; i < count; ++i) {
      slot.source[i] = freeSources_.back();
      freeSources_.pop_back();
      // Positions are relative to the listener and never fade with distance:
      // the position only says which side a source feeds.
      alSourcei(slot.source[i], AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(slot.source[i], AL_ROLLOFF_FACTOR, 0.0f);
    }
    slot.sources = count;
    slot.hasSource = true;
    return true;
  }

  void ReleaseSource(ChannelSlot& slot) {
    if (!slot.hasSource) return;
    alSourceStopv(slot.sources, slot.source);
    for (int i = 0; i < slot.sources; ++i) {
      alSourcei(slot.source[i], AL_BUFFER, 0);
      freeSources_.push_back(slot.source[i]);
    }
    slot.sources = 0;
    slot.hasSource = false;
    slot.cued = false;
    slot.rising = false;
  }

  // Stops the set-aside sources whose fade is over (all of them with `now`,
  // or only those holding `buffer` when one is given) and frees them.
  void EndReleases(bool now, ALuint buffer = 0) {
    const auto time = std::chrono::steady_clock::now();
    for (size_t i = 0; i < releases_.size();) {
      Release& r = releases_[i];
      const bool due = now ? (buffer == 0 || r.buffer == buffer) : time >= r.over;
      if (!due) {
        ++i;
        continue;
      }
      alSourceStopv(r.sources, r.source);
      for (int k = 0; k < r.sources; ++k) {
        alSourcei(r.source[k], AL_BUFFER, 0);
        freeSources_.push_back(r.source[k]);
      }
      releases_.erase(releases_.begin() + std::ptrdiff_t(i));
    }
  }

  void ReclaimFinishedSources() {
    EndReleases(true);
    for (ChannelSlot& slot : channels_) {
      if (slot.hasSource && !slot.cued && SourceState(slot) == AL_STOPPED) ReleaseSource(slot);
    }
  }

  static void ApplySettings(const ChannelSlot& slot) {
    const float volume = slot.rising ? 0.0f : slot.volume;
    if (slot.sources == 1) {  // a stereo sound: its own two channels, no pan
      SetSource(slot.source[0], volume, slot.rate, 0.0f);
      return;
    }
    const float left = volume * std::min(1.0f, 1.0f - slot.pan);
    const float right = volume * std::min(1.0f, 1.0f + slot.pan);
    SetSource(slot.source[0], left, slot.rate, -1.0f);
    SetSource(slot.source[1], right, slot.rate, 1.0f);
  }

  // x -1 is hard left, 1 hard right, 0 straight ahead.
  static void SetSource(ALuint source, float gain, float rate, float x) {
    alSourcef(source, AL_MAX_GAIN, std::max(1.0f, gain));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, rate);
    alSource3f(source, AL_POSITION, x, 0.0f, x == 0.0f ? -1.0f : 0.0f);
  }

  std::string deviceName_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<SoundSlot> sounds_;
  std::vector<ChannelSlot> channels_;
  std::vector<ALuint> freeSources_;
  std::vector<Release> releases_;
};

}  // namespace

std::unique_ptr<AudioDriver> MakeOpenALDriver(const std::string& device) {
  return std::make_unique<OpenALDriver>(device);
}

AudioDriverEntry OpenALDriverEntry(const std::string& device) {
  return {device.empty() ? std::string("OpenAL Default") : "OpenAL " + device, true,
          [device] { return MakeOpenALDriver(device); }};
}

bool DefaultDeviceOpens() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  alcCloseDevice(device);
  return true;
}

}  // namespace platform::openal
