// mix_test.cpp - what the OpenAL driver puts on each side of a stereo output.
//
// OpenAL Soft's wave-file output records the mix (configured through
// ALSOFT_CONF before the library opens its first device; this test is a
// process of its own for that reason). A square wave of known level is
// played centred at the default volume (0.25), then panned half right; each
// burst's peak on the left and on the right of the recording is compared
// with the balance law the OSS mixer follows too: a centred sound reaches
// both sides at its volume, a panned one keeps the near side and loses
// 1 - |pan| of the far one. A looping hum that starts mid-wave is started
// and stopped the way the game's engine loop is, and its first and last
// samples in the recording must change no faster than its steady middle.

#include "platform/openal/openal_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int16_t kLevel = 16000;

platform::PcmData Square(double seconds) {
  platform::PcmData pcm;
  pcm.rate = kRate;
  pcm.channels = 1;
  for (int i = 0; i < int(seconds * kRate); ++i)
    pcm.samples.push_back((i / 50) % 2 ? kLevel : -kLevel);
  return pcm;
}

// Interleaved 16-bit stereo samples of a RIFF WAVE file ("data" chunk).
std::vector<int16_t> ReadWave(const std::string& path, int& channels) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  channels = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size * 256 + uint8_t(bytes[at + 4 + i]);
    if (id == "fmt ") channels = uint8_t(bytes[at + 10]);
    if (id == "data") {
      size = std::min<uint32_t>(size, uint32_t(bytes.size() - at - 8));
      for (size_t i = 0; i + 1 < size; i += 2) {
        samples.push_back(int16_t(uint8_t(bytes[at + 8 + i]) | (uint8_t(bytes[at + 9 + i]) << 8)));
      }
      break;
    }
    at += 8 + size + (size & 1);
  }
  return samples;
}

struct Burst {
  double left = 0, right = 0;  // peak of each side, 1 = full scale
};

// Stretches of sound separated by at least 0.1 s of silence.
std::vector<Burst> Bursts(const std::vector<int16_t>& stereo) {
  std::vector<Burst> bursts;
  size_t quiet = SIZE_MAX / 2;
  for (size_t f = 0; f + 1 < stereo.size(); f += 2) {
    const int l = std::abs(int(stereo[f])), r = std::abs(int(stereo[f + 1]));
    if (l < 100 && r < 100) {
      ++quiet;
      continue;
    }
    if (quiet > kRate / 10) bursts.emplace_back();
    quiet = 0;
    bursts.back().left = std::max(bursts.back().left, l / 32768.0);
    bursts.back().right = std::max(bursts.back().right, r / 32768.0);
  }
  return bursts;
}

