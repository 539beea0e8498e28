// step.cpp - one frame of flight, each layer moved and then (when drawn) drawn.
#include "game/step.h"

#include "game/craft.h"           // Required for: DrawCraft, AdvanceCrash, DrawCrash
#include "game/effect_numbers.h"  // Required for: the effects a frame calls for
#include "game/hud.h"             // Required for: DrawHints, DrawScoreDisplay
#include "game/level.h"           // Required for: SetUpLevel
#include "game/royals.h"          // Required for: the royals' two passes
#include "game/scenery.h"         // Required for: the scenery layers
#include "game/thrust.h"          // Required for: UpdateFlame
#include "platform/platform.h"    // Required for: SetAlpha

namespace crownlift {

namespace {

constexpr int kCrashFrames = 60;
constexpr float kLeaveTop = -128;

void Ask(FlightStep& step, int effect) {
  if (step.effectCount < static_cast<int>(step.effects.size())) {
    step.effects[static_cast<size_t>(step.effectCount++)] = effect;
  }
}

bool BothRoyalsCarried(const Flight& f) { return f.RoyalState[1] > 0 && f.RoyalState[2] > 0; }

bool LevelDone(const Flight& f) { return f.CraftY < kLeaveTop && BothRoyalsCarried(f); }

// After a crash's explosion: the same level again with one life less, or
// the end of the game when no spare life is left.
FlightOutcome RespawnOrEnd(Flight& f) {
  if (f.CrashTimer >= kCrashFrames && f.Lives > 0) {
    SetUpLevel(f);
    --f.Lives;
  }
  if (f.CrashTimer >= kCrashFrames && f.Lives == 0) return FlightOutcome::kGameOver;
  return FlightOutcome::kFlying;
}

}  // namespace

void StartFlight(Flight& flight, int fieldWidth, int fieldHeight) {
  flight = Flight{};
  flight.FieldWidth = fieldWidth;
  flight.FieldHeight = fieldHeight;
  flight.Lives = kStartLives;
  SetUpLevel(flight);
}

FlightStep StepFlight(Flight& f, const GameImages& images, const FlightControls& controls,
                      bool drawn) {
  FlightStep step;
  MoveDriftingObjects(f, images);
  if (drawn) DrawDriftingObjects(f, images);
  TestBackRowsAndPoles(f, images);
  if (drawn) {
    DrawBackRows(f, images);
    DrawPoles(f, images);
  }
  bool picked[3] = {};
  MoveRoyals(f, images, picked);
  if (picked[1]) Ask(step, kRoyal1PickedEffect);
  if (picked[2]) Ask(step, kRoyal2PickedEffect);
  if (drawn) {
    DrawRoyalsBehind(f, images);
    DrawFrontRowsAndGround(f, images);
  }
  PlaceCarriedRoyals(f);
  if (drawn) DrawRoyalsInFront(f, images);
  if (LevelDone(f)) {
    f.GameScore += f.LevelBonus;
    ++f.LevelNumber;
    Ask(step, kLevelCompleteEffect);
    UpdateFlame(f, false);
    step.outcome = FlightOutcome::kLevelComplete;
    return step;
  }
  step.thrusting = controls.up && f.CrashTimer == 0;
  UpdateFlame(f, step.thrusting);
  if (drawn) {
    DrawCraft(f, images);
    DrawHints(f);
    platform::SetAlpha(1);
  }
  if (f.LevelBonus > 0) --f.LevelBonus;
  if (drawn) DrawScoreDisplay(f);
  FlyCraft(f, controls);
  if (AdvanceCrash(f)) Ask(step, kCrashEffect);
  if (drawn) DrawCrash(f, images);
  step.outcome = RespawnOrEnd(f);
  return step;
}

void BeginNextLevel(Flight& flight) { SetUpLevel(flight); }

}  // namespace crownlift
