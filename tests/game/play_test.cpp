// play_test.cpp - one frame of the play loop: collisions, pick-ups, the
// bonus, crashes and respawns, and the end of a game by the fourth crash.
#include <gtest/gtest.h>

#include <algorithm>   // Required for: std::count, std::find_if
#include <functional>  // Required for: the arrangements of a case
#include <utility>     // Required for: a drawn place
#include <vector>      // Required for: the places drawn

#include "controls/bindings.h"
#include "engine/frame_end.h"
#include "game/level.h"
#include "game/play.h"
#include "platform/platform.h"
#include "scores/name_entry.h"
#include "scores/scores.h"
#include "settings/overlay.h"
#include "shell/front_end.h"
#include "engine/state.h"
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
using game_testing::TestFlight;
namespace hl = platform::headless;
using Kind = hl::DrawRecord::Kind;
using game_testing::GameTest;
using game_testing::PlayFrame;
using game_testing::PlayGame;
using game_testing::StartTestGame;

// A hazard that, after this frame's drift of 1 pixel, is centred at (x, y).
void AddHazardAt(float x, float y) {
  ar a;
  a.x = x + 1;
  a.y = y;
  a.xs = 1;
  a.big = 1;
  TestFlight().StarField.push_back(a);
}

void PutCraft(float x, float y) {
  TestFlight().CraftX = x;
  TestFlight().CraftY = y;
  TestFlight().CraftVX = TestFlight().CraftVY = 0;
}

// Royal k carried, where the previous frame's second pass left it.
void Carry(int k) {
  TestFlight().RoyalState[k] = k;
  TestFlight().RoyalX[k] = TestFlight().CraftX + 16;
  TestFlight().RoyalY[k] = TestFlight().CraftY + 52;
}

int Count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class PlayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartTestGame();
    TestFlight().StarField.clear();  // the cases place their own hazards
  }
};

struct CrashCase {
  const char* name;
  std::function<void()> arrange;
  int cause;  // 0: no crash
};

// The craft is 64 x 64 from (CraftX, CraftY), a royal 64 x 64, a hazard a
// disc 32 across; row 1 is opaque from y 756 down, row 2 from 780, and a
// pole covers 16 x 128 from y 732 centred on x 240, 640 or 1040.
const CrashCase kCrashCases[] = {
    {"HazardOnTheCraft",
     [] {
       PutCraft(600, 300);
       AddHazardAt(632, 332);
     },
     1},
    {"HazardOnCarriedRoyal1",
     [] {
       PutCraft(600, 300);
       Carry(1);
       AddHazardAt(648, 405);
     },
     2},
    {"HazardOnCarriedRoyal2",
     [] {
       PutCraft(600, 300);
       Carry(2);
       AddHazardAt(648, 405);
     },
     3},
    {"HazardOnBothRoyalsBlamesRoyal1",
     [] {
       PutCraft(600, 300);
       Carry(1);
       Carry(2);
       AddHazardAt(648, 405);
     },
     2},
    {"CraftBeforeRoyals",
     [] {
       PutCraft(600, 300);
       Carry(1);
       AddHazardAt(640, 370);
     },
     1},
    {"HazardOnAFreeRoyalIsHarmless",
     [] {
       TestFlight().RoyalX[1] = 300;
       AddHazardAt(332, GroundY(TestFlight()) + 32);
     },
     0},
    {"TheFirstHazardInTheListDecides",
     [] {
       PutCraft(600, 300);
       Carry(2);
       AddHazardAt(648, 405);
       AddHazardAt(632, 332);
     },
     3},
    {"HazardsBeforeTerrain",
     [] {
       PutCraft(400, 700);
       Carry(1);
       AddHazardAt(448, 805);
     },
     2},
    {"BackRow1", [] { PutCraft(400, 700); }, 1},
    {"JustAboveRow1", [] { PutCraft(400, 691); }, 0},
    {"LeftPole", [] { PutCraft(200, 680); }, 1},
    {"CentrePole", [] { PutCraft(600, 680); }, 1},
    {"RightPole", [] { PutCraft(1000, 680); }, 1},
    {"BesideAPole", [] { PutCraft(249, 680); }, 0},
    {"FrontRowsAndGroundAreHarmless", [] { PutCraft(400, 870); }, 0},
    {"ScreenEdgesAreHarmless", [] { PutCraft(-128, -500); }, 0},
};

