// hud.cpp - the first level's hints and the score display.
#include "game/hud.h"

#include <string>  // Required for: the composed texts

#include "engine/draw.h"    // Required for: DrawTextAligned, SetDrawColour, SetDrawScale
#include "shell/display.h"  // Required for: SelectFont

namespace crownlift {

void DrawHints(const Flight& f) {
  // Hints show only on level 0; every later level skips them.
  if (f.LevelNumber != 0) return;
  const int vw = f.FieldWidth, vh = f.FieldHeight;
  SelectFont(kFamilyA, kStep18);
  SetDrawScale(1);
  platform::SetAlpha(0.6f);
  const float hintX = 0.75f * vw, hintY = 0.3f * vh;
  // A pointer from 32 pixels right of and below CraftX, CraftY to the hint text's centre, drawn at
  // the 0.6 alpha set above.
  platform::DrawLine(f.CraftX + 32, f.CraftY + 32, hintX, hintY);
  const int x = static_cast<int>(hintX);
  DrawTextAligned(x, static_cast<int>(hintY), "You", kAlignCentre, kAlignMiddle);
  DrawTextAligned(x, static_cast<int>(hintY + 40), "Left+Right", kAlignCentre, kAlignMiddle);
  DrawTextAligned(x, static_cast<int>(hintY + 60), "Up to Thrust", kAlignCentre, kAlignMiddle);
  SelectFont(kFamilyA, kStep24);
  // SetUpLevel starts both royals at state 0, so the task changes only once neither royal is still
  // at 0.
  if (f.RoyalState[1] == 0 || f.RoyalState[2] == 0) {
    // Centred midway between x 200 and the field's middle, at pole-top height: a 1280-wide field
    // gives (640 - 200) / 2 + 200 = 420.
    DrawTextAligned((vw / 2 - 200) / 2 + 200, f.PoleTop, "Save the Royals", kAlignCentre,
                    kAlignMiddle);
  } else {
    DrawTextAligned(vw / 2, 20, "Take them Home", kAlignCentre, kAlignMiddle);
  }
}

void DrawScoreDisplay(const Flight& f) {
  SetDrawScale(1);
  SelectFont(kFamilyA, kStep18);
  SetDrawColour(180, 255, 180);
  DrawTextAligned(1, 1, "Level Bonus " + std::to_string(f.LevelBonus), kAlignLeft, kAlignTop);
  DrawTextAligned(1, 21, "Score " + std::to_string(f.GameScore), kAlignLeft, kAlignTop);
  DrawTextAligned(1, 41, "Lives " + std::to_string(f.Lives), kAlignLeft, kAlignTop);
  // Puts the colour back to white so drawing after the score is not tinted green.
  SetDrawColour(255, 255, 255);
}

}  // namespace crownlift
