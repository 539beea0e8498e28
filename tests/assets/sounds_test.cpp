// Sounds the build ships: the effect waves are 16-bit mono PCM of sensible
// length, loud but never clipped, and start and end at rest (no click); the
// jingle is Ogg Vorbis that decodes to one to two seconds.
#include <gtest/gtest.h>  // Required for: TEST, EXPECT_*

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::abs
#include <cstdio>     // Required for: std::snprintf
#include <cstdlib>    // Required for: std::abs (integers)
#include <string>     // Required for: paths
#include <vector>     // Required for: samples, envelopes

#include "asset_files.h"  // Required for: ReadWav, DecodeOgg, FilesDir

namespace assettest {
namespace {

struct WaveCase {
  const char* file;
  double minSeconds, maxSeconds;
};

// 098 is replayed at rates up to 2 as a menu blip: it must stay short.
const WaveCase kWaves[] = {
    {"002.wav", 0.3, 1.5}, {"003.wav", 0.2, 1.0}, {"004.wav", 0.2, 1.0},
    {"096.wav", 0.8, 2.5}, {"097.wav", 0.5, 2.0}, {"098.wav", 0.04, 0.12},
};

class EffectWave : public testing::TestWithParam<WaveCase> {};

TEST_P(EffectWave, IsShortLoudUnclippedMonoPcm) {
  const WaveCase& c = GetParam();
  Wav w = ReadWav(FilesDir() + "/" CROWNLIFT_GAME_FOLDER "/" + c.file);
  ASSERT_TRUE(w.ok) << c.file;
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  ASSERT_GT(w.rate, 0);
  ASSERT_FALSE(w.samples.empty());
  double seconds = static_cast<double>(w.samples.size()) / w.rate;
  EXPECT_GE(seconds, c.minSeconds) << c.file;
  EXPECT_LE(seconds, c.maxSeconds) << c.file;

  int peak = 0, atRail = 0;
  for (int16_t s : w.samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    atRail += s >= 32767 || s <= -32767;
  }
  EXPECT_EQ(atRail, 0) << c.file << " clips";
  EXPECT_LT(peak, 32767 * 0.95) << c.file;
  EXPECT_GT(peak, 32767 * 0.5) << c.file << " is too quiet";
  // At rest at both ends: a sound cut or started mid-swing clicks.
  EXPECT_LT(std::abs(static_cast<int>(w.samples.front())), 300) << c.file;
  EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 300) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Files, EffectWave, testing::ValuesIn(kWaves),
                         [](const testing::TestParamInfo<WaveCase>& param) {
                           return "sfx" + std::string(param.param.file).substr(0, 3);
                         });

TEST(EffectWaves, OnlyTheUsedNumbersArePresent) {
  int present = 0;
  for (int n = 1; n <= 200; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.wav", n);
    present += ReadWav(FilesDir() + "/" CROWNLIFT_GAME_FOLDER "/" + name).ok;
  }
  EXPECT_EQ(present, 6);
}

TEST(EffectWaves, TheTwoPickUpChimesDiffer) {
  Wav queen = ReadWav(FilesDir() + "/" CROWNLIFT_GAME_FOLDER "/003.wav");
  Wav king = ReadWav(FilesDir() + "/" CROWNLIFT_GAME_FOLDER "/004.wav");
  ASSERT_TRUE(queen.ok && king.ok);
  EXPECT_NE(queen.samples, king.samples);
}

// Every sound the generator makes, as -1..1 samples.
std::vector<float> Samples(const std::string& file) {
  std::vector<float> out;
  if (file.size() > 4 && file.substr(file.size() - 4) == ".ogg") {
    Ogg ogg = DecodeOgg(FilesDir() + "/" + file);
    return ogg.samples;
  }
  Wav w = ReadWav(FilesDir() + "/" + file);
  for (int16_t s : w.samples) out.push_back(s / 32768.0f);
  return out;
}

// No DC offset, and every effect and the jingle mastered to a peak of
// -1 dBFS (0.891); the engine loop is soft. The jingle goes through the Ogg
// encoder, whose ripple may move its peak by a fraction of a decibel.
TEST(GeneratedSounds, HaveNoOffsetAndPeakWhereMastered) {
  const struct {
    const char* file;
    float peakLow, peakHigh;
  } cases[] = {
      {CROWNLIFT_GAME_FOLDER "/002.wav", 0.885f, 0.897f},
      {CROWNLIFT_GAME_FOLDER "/003.wav", 0.885f, 0.897f},
      {CROWNLIFT_GAME_FOLDER "/004.wav", 0.885f, 0.897f},
      {CROWNLIFT_GAME_FOLDER "/096.wav", 0.885f, 0.897f},
      {CROWNLIFT_GAME_FOLDER "/097.wav", 0.885f, 0.897f},
      {CROWNLIFT_GAME_FOLDER "/098.wav", 0.885f, 0.897f},
      {"Common/open.ogg", 0.84f, 0.944f},
      {CROWNLIFT_GAME_FOLDER "/thrust.wav", 0.2f, 0.5f},
  };
  for (const auto& c : cases) {
    const std::vector<float> samples = Samples(c.file);
    ASSERT_FALSE(samples.empty()) << c.file;
    double sum = 0;
    float peak = 0;
    for (float v : samples) {
      sum += v;
      peak = std::max(peak, std::abs(v));
    }
    const double mean = sum / static_cast<double>(samples.size());
    std::printf("%-16s mean %+.5f  peak %.4f (%.2f dBFS)\n", c.file, mean, peak,
                20 * std::log10(peak));
    EXPECT_LT(std::abs(mean), 0.005) << c.file;
    EXPECT_GE(peak, c.peakLow) << c.file;
    EXPECT_LE(peak, c.peakHigh) << c.file;
  }
}

// 5 ms loudness envelope.
std::vector<double> Envelope(const std::vector<float>& samples, int rate) {
  const size_t step = static_cast<size_t>(rate / 200);
  std::vector<double> env;
  for (size_t i = 0; i + step <= samples.size(); i += step) {
    double e = 0;
    for (size_t k = i; k < i + step; ++k) e += samples[k] * samples[k];
    env.push_back(std::sqrt(e / step));
  }
  return env;
}

// Zero crossings per 20 ms window: a rough pitch line.
std::vector<double> Crossings(const std::vector<float>& samples, int rate) {
  const size_t step = static_cast<size_t>(rate / 50);
  std::vector<double> out;
  for (size_t i = 0; i + step <= samples.size(); i += step) {
    int n = 0;
    for (size_t k = i + 1; k < i + step; ++k) n += (samples[k - 1] < 0) != (samples[k] < 0);
    out.push_back(n);
  }
  return out;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= n;
  mb /= n;
  double num = 0, da = 0, db = 0;
  for (size_t i = 0; i < n; ++i) {
    num += (a[i] - ma) * (b[i] - mb);
    da += (a[i] - ma) * (a[i] - ma);
    db += (b[i] - mb) * (b[i] - mb);
  }
  return num / std::sqrt(da * db + 1e-12);
}

// The king's and the queen's pick-ups must be told apart by ear: neither the
// shape of their loudness over time nor the line of their pitch may follow
// the other's closely (near twins, one transposed, correlate above 0.9).
TEST(EffectWaves, ThePickUpsAreClearlyDistinct) {
  Wav queen = ReadWav(FilesDir() + "/" CROWNLIFT_GAME_FOLDER "/003.wav");
  Wav king = ReadWav(FilesDir() + "/" CROWNLIFT_GAME_FOLDER "/004.wav");
  ASSERT_TRUE(queen.ok && king.ok);
  const std::vector<float> q = Samples(CROWNLIFT_GAME_FOLDER "/003.wav"),
                           k = Samples(CROWNLIFT_GAME_FOLDER "/004.wav");
  const double loudness = Correlation(Envelope(q, queen.rate), Envelope(k, king.rate));
  const double pitch = Correlation(Crossings(q, queen.rate), Crossings(k, king.rate));
  std::printf("pick-ups: loudness correlation %.2f, pitch-line correlation %.2f\n", loudness,
              pitch);
  EXPECT_LT(loudness, 0.7);
  EXPECT_LT(pitch, 0.7);
}

TEST(Jingle, DecodesAsOggVorbisOfOneToTwoSeconds) {
  Ogg ogg = DecodeOgg(FilesDir() + "/Common/open.ogg");
  ASSERT_TRUE(ogg.ok);
  EXPECT_EQ(ogg.channels, 1);
  ASSERT_GT(ogg.rate, 0);
  double seconds = static_cast<double>(ogg.samples.size()) / ogg.rate;
  EXPECT_GE(seconds, 1.0);
  EXPECT_LE(seconds, 2.0);
  float peak = 0;
  for (float s : ogg.samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 0.99f);
}

}  // namespace
}  // namespace assettest