class CrashTest : public PlayTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashTest, TheFirstOverlapDecidesTheCause) {
  GetParam().arrange();
  ASSERT_EQ(PlayFrame(), kPlaying);
  EXPECT_EQ(TestFlight().CrashCause, GetParam().cause);
  EXPECT_EQ(TestFlight().CrashTimer,
            GetParam().cause == 0 ? 0 : 2);  // the hit, then one crash frame
  EXPECT_EQ(Count(CuedSounds(), "002.wav"), GetParam().cause == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, CrashTest, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& p) {
                           return std::string(p.param.name);
                         });

struct PickUpCase {
  const char* name;
  int royal;
  float x, y;  // where the royal starts the frame (pole 1)
  float dx;    // grip centre's offset from the royal's centre after its move
  bool picked;
  float yAfterMove;
};

const float kWait = 668 - 56;
const PickUpCase kPickUps[] = {
    {"Walking", 1, 100, 875.2f, 0, true, 875.2f},
    {"Climbing", 1, 207, 640, 0, true, 632},
    {"Waiting", 1, 207, kWait, 0, true, kWait},
    {"WaitingRoyal2", 2, 207, kWait, 0, true, kWait},
    {"GripJustBeside", 1, 207, kWait, 48, false, kWait},
};

class PickUpTest : public PlayTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpTest, TheGripTakesAFreeRoyalWherevertItIs) {
  const PickUpCase& c = GetParam();
  const int k = c.royal, other = 3 - k;
  TestFlight().RoyalPole[k] = 1;
  TestFlight().RoyalPole[other] = 3;
  TestFlight().RoyalX[k] = c.x;
  TestFlight().RoyalY[k] = c.y;
  // A walking royal moves 3 to 8 pixels; the grip (32 across) is aimed at
  // the middle of that range and still covers the royal's 64 pixels.
  const float centreX = (c.x < 208 && c.y > 800 ? c.x + 5.5f : 208.0f) + 32;
  PutCraft(centreX + c.dx - 32, c.yAfterMove + 32 - 80);
  PlayFrame();
  EXPECT_EQ(TestFlight().RoyalState[k], c.picked ? k : 0);
  EXPECT_EQ(TestFlight().RoyalState[other], 0);
  EXPECT_EQ(Count(CuedSounds(), k == 1 ? "004.wav" : "003.wav"), c.picked ? 1 : 0);
  if (c.picked) {
    // Hanging under the grip, where the next frame's hazard tests look.
    EXPECT_FLOAT_EQ(TestFlight().RoyalX[k], TestFlight().CraftX + 16);
    EXPECT_FLOAT_EQ(TestFlight().RoyalY[k], TestFlight().CraftY + 52);
  } else {
    EXPECT_FLOAT_EQ(TestFlight().RoyalY[k], c.yAfterMove);
  }
}

INSTANTIATE_TEST_SUITE_P(PickUps, PickUpTest, ::testing::ValuesIn(kPickUps),
                         [](const ::testing::TestParamInfo<PickUpCase>& p) {
                           return std::string(p.param.name);
                         });

// The settings overlay's Apply gives the display another logical size in
// the middle of a run (as the display set-up does: 1280 x 960 to 1600 x 900).
// The run keeps its field, so the field is shown scaled, the poles and the
// royals drawn where they were; once the run is over (at its name prompt)
// the display has its new size.
TEST_F(PlayTest, AnApplyDuringARunShowsTheRunsFieldUntilItEnds) {
  const auto poles = [] {
    std::vector<std::pair<float, float>> places;
    for (const hl::DrawRecord& d : LastFrame()) {
      if (d.kind == Kind::Image && (d.text == "stick.png" || d.text == "folk.png")) {
        places.emplace_back(d.x, d.y);
      }
    }
    return places;
  };
  PutCraft(600, -300);
  TestFlight().StartHold = 1000000;                       // hovering, out of the way
  for (int frame = 0; frame < 400; ++frame) PlayFrame();  // the royals wait on their poles
  const auto before = poles();
  ASSERT_FALSE(before.empty());

  Display.VirtualWidth = 1600;
  Display.VirtualHeight = 900;
  platform::SetLogicalSize(1600, 900);
  for (int frame = 0; frame < 3; ++frame) PlayFrame();
  EXPECT_EQ(hl::Display().logicalWidth, 1280);
  EXPECT_EQ(hl::Display().logicalHeight, 960);
  EXPECT_EQ(Display.VirtualHeight, 960);
  EXPECT_EQ(poles(), before);
  EXPECT_EQ(TestFlight().FieldWidth, 1280);

  game_testing::CurrentTestGame()->Resume(kPauseQuit);
  for (int i = 0; i < 2000 && !dynamic_cast<NameEntryScreen*>(TopScreen()); ++i) RunFrame();
  ASSERT_NE(dynamic_cast<NameEntryScreen*>(TopScreen()), nullptr);
  EXPECT_EQ(hl::Display().logicalWidth, 1600);
  EXPECT_EQ(hl::Display().logicalHeight, 900);
  EXPECT_EQ(Display.VirtualWidth, 1600);
  EXPECT_EQ(Display.VirtualHeight, 900);
}

