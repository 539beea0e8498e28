// replay_pilot.cpp - flies recorded runs headless, for the recorded runs the
// tests replay: runs that see the game's rules (levels completed, royals
// fetched and delivered, hazards met) where runs played by hand in a few
// seconds see only the first, empty level.
//
//   build/tools/replay_check/replay_pilot [--data FOLDER] [--field WxH]
//       [--difficulty D] [--levels N] [--stamp S] OUT.clrp
//
// An autopilot flies a new recorded game (RecordedFlight) through its first
// N levels (default 3): it waits for a royal on top of its pole, dives onto
// it only when no hazard will cross its dive, fetches the other and climbs
// off the top. Then it waits in the path of a slow hazard until it drifts
// into the craft, again and again, until the last life is gone. The recording is written to
// OUT.clrp, and one line says what the run saw:
//
//   out.clrp: 1:52 of flight, 3 levels completed, score 4260, 6 royals
//   delivered, 4 crashes (3 into hazards)
//
// Exits with 0 when the run completed its levels, 1 when the pilot could not
// (it crashed, or ran out of time), 2 on a usage error.
#include <algorithm>  // Required for: std::clamp, std::min
#include <cmath>      // Required for: std::fabs, std::sqrt, std::hypot
#include <cstdio>     // Required for: the report
#include <cstdlib>    // Required for: std::strtol, std::strtoll
#include <string>     // Required for: arguments
#include <vector>     // Required for: the hazards played forward

#include "engine/state.h"                // Required for: Display, Settings
#include "game/assets.h"                 // Required for: LoadGameAssets, Images
#include "game/play.h"                   // Required for: kGameOver
#include "game/recorded_flight.h"        // Required for: RecordedFlight
#include "game/recording.h"              // Required for: EncodeRecording
#include "platform/headless/headless.h"  // Required for: Reset, SetRecordDraws
#include "platform/platform.h"           // Required for: files, ImageWidth

namespace {
using namespace crownlift;

// The pilot travels above the field (hazards drift at heights 0 to the
// field's height) and only dives to fetch a royal: straight down onto it and
// straight back up, when playing the dive forward finds no hazard crossing it.
class Pilot {
 public:
  explicit Pilot(const Flight& flight) : f_(flight) {}
  // A new level: nothing aimed at yet.
  void Reset() {
    target_ = diving_ = 0;
    climbing_ = false;
    ramTarget_ = -1;
  }

  FlightControls Decide() {
    if (diving_ != 0) return Dive();
    if (target_ == 0 || f_.RoyalState[target_] != 0) target_ = NearerFreeRoyal();
    if (target_ == 0) return Steer(f_.CraftX, kCruiseY);  // both aboard: off the top
    const int k = target_;
    const float tx = f_.RoyalX[k];
    if (Aligned(tx) && std::fabs(f_.CraftY - kCruiseY) < 8) {
      if (Waiting(k) && DiveIsClear(k)) {
        diving_ = k;
        diveX_ = f_.CraftX;
        diveY_ = PickUpY(k);
        climbing_ = false;
        return Dive();
      }
      const int other = 3 - k;
      if (f_.RoyalState[other] == 0 && Waiting(other) && DiveIsClear(other)) target_ = other;
    }
    return Steer(tx, kCruiseY);
  }

  // Into a hazard, grazing: the craft waits at rest in the path of the
  // slowest hazard ahead of it, a little off its centre line, and the hazard
  // drifts into it. The frame they first overlap then hangs on the hazard's
  // turned outline, which is what the rotated overlap test decides.
  FlightControls Ram() {
    const std::vector<ar>& field = f_.StarField;
    const bool lost = ramTarget_ < 0 || static_cast<size_t>(ramTarget_) >= field.size() ||
                      field[static_cast<size_t>(ramTarget_)].x < waitX_;
    if (lost) {
      ramTarget_ = -1;
      for (size_t i = 0; i < field.size(); ++i) {
        const ar& a = field[i];
        if (a.big != 1 || a.x < f_.CraftX + 300 || a.y < 100 || a.y > f_.FieldHeight - 360)
          continue;
        if (ramTarget_ < 0 || a.xs < field[static_cast<size_t>(ramTarget_)].xs) {
          ramTarget_ = static_cast<int>(i);
        }
      }
      if (ramTarget_ < 0) return Steer(f_.CraftX, kCruiseY);  // none ahead: wait above
      const ar& a = field[static_cast<size_t>(ramTarget_)];
      waitX_ = std::max(0.0f, a.x - 260);
      waitY_ = a.y - 32 + 20;  // the craft's centre 20 below the hazard's
    }
    return Steer(waitX_, waitY_);
  }

