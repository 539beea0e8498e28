// thrust_test.cpp - the flame under the thrusting craft and its engine loop:
// they follow the Up control, never show or sound while the craft explodes,
// under the pause menu or after the game, and leave the effect ring alone.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::find
#include <set>        // Required for: flame frames seen
#include <string>
#include <vector>

#include "audio/effects.h"
#include "controls/bindings.h"
#include "engine/pause.h"
#include "game/assets.h"
#include "game/level.h"
#include "game/play.h"
#include "game/thrust.h"
#include "scores/scores.h"
#include "engine/state.h"
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
using game_testing::PlayFrame;
using game_testing::PlayGame;
using game_testing::StartTestGame;
using game_testing::TestFlight;
namespace hl = platform::headless;
using Draw = hl::DrawRecord;

constexpr int kEscape = 27, kSpace = 32, kDown = 40;

class ThrustTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    testing_support::ProgramFolder::WriteTestImage(
        folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/flame.png"), 48, 16, 16);
    testing_support::ProgramFolder::WriteTestWave(
        folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/thrust.wav"), 200);
    LoadThrustAssets();
    ASSERT_NE(Images.FlameImage, nullptr);
    ASSERT_NE(ThrustSound, nullptr);
    StartTestGame();
  }
  void TearDown() override {
    UnloadThrustAssets();
    GameTest::TearDown();
  }
  // Presses or lets go of Up as the previous frame's poll would have seen it.
  void HoldUp(bool down) {
    hl::ApplyNow(down ? hl::KeyPress(KeyOf(Up)) : hl::KeyRelease(KeyOf(Up)));
    platform::PollInput();
  }
  // The engine loop's channel as recorded; playing false when there is none.
  static hl::ChannelRecord Engine() {
    for (const hl::ChannelRecord& c : hl::Channels()) {
      if (c.sound == "thrust.wav") return c;
    }
    return hl::ChannelRecord{0, "", 0, 0, 0, false, false, 0};
  }
  static std::vector<Draw> Flames(const std::vector<Draw>& frame) {
    std::vector<Draw> found;
    for (const Draw& d : frame) {
      if (d.kind == Draw::Kind::Image && d.text == "flame.png") found.push_back(d);
    }
    return found;
  }
};

TEST_F(ThrustTest, UpShowsAFlickeringFlameUnderTheCraftAndRunsTheEngineUntilReleased) {
  PlayFrame();
  EXPECT_TRUE(Flames(LastFrame()).empty());
  EXPECT_FALSE(Engine().playing);

  HoldUp(true);
  std::set<int> frames;
  for (int i = 0; i < 12; ++i) {
    PlayFrame();
    const std::vector<Draw> frame = LastFrame();
    const std::vector<Draw> flames = Flames(frame);
    ASSERT_EQ(flames.size(), 1u) << "frame " << i;
    frames.insert(flames[0].frame);
    // Drawn with the craft, under all of it: before the grip's line (which
    // runs from the craft's centre through the flame), the craft's own image
    // and the grip; below the craft's centre.
    size_t flameAt = 0, craftAt = 0, gripAt = 0;
    for (size_t k = 0; k < frame.size(); ++k) {
      if (frame[k].text == "flame.png") flameAt = k;
      if (frame[k].text == "wockit.png") craftAt = k;
      if (frame[k].text == "grip.png") gripAt = k;
    }
    const Draw& craft = frame[craftAt];
    size_t lineAt = 0;
    for (size_t k = 0; k < frame.size(); ++k) {
      const Draw& d = frame[k];
      if (d.kind == Draw::Kind::Line && d.x == craft.x && d.y == craft.y) lineAt = k;
    }
    ASSERT_GT(lineAt, 0u) << "no grip line from the craft's centre";
    EXPECT_LT(flameAt, lineAt);
    EXPECT_LT(flameAt, craftAt);
    EXPECT_LT(flameAt, gripAt);
    EXPECT_FLOAT_EQ(flames[0].x, craft.x);
    EXPECT_GT(flames[0].y, craft.y + 16);
    EXPECT_FLOAT_EQ(flames[0].scaleX, 2);
    const hl::ChannelRecord engine = Engine();
    EXPECT_TRUE(engine.playing);
    EXPECT_FLOAT_EQ(engine.volume, 0.25f);  // Master 50 x Sounds 50
    EXPECT_FLOAT_EQ(engine.pan, 0);
    EXPECT_EQ(engine.cues, 1) << "started once, not restarted every frame";
  }
  EXPECT_EQ(frames, (std::set<int>{0, 1, 2}));

  HoldUp(false);
  PlayFrame();
  EXPECT_TRUE(Flames(LastFrame()).empty());
  EXPECT_FALSE(Engine().playing);
}