TEST_F(PlayTest, FreeRoyalsWalkToTheirPolesClimbAndWait) {
  PutCraft(600, -300);
  TestFlight().StartHold = 1000000;  // hovering, out of the way
  TestFlight().RoyalPole = {0, 1, 3};
  for (int frame = 0; frame < 400; ++frame) PlayFrame();
  EXPECT_EQ(TestFlight().RoyalX[1], 208);
  EXPECT_EQ(TestFlight().RoyalX[2], 1008);
  EXPECT_EQ(TestFlight().RoyalY[1], 612);
  EXPECT_EQ(TestFlight().RoyalY[2], 612);
  EXPECT_EQ(TestFlight().RoyalState[1] + TestFlight().RoyalState[2], 0);
}

TEST_F(PlayTest, TheBonusCountsDownToZeroAndStays) {
  PutCraft(600, -3000);  // far above everything, still rising for a while
  TestFlight().CraftVY = -6;
  TestFlight().StartHold = 0;
  PlayFrame();
  EXPECT_EQ(TestFlight().LevelBonus, 1499);
  TestFlight().LevelBonus = 1;
  PlayFrame();
  EXPECT_EQ(TestFlight().LevelBonus, 0);
  PlayFrame();
  EXPECT_EQ(TestFlight().LevelBonus, 0);
  const auto frame = LastFrame();
  auto it = std::find_if(frame.begin(), frame.end(),
                         [](const hl::DrawRecord& d) { return d.text == "Level Bonus 0"; });
  ASSERT_NE(it, frame.end());
  EXPECT_EQ(it->x, 1);
  EXPECT_EQ(it->y, 1);
  EXPECT_EQ(it->r, 180);
  EXPECT_EQ(it->g, 255);
  EXPECT_EQ(it->b, 180);
  for (const char* text : {"Score 0", "Lives 3"}) {
    EXPECT_NE(std::find_if(frame.begin(), frame.end(),
                           [&](const hl::DrawRecord& d) { return d.text == text; }),
              frame.end())
        << text;
  }
}

TEST_F(PlayTest, LeavingTheTopWithBothRoyalsAddsTheBonusAndBuildsTheNextLevel) {
  PutCraft(600, -125);
  TestFlight().CraftVY = -6;
  TestFlight().StartHold = 0;
  Carry(1);
  Carry(2);
  TestFlight().LevelBonus = 1234;
  TestFlight().GameScore = 100;
  PlayFrame();  // checked at -125, then moved to -131
  EXPECT_EQ(TestFlight().LevelNumber, 0);
  AddHazardAt(632, TestFlight().CraftY + 32);  // a crash found earlier in the completing frame
  PlayFrame();
  EXPECT_EQ(TestFlight().LevelNumber, 1);
  EXPECT_EQ(TestFlight().GameScore, 100 + 1233);
  EXPECT_EQ(TestFlight().CrashTimer, 0);     // the new level clears the crash
  EXPECT_EQ(TestFlight().LevelBonus, 1500);  // its first frame of play comes next
  EXPECT_EQ(TestFlight().CraftX, 640);
  EXPECT_EQ(TestFlight().RoyalState[1] + TestFlight().RoyalState[2], 0);
  EXPECT_EQ(Count(CuedSounds(), "097.wav"), 1);
  EXPECT_EQ(Count(CuedSounds(), "002.wav"), 0);
}

TEST_F(PlayTest, LeavingTheTopWithOneRoyalDoesNothing) {
  PutCraft(600, -1000);
  Carry(1);
  for (int frame = 0; frame < 3; ++frame) PlayFrame();
  EXPECT_EQ(TestFlight().LevelNumber, 0);
  EXPECT_EQ(TestFlight().GameScore, 0);
}

