// draw_test.cpp - the draw-state helpers and the budgeted sprite draws.
#include <gtest/gtest.h>

#include <cmath>  // Required for: NAN

#include "engine/draw.h"
#include "engine/frame_end.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "engine/state.h"
#include "shell/startup.h"  // Required for: ResetSharedState
#include "tests/support/program_folder.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;

// A 32x16 test image is written and loaded twice as a two-frame strip of 16x16 cells, one copy as
// the sprite and one as the glow. The shared state, draw counts, frame services, draw state and
// recorded draws are all reset so each test starts from zero counts.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::ProgramFolder::WriteTestImage(folder.Path("sprite.png"), 32, 16, 16);
    sprite = platform::LoadStrip("sprite.png", 16, 16, 0, 2, platform::kImageMasked);
    glow = platform::LoadStrip("sprite.png", 16, 16, 0, 2, platform::kImageMasked);
    // An ASSERT in SetUp ends the test before any use of a null sprite.
    ASSERT_NE(sprite, nullptr);
    ResetSharedState();
    ResetDrawCounts();
    ResetFrameServices();
    ResetDrawState();
    hl::ClearDraws();
  }
  void TearDown() override {
    platform::UnloadImage(sprite);
    platform::UnloadImage(glow);
  }
  // Keeps only image records, so text and rect draws don't shift the indices the tests read.
  std::vector<hl::DrawRecord> Images() {
    std::vector<hl::DrawRecord> out;
    for (const auto& d : hl::Draws()) {
      if (d.kind == hl::DrawRecord::Kind::Image) out.push_back(d);
    }
    return out;
  }
  testing_support::ProgramFolder folder;
  platform::Image* sprite = nullptr;
  platform::Image* glow = nullptr;
};

// 300 clamps to 255, -5 to 0, and 127.9 truncates to 127. An omitted alpha keeps the 0.3 set
// before. Alpha 1.7 clamps to 1, a NaN channel becomes 0 and alpha -2 becomes 0.
TEST_F(DrawTest, SetDrawColourClampsTruncatesAndKeepsAlphaWhenOmitted) {
  platform::SetAlpha(0.3f);
  SetDrawColour(300, -5, 127.9f);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 127);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.3f);
  SetDrawColour(0, 0, 0, 1.7f);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  SetDrawColour(NAN, 10, 10, -2);
  platform::GetColour(r, g, b);
  EXPECT_EQ(r, 0);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.0f);
}

// One argument scales both axes. Blend value 7 leaves the earlier Shade in place. ResetDrawState
// returns scale 1, rotation 0 and Alpha blend.
TEST_F(DrawTest, ScaleBlendAndReset) {
  float sx, sy;
  SetDrawScale(2);
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 2);
  SetDrawScale(1, 3);
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 3);
  SetEngineBlend(kBlendShade);
  SetEngineBlend(7);
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Shade);
  SetEngineBlend(kBlendSolid);
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Solid);
  SetDrawRotation(30);
  ResetDrawState();
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(platform::GetRotation(), 0);
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Alpha);
}

// The upper bound is applied before the lower. So 0.5 with lo 3 and hi 1 first becomes 0.5, then
// 3, and NaN ends at lo.
TEST_F(DrawTest, ClampFloatAppliesTheUpperBoundFirst) {
  EXPECT_EQ(ClampFloat(5, 0, 1), 1);
  EXPECT_EQ(ClampFloat(-5, 0, 1), 0);
  EXPECT_EQ(ClampFloat(0.5f, 0, 1), 0.5f);
  EXPECT_EQ(ClampFloat(0.5f, 3, 1), 3);  // lo above hi: lo wins
  EXPECT_EQ(ClampFloat(NAN, 2, 4), 2);
}

// Alignment 0 is left or top, 1 is centre and 2 is right or bottom, with w / 2 as integer
// division. The out-of-range pair (5, -1) places the text as (0, 0) does.
TEST_F(DrawTest, DrawTextAlignedOffsetsByTheUnscaledExtents) {
  const std::string text = "Abc";
  const int w = platform::TextWidth(text), h = platform::TextHeight();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const struct {
    int hAlign, vAlign;
    int x, y;
  } cases[] = {{0, 0, 100, 50},
               {1, 0, 100 - w / 2, 50},
               {2, 2, 100 - w, 50 - h},
               {1, 1, 100 - w / 2, 50 - h / 2},
               {5, -1, 100, 50}};
  for (const auto& c : cases) {
    hl::ClearDraws();
    DrawTextAligned(100, 50, text, c.hAlign, c.vAlign);
    ASSERT_EQ(hl::Draws().size(), 1u);
    EXPECT_EQ(hl::Draws()[0].kind, hl::DrawRecord::Kind::Text);
    EXPECT_EQ(hl::Draws()[0].x, c.x) << c.hAlign << "," << c.vAlign;
    EXPECT_EQ(hl::Draws()[0].y, c.y) << c.hAlign << "," << c.vAlign;
  }
}

