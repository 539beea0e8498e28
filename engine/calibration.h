// calibration.h - the performance calibration run at every display set-up.
//
// Measures how many sprites the machine draws per frame while holding the
// target frame rate, shown to the player as the two logos sliding in over the
// backdrop, and sets the per-frame sprite budgets from it. A machine that
// cannot manage the minimum is switched to slow-system mode at 30 fps.
#pragma once

#include "engine/screen.h"  // Required for: Screen

namespace crownlift {

extern int TargetFps;  // 60, or 30 in slow-system mode

// TargetFps back to 60.
void ResetCalibration();

// The calibration as a screen of its own: the logos slide in for 30 frames,
// then rising numbers of test sprites are drawn, 8 frames each, until the
// frame rate falls below the target; it then logs the results, sets the
// budgets and closes. Every frame of it costs its drawing: dropped frames are
// rasterised all the same, and no frame is taken for a repeat of the last.
class CalibrationScreen : public Screen {
 public:
  CalibrationScreen(int target, int spriteScale);
  ScreenStep Step() override;

 private:
  void Finish();
  int target_, spriteScale_;
  int slideN_ = 500;    // the logos' slide, 500..15000 in steps of 500
  int spritesN_ = 500;  // test sprites measured now, 500..20000
  int frameOfN_ = 0;    // measured frames drawn with spritesN_, 0..7
  int best_ = 0;
};

}  // namespace crownlift
