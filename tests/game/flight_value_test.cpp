// flight_value_test.cpp - a flight is a value: two flights stepped side by
// side, drawn or not, with the program's generator moved between their
// frames, play exactly as each alone; recorded runs verified on several
// threads at once get the verdicts they get one at a time.
#include <gtest/gtest.h>

#include <random>  // Required for: the pilots
#include <thread>  // Required for: the verifying threads
#include <vector>  // Required for: hashes and verdicts

#include "game/assets.h"
#include "game/effect_numbers.h"
#include "game/level.h"
#include "game/recorded_flight.h"
#include "game/recording.h"
#include "game/step.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;

// A pilot that hovers at a height it changes now and then and steers in
// random stretches, the same every time for the same seed: it meets the
// hazards drifting through the field.
class Pilot {
 public:
  explicit Pilot(uint32_t seed) : rng_(seed) {}
  FlightControls Next(const Flight& flight) {
    if (rng_() % 200 == 0) height_ = 200.0f + static_cast<float>(rng_() % 500);
    if (rng_() % 20 == 0) steer_ = static_cast<int>(rng_() % 3);
    FlightControls c;
    c.up = flight.CraftY > height_ && flight.CraftVY > -2;
    c.left = steer_ == 1;
    c.right = steer_ == 2;
    return c;
  }

 private:
  std::mt19937 rng_;
  float height_ = 400;
  int steer_ = 0;
};

// A flight on level 10 (27 hazards drifting through) with its pilot.
struct Flown {
  Flight flight;
  Pilot pilot;
  std::vector<uint32_t> hashes;
  int crashes = 0;
  explicit Flown(uint32_t seed) : pilot(seed) {
    StartFlight(flight, 1280, 960);
    flight.LevelNumber = 9;
    SetUpLevel(flight);
  }
  void Step(bool drawn) {
    const FlightStep step = StepFlight(flight, Images, pilot.Next(flight), drawn);
    if (step.outcome == FlightOutcome::kLevelComplete) BeginNextLevel(flight);
    if (step.outcome == FlightOutcome::kGameOver) StartFlight(flight, 1280, 960);
    for (int i = 0; i < step.effectCount; ++i) crashes += step.effects[i] == kCrashEffect;
    hashes.push_back(GameStateHash(flight));
  }
};

using FlightValueTest = game_testing::GameTest;

TEST_F(FlightValueTest, TwoFlightsSteppedSideBySideMatchEachAlone) {
  constexpr int kFrames = 3000;
  Flown aloneA(7), aloneB(8);
  for (int i = 0; i < kFrames; ++i) aloneA.Step(false);
  for (int i = 0; i < kFrames; ++i) aloneB.Step(false);

  // Side by side: one drawn (as the player's), one not (as a ghost), and the
  // program's own generator moved in between, as a menu would.
  hl::SetRecordDraws(false);
  Flown a(7), b(8);
  for (int i = 0; i < kFrames; ++i) {
    a.Step(true);
    platform::SeedRandom(i);
    platform::RandomInt(0, 99);
    b.Step(false);
  }
  ASSERT_EQ(a.hashes.size(), aloneA.hashes.size());
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(a.hashes[i], aloneA.hashes[i]) << "flight A, frame " << i;
    ASSERT_EQ(b.hashes[i], aloneB.hashes[i]) << "flight B, frame " << i;
  }
  EXPECT_NE(a.hashes.back(), b.hashes.back()) << "two pilots flew the same";
  // The pilots met the level's dangers: each crashed more than once.
  EXPECT_GT(a.crashes, 1);
  EXPECT_GT(b.crashes, 1);
}

// A run recorded as it is flown by a pilot, as the play screen records it.
Recording RecordRun(uint32_t seed, int frames) {
  Recording settings;
  settings.logicalWidth = 1280;
  settings.logicalHeight = 960;
  RecordedFlight run = RecordedFlight::New(settings);
  Pilot pilot(seed);
  int endCode = 0;
  for (int i = 0; i < frames && endCode == 0; ++i) {
    const FlightStep step = run.Step(Images, pilot.Next(run.World()), false);
    if (step.outcome == FlightOutcome::kLevelComplete) run.NextLevel();
    if (step.outcome == FlightOutcome::kGameOver) endCode = 1;
  }
  run.Finish(endCode == 0 ? 2 : endCode);
  return run.Recorded();
}

bool SameVerdict(const ReplayVerdict& a, const ReplayVerdict& b) {
  return a.matched == b.matched && a.divergedAt == b.divergedAt && a.frames == b.frames &&
         a.score == b.score && a.level == b.level && a.lives == b.lives;
}

TEST_F(FlightValueTest, RunsVerifiedOnThreadsGetTheVerdictsTheyGetOneAtATime) {
  std::vector<Recording> runs;
  for (uint32_t seed = 1; seed <= 8; ++seed) runs.push_back(RecordRun(seed, 600 + 150 * seed));
  // Two that no longer play as recorded: a control changed, a score raised.
  runs[2].controls[300] ^= kControlLeft | kControlUp;
  runs[5].finalScore += 100;

  std::vector<ReplayVerdict> alone;
  for (const Recording& r : runs) alone.push_back(VerifyReplay(r, Images));
  EXPECT_TRUE(alone[0].matched);
  EXPECT_FALSE(alone[2].matched);
  EXPECT_GT(alone[2].divergedAt, 300);
  EXPECT_FALSE(alone[5].matched);
  EXPECT_EQ(alone[5].divergedAt, static_cast<int>(runs[5].controls.size()));

  std::vector<ReplayVerdict> together(runs.size());
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (size_t i = t; i < runs.size(); i += 4) together[i] = VerifyReplay(runs[i], Images);
    });
  }
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_TRUE(SameVerdict(together[i], alone[i])) << "run " << i;
  }
}

}  // namespace