TEST(OpenALStereoMixTest, CentredAtItsVolumeOnEachSideAndPannedByTheBalanceLaw) {
  const fs::path dir = fs::temp_directory_path() / ("crownlift-mix-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string wav = (dir / "mix.wav").string(), conf = (dir / "alsoft.conf").string();
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                      << "[wave]\nfile = " << wav << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  unsetenv("ALSOFT_DRIVERS");

  struct Play {
    float volume, pan;
    double left, right;  // expected peaks
  };
  const double full = kLevel / 32768.0;
  const Play plays[] = {{0.25f, 0.0f, 0.25 * full, 0.25 * full},
                        {0.25f, 0.5f, 0.125 * full, 0.25 * full},
                        {0.5f, -1.0f, 0.5 * full, 0}};
  {
    auto driver = platform::openal::MakeOpenALDriver("");
    ASSERT_TRUE(driver->Open()) << "OpenAL Soft's wave output did not open";
    const int sound = driver->AddSound(Square(0.25), false);
    ASSERT_NE(sound, 0);
    for (const Play& p : plays) {
      const int channel = driver->AllocChannel();
      driver->Cue(channel, sound);
      driver->SetVolume(channel, p.volume);
      driver->SetPan(channel, p.pan);
      driver->Resume(channel);
      // The wave output mixes in real time; wait for the sound (a busy
      // machine may hold the mixer back for a long while) and then leave a
      // gap of silence.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (driver->Playing(channel) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ASSERT_FALSE(driver->Playing(channel)) << "the sound never finished";
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    driver->Close();
  }
  int channels = 0;
  const std::vector<Burst> bursts = Bursts(ReadWave(wav, channels));
  fs::remove_all(dir);
  ASSERT_EQ(channels, 2);
  ASSERT_EQ(bursts.size(), std::size(plays));
  for (size_t i = 0; i < bursts.size(); ++i) {
    SCOPED_TRACE("volume " + std::to_string(plays[i].volume) + " pan " +
                 std::to_string(plays[i].pan));
    EXPECT_NEAR(bursts[i].left, plays[i].left, 0.004);
    EXPECT_NEAR(bursts[i].right, plays[i].right, 0.004);
  }
  std::printf("centred at 0.25: left %.4f right %.4f of the wave's %.4f (gain %.3f / %.3f)\n",
              bursts[0].left, bursts[0].right, full, bursts[0].left / full, bursts[0].right / full);
}

// A recording by OpenAL Soft's wave output of what `play` does with a driver.
std::vector<int16_t> Record(const std::function<void(platform::AudioDriver&)>& play,
                            int& channels) {
  const fs::path dir = fs::temp_directory_path() / ("crownlift-mix-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string wav = (dir / "mix.wav").string(), conf = (dir / "alsoft.conf").string();
  // No dither: silence is 0 and a step is the sound's own.
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                      << "dither = false\n[wave]\nfile = " << wav << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  unsetenv("ALSOFT_DRIVERS");
  {
    auto driver = platform::openal::MakeOpenALDriver("");
    EXPECT_TRUE(driver->Open()) << "OpenAL Soft's wave output did not open";
    play(*driver);
    driver->Close();
  }
  std::vector<int16_t> samples = ReadWave(wav, channels);
  fs::remove_all(dir);
  return samples;
}

// Frames of the game's loop: the driver's Update once a frame, for a while.
void Frames(platform::AudioDriver& driver, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    driver.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
}

TEST(OpenALStereoMixTest, LoopStartsAndStopsWithoutAJump) {
  // One second of a 110 Hz sine that loops seamlessly and starts at 0.7 of
  // its peak, as a loop cut from a longer sound does.
  platform::PcmData hum;
  hum.rate = kRate;
  hum.channels = 1;
  for (int i = 0; i < kRate; ++i) {
    hum.samples.push_back(
        int16_t(std::lround(kLevel * std::sin(0.775 + 2 * M_PI * 110 * i / kRate))));
  }
  int channels = 0;
  const std::vector<int16_t> stereo = Record(
      [&](platform::AudioDriver& driver) {
        const int sound = driver.AddSound(hum, true);
        ASSERT_NE(sound, 0);
        const int channel = driver.AllocChannel();
        Frames(driver, 200);
        for (int run = 0; run < 2; ++run) {  // as thrust is pressed twice
          driver.Cue(channel, sound);
          driver.SetVolume(channel, 0.25f);
          driver.Resume(channel);
          Frames(driver, 600);
          ASSERT_TRUE(driver.Playing(channel));
          driver.Stop(channel);
          EXPECT_FALSE(driver.Playing(channel)) << "a stopped channel is free at once";
          Frames(driver, 400);
        }
      },
      channels);
  ASSERT_EQ(channels, 2);
  std::vector<int> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  // The runs: stretches of sound between silences of 0.1 s or more.
  std::vector<std::pair<size_t, size_t>> runs;  // first and last sample that sound
  size_t quiet = SIZE_MAX / 2;
  for (size_t i = 0; i < left.size(); ++i) {
    if (std::abs(left[i]) <= 2) {
      ++quiet;
      continue;
    }
    if (quiet > kRate / 10) runs.push_back({i, i});
    quiet = 0;
    runs.back().second = i;
  }
  ASSERT_EQ(runs.size(), 2u);
  auto largestStep = [&](size_t from, size_t to) {  // over left[from - 1 .. to + 1]
    int largest = 0;
    for (size_t i = from; i <= to + 1 && i < left.size(); ++i) {
      largest = std::max(largest, std::abs(left[i] - left[i - 1]));
    }
    return largest;
  };
  const int edge = kRate / 20;  // the first and last 50 ms
  for (const auto& [first, last] : runs) {
    ASSERT_GT(last - first, size_t(4 * edge));
    const int steady = largestStep(first + 2 * edge, last - 2 * edge);
    const int start = largestStep(first, first + edge), end = largestStep(last - edge, last);
    std::printf(
        "hum from %.3f s to %.3f s: largest step %d at the start, %d at the end, %d "
        "steady\n",
        double(first) / kRate, double(last) / kRate, start, end, steady);
    // A fade adds to the wave's own step at most the fade's step times the
    // level (a few units here); a cut adds the whole level.
    EXPECT_LE(start, steady + steady / 10);
    EXPECT_LE(end, steady + steady / 10);
  }
}

}  // namespace