TEST_F(ThrustTest, FollowsTheSoundVolumeAndIsSilentAtZero) {
  HoldUp(true);
  Settings[SoundVolume] = 100;
  PlayFrame();
  EXPECT_FLOAT_EQ(Engine().volume, 0.5f);
  Settings[SoundVolume] = 0;
  PlayFrame();
  EXPECT_FALSE(Engine().playing);
  EXPECT_EQ(Flames(LastFrame()).size(), 1u) << "the flame shows whatever the volume";
}

TEST_F(ThrustTest, ACrashHidesTheFlameAndStopsTheEngine) {
  HoldUp(true);
  PlayFrame();
  ASSERT_TRUE(Engine().playing);
  TestFlight().CrashTimer = 1;  // hit by something this frame
  TestFlight().CrashCause = kCauseCraft;
  for (int i = 0; i < 30; ++i) {
    PlayFrame();
    EXPECT_TRUE(Flames(LastFrame()).empty()) << "crash frame " << i;
    EXPECT_FALSE(Engine().playing) << "crash frame " << i;
  }
}

// Escape in this frame opens the pause menu; Up (the thrust key, also the
// menu's own Up) is let go in it, Down moves to Quit when quitting, Space
// chooses.
void PauseAndChoose(int thrustKey, bool quit) {
  const int64_t at = platform::ClockMillis();
  hl::ApplyNow(hl::KeyPress(kEscape));
  platform::PollInput();  // the previous frame's poll saw it
  hl::AtTime(at + 30, hl::KeyRelease(kEscape));
  hl::AtTime(at + 60, hl::KeyRelease(thrustKey));
  if (quit) {
    hl::AtTime(at + 100, hl::KeyPress(kDown));
    hl::AtTime(at + 150, hl::KeyRelease(kDown));
  }
  hl::AtTime(at + 200, hl::KeyPress(kSpace));
  hl::AtTime(at + 250, hl::KeyRelease(kSpace));
}

TEST_F(ThrustTest, ThePauseMenuStopsTheEngine) {
  HoldUp(true);
  PlayFrame();
  ASSERT_TRUE(Engine().playing);
  PauseAndChoose(KeyOf(Up), false);
  const int64_t before = hl::PresentCount();
  PlayFrame();
  ASSERT_GT(hl::PresentCount(), before + 5) << "the pause menu ran";
  // No play frame has run since Up was let go: only the pause could stop it.
  EXPECT_FALSE(Engine().playing) << "still droning after the pause menu";
  HoldUp(true);
  PlayFrame();  // flying on, the engine starts again
  EXPECT_TRUE(Engine().playing);
}

TEST_F(ThrustTest, TheEndOfTheGameLeavesItSilent) {
  HoldUp(true);
  PlayFrame();
  ASSERT_TRUE(Engine().playing);
  PauseAndChoose(KeyOf(Up), true);
  ScheduleNameConfirm();
  const Flight ended = PlayGame();  // a new game, one thrusting frame, then the pause with Quit
  EXPECT_FALSE(Engine().playing);
  EXPECT_FALSE(ended.FlameShown);
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Quit, 1);
}

// The engine has a channel of its own: the effects after it take the same
// ring entries, in the same order, as in a game flown without it.
TEST_F(ThrustTest, TheEffectRingIsUntouched) {
  // Which effect sounds the flight cued on new channels, and where the ring's
  // cursor ended.
  auto fly = [this] {
    EffectChannels.fill(nullptr);
    EffectCursor = kRingFirst;
    const size_t before = CuedSounds().size();
    StartTestGame();
    HoldUp(true);
    for (int i = 0; i < 20; ++i) PlayFrame();
    TestFlight().CrashTimer = 1;  // the crash effect, 002
    TestFlight().CrashCause = kCauseCraft;
    PlayFrame();
    HoldUp(false);
    PlayFrame();
    std::vector<std::string> effects;
    const std::vector<std::string> cued = CuedSounds();
    for (size_t i = before; i < cued.size(); ++i) {
      if (cued[i] != "thrust.wav") effects.push_back(cued[i]);
    }
    return std::make_pair(EffectCursor, effects);
  };
  const auto withEngine = fly();
  ASSERT_NE(ThrustChannel, nullptr);
  for (platform::Channel* c : EffectChannels) EXPECT_NE(c, ThrustChannel);
  UnloadThrustAssets();
  const auto without = fly();
  EXPECT_EQ(withEngine.first, kRingFirst + 1);
  EXPECT_EQ(withEngine.second, std::vector<std::string>{"002.wav"});
  EXPECT_EQ(withEngine, without);
}

}  // namespace
