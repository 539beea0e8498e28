// frame_pacing.h - which of the page's frame callbacks run a frame.
//
// The browser calls the page once per display refresh, at whatever rate the
// display has. The game plays at 60 frames a second: a callback runs a frame
// only when the next 60 Hz frame is due, less a few milliseconds of slack, so
// a 60 Hz display whose callbacks jitter runs every one of them, a 120 Hz
// display every other one, and a 144 Hz display about 60 of its 144. Frames
// are due at fixed steps of 1/60 s from the first, so early and late
// callbacks do not make the game drift; after a stall (a frame that took
// long, a hidden tab) the steps start afresh instead of rushing to catch up.
//
// Pure arithmetic on times in milliseconds (system.cpp passes the page's
// clock); built and tested on the host as well (tests/web/).
#pragma once

namespace platform::web {

class FramePacer {
 public:
  static constexpr double kPeriod = 1000.0 / 60.0;
  // A callback this early still runs the frame: half a 120 Hz period less
  // a little, so a 120 Hz display's in-between callbacks never do.
  static constexpr double kSlack = 4.0;

  void Start(double now);  // the first callback at or after now runs a frame
  bool Due(double now);    // whether the callback at this time runs a frame

 private:
  double due_ = 0;
};

}  // namespace platform::web
