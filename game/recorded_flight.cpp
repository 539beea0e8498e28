// recorded_flight.cpp - recording a flight, and playing a recording again.
#include "game/recorded_flight.h"

namespace crownlift {

namespace {

constexpr int kDefaultFieldWidth = 1280, kDefaultFieldHeight = 960;

void StartOnField(Flight& flight, const Recording& r) {
  const bool sized = r.logicalWidth > 0 && r.logicalHeight > 0;
  StartFlight(flight, sized ? r.logicalWidth : kDefaultFieldWidth,
              sized ? r.logicalHeight : kDefaultFieldHeight);
}

}  // namespace

RecordedFlight RecordedFlight::New(const Recording& settings) {
  RecordedFlight run;
  run.recording_ = settings;
  run.recording_.controls.clear();
  run.recording_.randomNotes.clear();
  run.recording_.hashes.clear();
  StartOnField(run.flight_, settings);
  run.recording_.format = kRecordingFormat;
  run.recording_.logicalWidth = run.flight_.FieldWidth;
  run.recording_.logicalHeight = run.flight_.FieldHeight;
  run.NoteEnd();
  return run;
}

RecordedFlight RecordedFlight::Replay(const Recording& recording) {
  RecordedFlight run;
  run.recording_ = recording;
  run.replaying_ = true;
  StartOnField(run.flight_, recording);
  return run;
}

FlightStep RecordedFlight::Step(const GameImages& images, const FlightControls& player,
                                bool drawn) {
  FlightControls controls = player;
  if (replaying_) {
    const std::vector<RandomNote>& notes = recording_.randomNotes;
    for (; nextNote_ < notes.size() && notes[nextNote_].frame <= frame_; ++nextNote_) {
      flight_.Random.Seed(static_cast<int64_t>(notes[nextNote_].state));
    }
    const size_t at = static_cast<size_t>(frame_);
    controls = ControlsOfBits(at < recording_.controls.size() ? recording_.controls[at] : 0);
  }
  const FlightStep step = StepFlight(flight_, images, controls, drawn);
  ++frame_;
  if (replaying_) {
    Check(step);
    return step;
  }
  // A level completed in this frame took no controls.
  const bool tookControls = step.outcome != FlightOutcome::kLevelComplete;
  recording_.controls.push_back(tookControls ? BitsOfControls(controls) : 0);
  const uint32_t hash = GameStateHash(flight_);
  if (frame_ % kHashEveryFrames == 0) recording_.hashes.push_back(hash);
  NoteEnd(hash);
  return step;
}

// The game as it stands after the latest frame of flight is where the
// recording ends, whatever happens before it is finished (a completed
// level's display moves the flight on to the next level without a frame).
void RecordedFlight::NoteEnd(uint32_t hash) {
  recording_.finalScore = flight_.GameScore;
  recording_.finalLevel = flight_.LevelNumber;
  recording_.finalLives = flight_.Lives;
  recording_.finalHash = hash;
}

void RecordedFlight::NoteEnd() { NoteEnd(GameStateHash(flight_)); }

// After a replayed frame: its hash every 60 frames, and at the recording's
// end the game must stand where the run's record says it ended.
void RecordedFlight::Check(const FlightStep& step) {
  if (replayOver_) return;
  const Recording& r = recording_;
  const size_t hashIndex = static_cast<size_t>(frame_ / kHashEveryFrames) - 1;
  const bool astray =
      frame_ % kHashEveryFrames == 0 &&
      (hashIndex >= r.hashes.size() || r.hashes[hashIndex] != GameStateHash(flight_));
  const bool over = static_cast<size_t>(frame_) >= r.controls.size();
  const bool endsElsewhere =
      over &&
      (flight_.GameScore != r.finalScore || flight_.LevelNumber != r.finalLevel ||
       flight_.Lives != r.finalLives || (r.format >= 2 && r.finalHash != GameStateHash(flight_)));
  // The recorded game went on after this one ended.
  const bool endsEarly = !over && step.outcome == FlightOutcome::kGameOver;
  if (astray || endsElsewhere || endsEarly) divergedAt_ = frame_;
  replayOver_ = astray || over || endsEarly;
}

void RecordedFlight::Finish(int endCode) {
  if (replaying_) return;
  recording_.endCode = endCode;
}

ReplayVerdict VerifyReplay(const Recording& recording, const GameImages& images) {
  RecordedFlight run = RecordedFlight::Replay(recording);
  for (;;) {
    const FlightStep step = run.Step(images, FlightControls{}, false);
    if (run.ReplayOver() || step.outcome == FlightOutcome::kGameOver) break;
    if (step.outcome == FlightOutcome::kLevelComplete) run.NextLevel();
  }
  ReplayVerdict verdict;
  verdict.divergedAt = run.DivergedAt();
  verdict.matched = run.DivergedAt() < 0;
  verdict.frames = run.Frames();
  verdict.score = run.World().GameScore;
  verdict.level = run.World().LevelNumber;
  verdict.lives = run.World().Lives;
  return verdict;
}

}  // namespace crownlift
