// frame_pacing_test.cpp - which of the page's frame callbacks run a frame
// (platform/web/frame_pacing.h), built for the host: callbacks at the rates
// of real displays, with the jitter browsers give them, and stalls.
#include <gtest/gtest.h>

#include <cmath>   // Required for: std::sin
#include <vector>  // Required for: the callbacks' times

#include "platform/web/frame_pacing.h"

namespace {

using platform::web::FramePacer;

// Frames run by callbacks every `period` ms for `seconds`, each off by up to
// `jitter` ms (a fixed, uneven pattern, the same on every run).
int FramesRun(double period, double jitter, double seconds, std::vector<double>* ran = nullptr) {
  FramePacer pacer;
  pacer.Start(0);
  int frames = 0;
  for (int i = 0; i * period < seconds * 1000; ++i) {
    const double now = i * period + jitter * std::sin(i * 2.3);
    if (pacer.Due(now)) {
      ++frames;
      if (ran) ran->push_back(now);
    }
  }
  return frames;
}

TEST(WebFramePacing, ASixtyHertzDisplayRunsEveryCallbackEvenWhenTheyJitter) {
  EXPECT_EQ(FramesRun(1000.0 / 60, 0, 10), 600);
  EXPECT_EQ(FramesRun(1000.0 / 60, 2.5, 10), 600);
  // A display a little slower (59.94 Hz) runs a frame on every refresh too.
  EXPECT_EQ(FramesRun(1001.0 / 60, 1.0, 10), 600);
}

TEST(WebFramePacing, FasterDisplaysStillPlayAtSixtyFramesASecond) {
  std::vector<double> ran;
  EXPECT_EQ(FramesRun(1000.0 / 120, 1.0, 10, &ran), 600);
  for (size_t i = 1; i < ran.size(); ++i) {
    EXPECT_NEAR(ran[i] - ran[i - 1], 1000.0 / 60, 2.5) << "frame " << i;
  }
  const int at144 = FramesRun(1000.0 / 144, 0.5, 10);
  EXPECT_GE(at144, 590);
  EXPECT_LE(at144, 610);
}

TEST(WebFramePacing, ASlowerDisplayRunsEveryCallback) {
  EXPECT_EQ(FramesRun(1000.0 / 30, 1.0, 10), 300);
}

TEST(WebFramePacing, AfterAStallTheFramesDoNotRushToCatchUp) {
  FramePacer pacer;
  pacer.Start(0);
  const double period = 1000.0 / 120;
  int before = 0;
  for (int i = 0; i < 12; ++i) before += pacer.Due(i * period);
  EXPECT_EQ(before, 6);
  // 250 ms with no callback (a long frame, a hidden tab), then 120 Hz again:
  // the first callback runs, and from it the frames keep their 1/60 s.
  const double resume = 11 * period + 250;
  std::vector<bool> ran;
  for (int i = 0; i < 8; ++i) ran.push_back(pacer.Due(resume + i * period));
  EXPECT_EQ(ran, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

}  // namespace