TEST_F(PlayTest, AfterTheExplosionTheSameLevelIsRebuiltWithOneLifeLess) {
  TestFlight().LevelNumber = 2;
  SetUpLevel(TestFlight());
  const std::vector<ar> layout = TestFlight().StarField;
  const auto poles = TestFlight().RoyalPole;
  AddHazardAt(TestFlight().CraftX + 32, TestFlight().CraftY + 32);
  hl::ApplyNow(hl::KeyPress(KeyOf(Up)));
  int frames = 0;
  while (TestFlight().CrashTimer == 0 || TestFlight().CrashTimer < 60) {
    PlayFrame();
    ++frames;
    if (frames == 1) {
      ASSERT_EQ(TestFlight().CrashCause, 1);
      const auto drawn = LastFrame();
      const auto smash = std::find_if(drawn.begin(), drawn.end(), [](const hl::DrawRecord& d) {
        return d.kind == Kind::Image && d.text == "smash.png";
      });
      ASSERT_NE(smash, drawn.end());
      EXPECT_EQ(smash->scaleX, 4);
      EXPECT_FLOAT_EQ(smash->alpha, 0.5f);
      EXPECT_EQ(smash->x, TestFlight().CraftX + 32);
    }
    if (TestFlight().CrashTimer == 0) break;
    EXPECT_EQ(TestFlight().CraftX, 640);  // frozen, thrust or not
    EXPECT_EQ(TestFlight().CraftY, -20);
    EXPECT_EQ(TestFlight().Lives, 3);
  }
  EXPECT_EQ(frames, 59);  // from the frame of the hit to the one the timer reaches 60
  EXPECT_EQ(TestFlight().Lives, 2);
  EXPECT_EQ(TestFlight().LevelNumber, 2);
  EXPECT_EQ(TestFlight().LevelBonus, 1500);
  EXPECT_EQ(TestFlight().CrashTimer, 0);
  EXPECT_EQ(TestFlight().RoyalPole, poles);
  ASSERT_EQ(TestFlight().StarField.size(), layout.size());
  auto a = layout.begin();
  for (const ar& b : TestFlight().StarField) {
    EXPECT_EQ(b.x, a->x);
    EXPECT_EQ(b.big, a->big);
    ++a;
  }
  EXPECT_EQ(Count(CuedSounds(), "002.wav"), 1);
}

TEST_F(PlayTest, TheTestKeyAddsAMessage) {
  hl::ApplyNow(hl::KeyPress(49));
  platform::PollInput();  // the previous frame's poll
  PlayFrame();
  ASSERT_FALSE(MessageLog.empty());
  EXPECT_EQ(MessageLog.back().txt, "This is a Test Comment");
  EXPECT_EQ(MessageLog.back().c, 1);
  PlayFrame();
  EXPECT_EQ(MessageLog.size(), 1u);  // one press, one message
}

// The title reads its tab key 1 as held and never asks for its hits; the
// game's test key, the same key read by its hits, must not take a press made
// on the title. A press made in the game still counts.
int testComments = 0;
int testCommentsFromTheGamesOwnPress = 0;
int CountTestComments() {
  return static_cast<int>(std::count_if(MessageLog.begin(), MessageLog.end(), [](const ment& m) {
    return m.txt == "This is a Test Comment";
  }));
}
// A short game: four frames of play, a press of the test key, three more.
class AFewFramesOfPlay : public Screen {
 public:
  ScreenStep Step() override {
    if (frames_ == 4) {
      testComments = CountTestComments();
      hl::ApplyNow(hl::KeyPress(49));
      hl::ApplyNow(hl::KeyRelease(49));
    }
    if (frames_ == 7) {
      testCommentsFromTheGamesOwnPress = CountTestComments() - testComments;
      return ScreenStep::Held().Closing(0);
    }
    ++frames_;
    return play_.Step();
  }

 private:
  PlayScreen play_;
  int frames_ = 0;
};
std::unique_ptr<Screen> NewShortGame() { return std::make_unique<AFewFramesOfPlay>(); }

TEST_F(PlayTest, TheTitlesTabKeyNeverActsInTheGame) {
  OverlayOffset = -1000;  // the settings overlay out of the way
  testComments = testCommentsFromTheGamesOwnPress = -1;
  FrontEndDriver title(NewShortGame);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) title.Frame();
  };
  frames(3);
  hl::ApplyNow(hl::KeyPress(49));  // 1: the Hiscore tab
  frames(2);
  hl::ApplyNow(hl::KeyRelease(49));
  frames(2);
  hl::ApplyNow(hl::KeyPress(KeyOf(Action1)));  // Z starts the game
  frames(3);
  hl::ApplyNow(hl::KeyRelease(KeyOf(Action1)));
  ASSERT_NE(testComments, -1) << "no game started";
  EXPECT_EQ(testComments, 0);
  EXPECT_EQ(testCommentsFromTheGamesOwnPress, 1);
}

