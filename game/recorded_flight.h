// recorded_flight.h - a flight with its recording: a new game recorded as it
// is played, or a recorded game played again and checked as it plays.
//
// Recording keeps, per frame of flight, the four controls the frame read and,
// every 60 frames and after the last, the hash of the flight's state
// (recording.h). Played
// again, the recording's controls drive the flight, its generator notes are
// put back before the frames they were noted at (older recordings carry them:
// the game's generator was once moved by the pause menu), and each hash is
// checked; the replay ends at the recording's last frame, or at the first
// frame whose state differs (DivergedAt). A RecordedFlight is a value like the
// flight it holds: a play screen, a ghost and a verifier each own their own.
#pragma once

#include <cstddef>  // Required for: size_t
#include <cstdint>  // Required for: int64_t

#include "game/flight.h"     // Required for: Flight
#include "game/recording.h"  // Required for: Recording
#include "game/step.h"       // Required for: FlightStep, GameImages

namespace crownlift {

class RecordedFlight {
 public:
  // A new game, recorded as it is played. settings holds the run's header
  // (week, difficulty, variant, slow system, logical size); its field size
  // is the flight's.
  static RecordedFlight New(const Recording& settings);
  // A recorded game played again, on the field size it was recorded with.
  static RecordedFlight Replay(const Recording& recording);

  // One frame of flight. The controls are the player's, or in a replay the
  // recording's (the player's are ignored).
  FlightStep Step(const GameImages& images, const FlightControls& player, bool drawn);
  // After a completed level's display: the next level.
  void NextLevel() { BeginNextLevel(flight_); }
  // A game recorded as it is played has ended: its end code is noted (its
  // final values and hash are those after its last frame of flight).
  // Nothing for a replay.
  void Finish(int endCode);
  // The run's record's time stamp, once the run is recorded.
  void SetStamp(int64_t stamp) { recording_.stamp = stamp; }

  Flight& World() { return flight_; }
  const Flight& World() const { return flight_; }
  bool Replaying() const { return replaying_; }
  // The game as recorded so far (a replay's: the recording it plays).
  const Recording& Recorded() const { return recording_; }
  // Frames of flight played.
  int Frames() const { return frame_; }
  // A replay has played its last frame, or went astray.
  bool ReplayOver() const { return replayOver_; }
  // A recorded game has flown the most frames a recording holds: it ends here.
  bool Full() const { return !replaying_ && frame_ >= kMaxRecordedFrames; }
  // A replay: the frame of flight after which its state first differed from
  // the recording's, or -1.
  int DivergedAt() const { return divergedAt_; }

 private:
  RecordedFlight() = default;
  void Check(const FlightStep& step);
  void NoteEnd(uint32_t hash);
  void NoteEnd();

  Flight flight_;
  Recording recording_;
  bool replaying_ = false;
  int frame_ = 0;
  size_t nextNote_ = 0;
  bool replayOver_ = false;
  int divergedAt_ = -1;
};

// What playing a recording through to its end found.
struct ReplayVerdict {
  bool matched = false;  // every hash and the final score, level and lives
  int divergedAt = -1;   // the frame it went astray after, or -1
  int frames = 0;        // frames of flight played
  int64_t score = 0;     // where the replayed game stood at its end
  int level = 0;
  int lives = 0;
};

// Plays a recording through without drawing or sound, as fast as the
// processor allows. Reads nothing but its arguments: any number run at once
// on as many threads.
ReplayVerdict VerifyReplay(const Recording& recording, const GameImages& images);

}  // namespace crownlift
