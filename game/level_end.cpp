// level_end.cpp - the level-complete display and the end-of-game banner.
#include "game/level_end.h"

#include <string>  // Required for: the bonus text

#include "engine/draw.h"        // Required for: ClearFrame, ResetDrawState, DrawTextAligned
#include "platform/platform.h"  // Required for: SetFont
#include "shell/display.h"      // Required for: Fonts, SelectFont
#include "engine/state.h"       // Required for: Display

namespace crownlift {

namespace {

void DrawBannerCopy(int x, int y, int r, int g, int b) {
  ResetDrawState();
  platform::SetFont(Fonts[kFontBanner]);
  SetDrawColour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1);
  DrawTextAligned(x, y, "Game Over", kAlignCentre, kAlignMiddle);
}

}  // namespace

void DrawLevelComplete(const Flight& flight) {
  const int cx = Display.VirtualWidth / 2, cy = Display.VirtualHeight / 2;
  ClearFrame();
  ResetDrawState();
  SelectFont(kFamilyA, kStep52);
  SetDrawColour(255, 255, 0, 1);
  DrawTextAligned(cx, cy - 100, "Level Complete!", kAlignCentre, kAlignMiddle);
  SetDrawColour(255, 100, 0, 1);
  DrawTextAligned(cx, cy + 100, "Bonus : " + std::to_string(flight.LevelBonus), kAlignCentre,
                  kAlignMiddle);
}

void DrawGameOverBanner() {
  const int cx = Display.VirtualWidth / 2, cy = Display.VirtualHeight / 2;
  // A white rim, a dark outline inside it, then the yellow lettering.
  for (int dx = -3; dx <= 3; ++dx) {
    for (int dy = -3; dy <= 3; ++dy) DrawBannerCopy(cx + dx, cy + dy, 255, 255, 255);
  }
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) DrawBannerCopy(cx + dx, cy + dy, 8, 8, 8);
  }
  DrawBannerCopy(cx, cy, 255, 255, 0);
}

}  // namespace crownlift