// The rect (10, 20, 30, 10) spans x 10-40 and y 20-30. Only x 11-39 with y 21-29 count as inside,
// so every edge is excluded.
TEST_F(DrawTest, MouseInRectIsStrictOnEveryEdge) {
  const struct {
    int mx, my;
    bool inside;
  } cases[] = {{10, 20, false}, {11, 21, true},  {40, 30, false}, {39, 29, true},
               {11, 20, false}, {10, 21, false}, {25, 30, false}};
  for (const auto& c : cases) {
    MouseX = c.mx;
    MouseY = c.my;
    EXPECT_EQ(MouseInRect(10, 20, 30, 10), c.inside) << c.mx << "," << c.my;
  }
}

// At scale 2, half of the 32 px scaled frame is added: 100 + 16 = 116. A spent budget (count 1 of
// 1) draws nothing and counts nothing, and a budget of 0 blocks even at count 0.
TEST_F(DrawTest, CountedDrawPlacesTheScaledTopLeftAndRespectsItsBudget) {
  SetDrawScale(2);
  DrawCountedImage(sprite, 100, 50, 1, kMainSprites);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0].x, 116);  // 100 + 16 * 2 / 2
  EXPECT_EQ(Images()[0].y, 66);
  EXPECT_EQ(Images()[0].frame, 1);
  EXPECT_EQ(DrawCounts[kMainSprites], 1);

  DrawBudgets[kMainSprites] = 1;
  DrawCountedImage(sprite, 0, 0, 0, kMainSprites);
  EXPECT_EQ(Images().size(), 1u);
  EXPECT_EQ(DrawCounts[kMainSprites], 1);

  DrawBudgets[kMainSprites] = 0;
  DrawCounts[kMainSprites] = 0;
  DrawCountedImage(sprite, 0, 0, 0, kMainSprites);
  EXPECT_EQ(Images().size(), 1u);
}

// In slow-system mode with parity 1, counted and glow draws are skipped without counting. Parity 0
// draws again.
TEST_F(DrawTest, SlowSystemSkipsCountedDrawsOnDroppedFrames) {
  Settings[SlowSystem] = 1;
  FrameParity = 1;
  DrawCountedImage(sprite, 0, 0, 0, kMainSprites);
  DrawGlowImage(sprite, 0, 0, 0, glow, 1.5f, 1);
  EXPECT_TRUE(Images().empty());
  EXPECT_EQ(DrawCounts[kMainSprites], 0);
  EXPECT_EQ(DrawCounts[kGlowSprites], 0);
  FrameParity = 0;
  DrawCountedImage(sprite, 0, 0, 0, kMainSprites);
  EXPECT_EQ(Images().size(), 1u);
}

TEST_F(DrawTest, GlowIsConcentricAdditiveAndRestoresTheState) {
  SetDrawScale(2);
  platform::SetAlpha(0.5f);
  SetEngineBlend(kBlendAlpha);
  DrawGlowImage(sprite, 10, 20, 0, glow, 1.5f, 0.8f);
  const auto images = Images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].x, images[1].x);
  EXPECT_EQ(images[0].y, images[1].y);
  EXPECT_FLOAT_EQ(images[1].scaleX, 3.0f);
  EXPECT_FLOAT_EQ(images[1].alpha, 0.4f);
  EXPECT_EQ(images[1].blend, platform::Blend::Light);
  EXPECT_EQ(DrawCounts[kMainSprites], 1);
  EXPECT_EQ(DrawCounts[kGlowSprites], 1);
  float sx, sy;
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 2);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.5f);
  EXPECT_EQ(platform::GetBlend(), platform::Blend::Alpha);

  // Budgets apart: with slot 1 spent, only the glow copy draws.
  hl::ClearDraws();
  // Setting the budget equal to the count spends the main slot, leaving the glow's own slot free.
  DrawBudgets[kMainSprites] = DrawCounts[kMainSprites];
  DrawGlowImage(sprite, 10, 20, 0, glow, 1.5f, 0.8f);
  ASSERT_EQ(Images().size(), 1u);
  EXPECT_EQ(Images()[0].blend, platform::Blend::Light);
}

// Slots 0 and 11 keep their 7, so ClearFrame touches only slots 1 to 10.
TEST_F(DrawTest, ClearFrameZeroesSlotsOneToTen) {
  DrawCounts.fill(7);
  ClearFrame();
  EXPECT_EQ(DrawCounts[0], 7);
  for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(DrawCounts[slot], 0);
  EXPECT_EQ(DrawCounts[11], 7);
}

}  // namespace
