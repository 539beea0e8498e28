// frame_pacing.cpp - which of the page's frame callbacks run a frame
// (frame_pacing.h).
//
// Depends on: nothing but the times it is given.
#include "platform/web/frame_pacing.h"

namespace platform::web {

void FramePacer::Start(double now) { due_ = now; }

bool FramePacer::Due(double now) {
  if (now < due_ - kSlack) return false;
  // Late by more than a period: the steps start again from now.
  due_ = now - due_ > kPeriod ? now + kPeriod : due_ + kPeriod;
  return true;
}

}  // namespace platform::web