// Thrust follows the frames' polls: a tap shorter than a frame thrusts for
// exactly one frame, the frame after the poll that found it; a longer press
// thrusts in exactly the frames after the polls that found it held. In both
// modes: a frame-skipping system polls every frame too, shown or not.
TEST_F(PlayTest, ThrustLastsExactlyTheFramesWhosePollFoundUpDown) {
  struct Case {
    int slowSystem;
    int startAfterMs;  // after the last poll before the tap
    int lengthMs;
  };
  std::vector<Case> cases;
  for (int slow : {0, 1}) {
    for (int start : {1, 6, 14}) {
      for (int length : {1, 5, 12, 20, 40, 75}) cases.push_back({slow, start, length});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("slow system " + std::to_string(c.slowSystem) + ", tap of " +
                 std::to_string(c.lengthMs) + " ms starting " + std::to_string(c.startAfterMs) +
                 " ms after a poll");
    Settings[SlowSystem] = c.slowSystem;
    StartTestGame();
    for (int i = 0; i < 3; ++i) PlayFrame();
    std::vector<int64_t> polls = {platform::ClockMillis()};  // the poll is a frame's last step
    const int64_t down = polls[0] + c.startAfterMs;
    const int64_t up = down + c.lengthMs;
    hl::AtTime(down, hl::KeyPress(KeyOf(Up)));
    hl::AtTime(up, hl::KeyRelease(KeyOf(Up)));
    std::vector<int> thrusted;
    for (int f = 1; f <= 12; ++f) {
      const float before = TestFlight().CraftVY;
      PlayFrame();
      if (TestFlight().CraftVY < before) thrusted.push_back(f);
      polls.push_back(platform::ClockMillis());
    }
    // Frame f runs on what the poll ending frame f - 1 saw.
    std::vector<int> expected;
    for (size_t k = 0; k + 1 < polls.size(); ++k) {
      if (polls[k] >= down && polls[k] < up) expected.push_back(static_cast<int>(k) + 1);
    }
    if (expected.empty()) {
      // No poll found it held: only the first poll after it saw it go down.
      for (size_t k = 0; k + 1 < polls.size() && expected.empty(); ++k) {
        if (polls[k] >= down) expected.push_back(static_cast<int>(k) + 1);
      }
      EXPECT_EQ(expected.size(), 1u);
    }
    EXPECT_EQ(thrusted, expected);
  }
  Settings[SlowSystem] = 0;
}

TEST_F(PlayTest, TheFirstLevelShowsHintsUntilBothRoyalsAreCarried) {
  auto texts = [] {
    std::vector<std::string> found;
    for (const auto& d : LastFrame()) {
      if (d.kind == Kind::Text) found.push_back(d.text);
    }
    return found;
  };
  PutCraft(600, 200);
  PlayFrame();
  auto shown = texts();
  for (const char* hint : {"You", "Left+Right", "Up to Thrust", "Save the Royals"}) {
    EXPECT_EQ(Count(shown, hint), 1) << hint;
  }
  EXPECT_EQ(Count(shown, "Take them Home"), 0);
  Carry(1);
  Carry(2);
  PlayFrame();
  shown = texts();
  EXPECT_EQ(Count(shown, "Save the Royals"), 0);
  EXPECT_EQ(Count(shown, "Take them Home"), 1);

  TestFlight().LevelNumber = 1;
  SetUpLevel(TestFlight());
  PlayFrame();
  EXPECT_EQ(Count(texts(), "You"), 0);
}

TEST_F(PlayTest, TheFourthCrashEndsTheGameAndRecordsTheRun) {
  // Untouched, the craft falls onto the terrain once its start hold is over,
  // life after life.
  GameContext.Difficulty = 1;
  hl::SetRecordDraws(false);
  ScheduleNameConfirm(2000);
  const Flight ended = PlayGame();
  EXPECT_EQ(Count(CuedSounds(), "002.wav"), 4);
  EXPECT_EQ(Count(CuedSounds(), "096.wav"), 1);
  EXPECT_EQ(ended.Lives, 0);
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Score, 0);
  EXPECT_EQ(LocalScores.front().Quit, 0);
  EXPECT_EQ(LocalScores.front().GameMode, 1);
  EXPECT_EQ(LocalScores.front().Name, "Player");
}

}  // namespace
