// calibration.cpp - the performance calibration.
#include "engine/calibration.h"

#include <string>  // Required for: log lines

#include "engine/backdrop.h"    // Required for: DrawBackdrop
#include "engine/draw.h"        // Required for: ClearFrame, ResetDrawState, DrawBudgets
#include "engine/frame_end.h"   // Required for: FpsAverage, DebugOverlay
#include "platform/platform.h"  // Required for: the random generator, DrawImage
#include "engine/state.h"       // Required for: Display, logos, IconsSharp

namespace crownlift {

// Set to the calibration's target by the constructor; Finish drops it to 30 when the measured
// budgets fall below the minimum.
int TargetFps = 60;

void ResetCalibration() { TargetFps = 60; }

namespace {

// t runs from -1 to 1 and only moves the logos sideways. At t = -1 the series logo sits at -0.3 of
// the width, off the left edge, and the site logo just as far past the right edge. At t = 1 they
// rest 0.3 in from their own sides.
void DrawLogos(float t) {
  const float vw = static_cast<float>(Display.VirtualWidth);
  const float vh = static_cast<float>(Display.VirtualHeight);
  SetDrawScale(1.5f);
  platform::DrawImage(SeriesLogo, 0.3f * vw * t, 0.3f * vh, 0);
  platform::DrawImage(SiteLogo, vw - 0.3f * vw * t, vh - 0.3f * vh, 0);
  SetDrawScale(1);
}

// One measured frame with n + 1 fully transparent, rotated test sprites.
void DrawMeasuredFrame(int n, int spriteScale) {
  ClearFrame();
  ResetDrawState();
  DrawBackdrop();
  DrawLogos(1);
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  for (int i = 0; i <= n; ++i) {
    SetDrawRotation(static_cast<float>(platform::RandomInt(1, 360)));
    SetDrawColour(0, 0, 0, 0);
    SetDrawScale(static_cast<float>(spriteScale));
    platform::DrawImage(IconsSharp, static_cast<float>(platform::RandomInt(1, vw)),
                        static_cast<float>(platform::RandomInt(1, vh)), 0);
  }
}

}  // namespace

// Drawing dropped frames and not skipping repeats makes every measured frame pay for its drawing.
// The test sprites go straight to platform::DrawImage, so the budgets set here do not limit them.
CalibrationScreen::CalibrationScreen(int target, int spriteScale)
    : target_(target), spriteScale_(spriteScale) {
  DebugOverlay = 0;
  RasteriseDroppedFrames = true;
  platform::SetRepeatedFramesSkipped(false);
  if (Settings[SlowSystem] == 1) target_ = 30;
  TargetFps = target_;
  DrawBudgets[kMainSprites] = 500;
  DrawBudgets[kGlowSprites] = 500;
  DrawBudgets[kParticles] = 250;
  LogLine("Starting Engine Test");
  LogLine("Aiming for " + std::to_string(target_) + "," + std::to_string(spriteScale_));
}

ScreenStep CalibrationScreen::Step() {
  if (slideN_ <= 15000) {
    ClearFrame();
    ResetDrawState();
    DrawBackdrop();
    // slideN_ starts at 500, so the first t is 500 / 500 / 15 - 1 = -14/15. At 15000 it reaches 1,
    // which gives 30 slide frames in steps of 1/15.
    float t = static_cast<float>(slideN_) / 500.0f / 15.0f - 1.0f;
    t = ClampFloat(t, -1, 1);
    DrawLogos(t);
    slideN_ += 500;
    return ScreenStep::Drawn(kPointerHidden);
  }
  // The frame rate measured over the last 8 frames decides whether the next
  // number of sprites is tried.
  if (frameOfN_ == 8) {
    // An average exactly target_ - 2 both records best_ and counts as falling behind. For example,
    // with a target of 60 and 3000 sprites, an average of 59 makes best_ 3000 and moves on to
    // 3500. An average of 57 ends the run, keeping the best_ from the step before.
    if (FpsAverage >= target_ - 2 && spritesN_ > 500) best_ = spritesN_;
    const bool fellBehind = FpsAverage <= target_ - 2 && spritesN_ > 500;
    spritesN_ += 500;
    frameOfN_ = 0;
    if (fellBehind || spritesN_ > 20000) {
      Finish();
      return ScreenStep::Held().Closing(0);
    }
  }
  // The loop runs 0..n, so spritesN_ = 500 draws 501 sprites.
  DrawMeasuredFrame(spritesN_, spriteScale_);
  ++frameOfN_;
  return ScreenStep::Drawn(kPointerHidden);
}

void CalibrationScreen::Finish() {
  LogLine("Test Complete");

  // The budgets are 40/40/20 per cent of best_: for example, 4000 gives 1600, 1600 and 800.
  DrawBudgets[kMainSprites] = static_cast<int>(best_ * 0.4);
  DrawBudgets[kGlowSprites] = static_cast<int>(best_ * 0.4);
  DrawBudgets[kParticles] = static_cast<int>(best_ * 0.2);
  LogLine("");
  LogLine("Engine Test Results");
  LogLine("");
  LogLine("\tMaximum Sprites Allowed for " + std::to_string(target_) + " Frames Per Second");
  LogLine("\tMain sprites : " + std::to_string(DrawBudgets[kMainSprites]));
  LogLine("\tGlowy Sprites : " + std::to_string(DrawBudgets[kGlowSprites]));
  LogLine("\tParticles : " + std::to_string(DrawBudgets[kParticles]));
  LogLine("");

  // A main budget under 1000 means best_ was under 2500. Setting SlowSystem makes the next
  // calibration aim at 30 and makes counted draws skip every other frame.
  if (DrawBudgets[kMainSprites] < 1000) {
    DrawBudgets[kMainSprites] = 1000;
    TargetFps = 30;
    Settings[SlowSystem] = 1;
  }
  if (DrawBudgets[kGlowSprites] < 500) DrawBudgets[kGlowSprites] = 500;
  if (DrawBudgets[kParticles] < 250) DrawBudgets[kParticles] = 250;
  if (TargetFps == 30) LogLine("Settings Overwritten, Set to Default Lower Limits at 30fps.");
  LogLine("");
  DebugOverlay = 0;
  RasteriseDroppedFrames = false;
  platform::SetRepeatedFramesSkipped(true);
}

}  // namespace crownlift