  float Distance(const ar& a) const {
    return std::hypot(a.x - f_.CraftX - 32, a.y - f_.CraftY - 32);
  }

 private:
  static constexpr float kCruiseY = -200;
  static constexpr float kMargin = 30;  // kept between the craft's load and a hazard

  bool Waiting(int k) const { return f_.RoyalY[k] == static_cast<float>(f_.PoleTop - 56); }
  float PickUpY(int k) const { return f_.RoyalY[k] - 48; }  // grip centre on royal centre
  bool Aligned(float tx) const {
    return std::fabs(f_.CraftX - tx) < 2 && std::fabs(f_.CraftVX) < 0.1f;
  }

  int NearerFreeRoyal() const {
    int best = 0;
    for (int k = 1; k <= 2; ++k) {
      if (f_.RoyalState[k] != 0) continue;
      if (best == 0 ||
          std::fabs(f_.RoyalX[k] - f_.CraftX) < std::fabs(f_.RoyalX[best] - f_.CraftX)) {
        best = k;
      }
    }
    return best;
  }

  FlightControls Dive() {
    const int k = diving_;
    if (!climbing_ && f_.RoyalState[k] == k && std::fabs(f_.CraftY - diveY_) < 3 &&
        std::fabs(f_.CraftVY) < 0.5f) {
      climbing_ = true;
    }
    if (climbing_ && f_.CraftY <= kCruiseY + 8) diving_ = 0;
    return Steer(diveX_, climbing_ ? kCruiseY : diveY_);
  }

  // The speed wanted towards a height: as fast as can still be stopped in
  // time (thrust brakes a fall at 0.2, gravity a climb at 0.1), at most 6.
  static float WantVY(float y, float ty) {
    const float d = ty - y;
    if (d > 0) return std::min(6.0f, 0.8f * std::sqrt(2 * 0.2f * d));
    return -std::min(6.0f, 0.8f * std::sqrt(2 * 0.1f * -d));
  }

  // Plays the dive for royal k forward frame by frame: the craft under the
  // same steering and flight rules, each hazard drifting as it does.
  bool DiveIsClear(int k) const {
    const float reach = static_cast<float>(platform::ImageWidth(Images.HazardImage)) * 1.5f;
    const float x = f_.RoyalX[k];
    const float left = x - 40 - kMargin, right = x + 104 + kMargin;
    const float wrap = static_cast<float>(f_.FieldWidth + 50);
    const int travel = static_cast<int>(std::fabs(x - f_.CraftX) / 4);
    std::vector<ar> hazards;
    for (const ar& a : f_.StarField) {
      if (a.big != 1) continue;
      hazards.push_back(a);
      for (int t = 0; t < travel; ++t) {
        hazards.back().x -= a.xs;
        if (hazards.back().x < -20) hazards.back().x += wrap;
      }
    }
    float y = f_.CraftY, vy = f_.CraftVY;
    bool climbing = false;
    for (int t = 0; t < 600; ++t) {
      const float target = climbing ? kCruiseY : PickUpY(k);
      const bool up = vy > WantVY(y, target);
      y += vy;
      vy = std::clamp(vy + (up ? -0.2f : 0.1f), -6.0f, 10.0f);
      if (!climbing && std::fabs(y - target) < 3 && std::fabs(vy) < 0.5f) climbing = true;
      if (climbing && y <= kCruiseY + 8) return true;
      const float top = y - kMargin, bottom = y + 116 + kMargin;  // a royal hangs 116 deep
      for (ar& a : hazards) {
        a.x -= a.xs;
        if (a.x < -20) a.x += wrap;
        if (a.x + reach > left && a.x - reach < right && a.y + reach > top &&
            a.y - reach < bottom) {
          return false;
        }
      }
    }
    return false;
  }

  FlightControls Steer(float tx, float ty) const {
    FlightControls c;
    const float dx = tx - f_.CraftX;
    // Pushing against the motion brakes at 0.15 a frame.
    const float wantVX =
        (dx > 0 ? 1 : -1) * std::min(7.0f, 0.8f * std::sqrt(2 * 0.15f * std::fabs(dx)));
    if (f_.CraftVX < wantVX - 0.06f) c.right = true;
    if (f_.CraftVX > wantVX + 0.06f) c.left = true;
    if (f_.CraftVY > WantVY(f_.CraftY, ty)) c.up = true;
    if (!c.up && f_.StartHold > 0 && ty > f_.CraftY + 4) c.down = true;  // let gravity in
    return c;
  }

