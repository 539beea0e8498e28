// level_test.cpp - the level layout as a function of the level number.
#include <gtest/gtest.h>

#include <set>     // Required for: the poles seen
#include <vector>  // Required for: layout snapshots

#include "game/level.h"
#include "platform/platform.h"
#include "engine/state.h"

namespace {
using namespace crownlift;

// SetUp resets W before each test, so layouts never carry over between tests.
Flight W;  // the flight whose levels the cases lay out

struct Layout {
  std::array<float, 3> tint;
  std::array<int, 3> poles;
  std::array<int, 5> rows;
  std::vector<float> stars;  // x, y, xs, big of each object in order
};

Layout Snapshot() {
  // Tint, poles and row offsets are copied, and the star field is flattened into one vector, so a
  // single EXPECT_EQ compares every object.
  Layout l{W.LevelTint, W.RoyalPole, W.RowOffset, {}};
  for (const ar& a : W.StarField) l.stars.insert(l.stars.end(), {a.x, a.y, a.xs, float(a.big)});
  return l;
}

// Sums big over the field, which counts the hazards when big is 0 or 1.
int HazardCount() {
  int n = 0;
  for (const ar& a : W.StarField) n += a.big;
  return n;
}

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override { W = Flight{}; }  // 1280 x 960
};

TEST_F(LevelTest, StartsTheCraftAndRoyalsInPlace) {
  W.LevelNumber = 4;
  // These fields are set to values from a crash in progress, to show that SetUpLevel clears them.
  W.CrashTimer = 30;
  W.CrashCause = 2;
  W.CraftVX = 3;
  W.RoyalState = {0, 1, 2};
  SetUpLevel(W);
  EXPECT_EQ(W.CraftX, 640);
  EXPECT_EQ(W.CraftY, -20);
  EXPECT_EQ(W.CraftVX, 0);
  EXPECT_EQ(W.CraftVY, 0);
  EXPECT_EQ(W.StartHold, 120);
  EXPECT_EQ(W.LevelBonus, 1500);
  EXPECT_EQ(W.CrashTimer, 0);
  EXPECT_EQ(W.CrashCause, 0);
  EXPECT_EQ(W.PoleTop, 668);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(W.RoyalX[k], -64);
    EXPECT_FLOAT_EQ(W.RoyalY[k], 960 - 84.8f);
    EXPECT_EQ(W.RoyalState[k], 0);
  }
  for (float t : W.LevelTint) {
    EXPECT_GE(t, 0.2f);
    EXPECT_LT(t, 1.1f);
  }
  for (int row = 1; row <= 4; ++row) {
    EXPECT_GE(W.RowOffset[row], -1280);
    EXPECT_LE(W.RowOffset[row], -640);
  }
  ASSERT_EQ(W.StarField.size(), 500u);
  for (const ar& a : W.StarField) {
    // x may reach 1310, beyond the 1280 width, so objects can start just off the right edge.
    EXPECT_TRUE(a.x >= 0 && a.x < 1310 && a.y >= 0 && a.y < 960) << a.x << "," << a.y;
    EXPECT_TRUE(a.xs >= 0.5f && a.xs < 3) << a.xs;
  }
}

TEST_F(LevelTest, TheSameNumberGivesTheSameLayoutAndAnotherNumberAnother) {
  for (int level : {0, 1, 2, 13, 29}) {
    W.LevelNumber = level;
    SetUpLevel(W);
    const Layout first = Snapshot();
    W.Random.Seed(999);  // whatever the generator did in between
    W.Random.Int(0, 10);
    SetUpLevel(W);
    const Layout again = Snapshot();
    EXPECT_EQ(first.tint, again.tint) << level;
    EXPECT_EQ(first.poles, again.poles) << level;
    EXPECT_EQ(first.rows, again.rows) << level;
    EXPECT_EQ(first.stars, again.stars) << level;

    W.LevelNumber = level + 1;
    SetUpLevel(W);
    // The next level number must give a different star field.
    EXPECT_NE(Snapshot().stars, first.stars) << level;
  }
}

TEST_F(LevelTest, RoyalsHeadForDifferentPolesAndEveryPoleIsUsed) {
  std::set<int> seen;
  for (int level = 0; level < 60; ++level) {
    W.LevelNumber = level;
    SetUpLevel(W);
    EXPECT_NE(W.RoyalPole[1], W.RoyalPole[2]) << level;
    for (int k = 1; k <= 2; ++k) {
      EXPECT_TRUE(W.RoyalPole[k] >= 1 && W.RoyalPole[k] <= 3) << level;
      // Pole and royal are packed as pole*10 + royal (pole 2, royal 1 gives 21). Three poles times
      // two royals gives the six codes expected.
      seen.insert(W.RoyalPole[k] * 10 + k);
    }
  }
  EXPECT_EQ(seen.size(), 6u);  // each royal at each pole, some time
}

TEST_F(LevelTest, HazardsGrowWithTheLevelAndAvoidTheStartZone) {
  struct Case {
    int level, fewest, most;
  };
  // A hazard may be chosen twice and still count, so a level can have fewer.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 3}, Case{2, 1, 6}, Case{30, 60, 90}}) {
    W.LevelNumber = c.level;
    SetUpLevel(W);
    EXPECT_GE(HazardCount(), c.fewest) << c.level;
    EXPECT_LE(HazardCount(), c.most) << c.level;
  }
  for (int level = 1; level <= 60; ++level) {
    W.LevelNumber = level;
    SetUpLevel(W);
    for (const ar& a : W.StarField) {
      if (a.big == 1) {
        // The start zone is x 440 to 840 and y under 300, a box centred on the craft's start x of
        // 640.
        EXPECT_FALSE(a.x > 440 && a.x < 840 && a.y < 300) << level << ": " << a.x << "," << a.y;
      }
    }
  }
}

// The left stop is 208 at any width. The centre stop is width/2 - 32 and the right stop is width -
// 272. The odd width 1441 checks that halving rounds down: 720 - 32 gives 688.
TEST_F(LevelTest, RoyalsStopCentredOnTheirPoles) {
  for (auto [width, left, centre, right] :
       {std::array<int, 4>{1280, 208, 608, 1008}, std::array<int, 4>{1600, 208, 768, 1328},
        std::array<int, 4>{1441, 208, 688, 1169}}) {
    W.FieldWidth = width;
    EXPECT_EQ(PoleStopX(W, 1), left);
    EXPECT_EQ(PoleStopX(W, 2), centre);
    EXPECT_EQ(PoleStopX(W, 3), right);
  }
}

}  // namespace