  const Flight& f_;
  int target_ = 0;               // the royal being made for
  int diving_ = 0;               // the royal being fetched, 0 while travelling
  float diveX_ = 0, diveY_ = 0;  // where the dive reaches down to
  bool climbing_ = false;
  int ramTarget_ = -1;           // the hazard waited for, by its place in the field
  float waitX_ = 0, waitY_ = 0;  // where the craft waits for it
};

std::string Clock(int frames) {
  const int seconds = frames / 60;
  return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
         std::to_string(seconds % 60);
}

int Usage() {
  std::fprintf(stderr,
               "usage: replay_pilot [--data GAME_FOLDER] [--field WxH] [--difficulty D] "
               "[--levels N] [--stamp S] OUT.clrp\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = CROWNLIFT_GAME_DIR "/Files/270/", out;
  Recording settings;
  settings.week = 270;
  settings.difficulty = 1;
  settings.logicalWidth = 1280;
  settings.logicalHeight = 960;
  long levels = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = i + 1 < argc;
    if (arg == "--data" && valued) {
      data = argv[++i];
    } else if (arg == "--field" && valued &&
               std::sscanf(argv[++i], "%dx%d", &settings.logicalWidth, &settings.logicalHeight) ==
                   2) {
    } else if (arg == "--difficulty" && valued) {
      settings.difficulty = static_cast<int32_t>(std::strtol(argv[++i], nullptr, 10));
    } else if (arg == "--levels" && valued) {
      levels = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--stamp" && valued) {
      settings.stamp = std::strtoll(argv[++i], nullptr, 10);
    } else if (arg.rfind("-", 0) == 0 || !out.empty()) {
      return Usage();
    } else {
      out = arg;
    }
  }
  if (out.empty() || levels < 0 || levels > 20) return Usage();
  if (out[0] != '/') out = platform::CurrentFolder() + out;

  platform::Init();
  platform::headless::Reset();
  platform::headless::SetRecordDraws(false);
  if (!platform::ChangeFolder(data)) {
    std::fprintf(stderr, "replay_pilot: no game folder at %s\n", data.c_str());
    return 2;
  }
  Settings.fill(0);
  platform::OpenDisplay(Display.ScreenWidth, Display.ScreenHeight, 0, 60);
  LoadGameAssets();

  RecordedFlight run = RecordedFlight::New(settings);
  const Flight& f = run.World();
  Pilot pilot(f);
  int completed = 0, delivered = 0, crashes = 0, intoHazards = 0;
  bool clean = true;  // no crash while the levels were flown
  bool over = false;
  constexpr int kMostFrames = 60 * 60 * 10;
  while (run.Frames() < kMostFrames) {
    const bool flying = completed < levels;
    const int carriedBefore = (f.RoyalState[1] != 0) + (f.RoyalState[2] != 0);
    const FlightControls controls = f.CrashTimer != 0 ? FlightControls{}
                                    : flying          ? pilot.Decide()
                                                      : pilot.Ram();
    const bool wasFlying = f.CrashTimer == 0;
    const FlightStep step = run.Step(Images, controls, false);
    if (wasFlying && f.CrashTimer != 0) {
      ++crashes;
      pilot.Reset();
      clean = clean && !flying;
      for (const ar& a : f.StarField) {
        if (a.big == 1 && pilot.Distance(a) < 120) {
          ++intoHazards;
          break;
        }
      }
    }
    if (step.outcome == FlightOutcome::kLevelComplete) {
      ++completed;
      delivered += carriedBefore;
      run.NextLevel();
      pilot.Reset();
    }
    if (step.outcome == FlightOutcome::kGameOver) {
      over = true;
      break;
    }
  }
  run.Finish(over ? kGameOver : kQuit);
  const Recording& recording = run.Recorded();
  if (!platform::WriteFileAtomically(out, EncodeRecording(recording))) {
    std::fprintf(stderr, "replay_pilot: %s not written: %s\n", out.c_str(),
                 platform::LastFileError().c_str());
    return 1;
  }
  std::printf(
      "%s: %s of flight, %d levels completed, score %d, %d royals delivered, %d crashes "
      "(%d into hazards)\n",
      out.c_str(), Clock(run.Frames()).c_str(), completed, f.GameScore, delivered, crashes,
      intoHazards);
  return completed >= levels && clean ? 0 : 1;
}
