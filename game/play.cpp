// play.cpp - the play loop: one frame of the game, and the game around it.
//
// The order of the steps matters: hazards are tested against the royals'
// places from the previous frame's second pass, a level completed in a frame
// wins over a crash found earlier in it, and the craft moves by the previous
// frame's speeds before the controls change them.
#include "game/play.h"

#include "audio/effects.h"        // Required for: PlayEffect on a completed level
#include "engine/draw.h"          // Required for: ClearFrame, ResetDrawState
#include "engine/frame_end.h"     // Required for: FrameEnd, AddMessage
#include "game/craft.h"           // Required for: DrawCraft, DrawCrash
#include "game/effect_numbers.h"  // Required for: kLevelCompleteEffect
#include "game/flight.h"          // Required for: ReadFlightControls, StepFlight
#include "game/hud.h"             // Required for: DrawHints, DrawScoreDisplay
#include "game/level.h"           // Required for: the level state, SetUpLevel
#include "game/level_end.h"       // Required for: ShowLevelComplete, RunGameOver
#include "game/royals.h"          // Required for: MoveRoyals, DrawRoyalsInFront
#include "game/scenery.h"         // Required for: the scenery layers
#include "game/thrust.h"          // Required for: UpdateThrust, StopThrust
#include "engine/pause.h"         // Required for: OnPause
#include "platform/platform.h"    // Required for: KeyHits
#include "engine/state.h"         // Required for: GameContext

namespace crownlift {

int GameScore = 0;
int Lives = 0;
int BadgesEarned = 0;

void ResetPlayState() {
  GameScore = 0;
  Lives = 0;
  BadgesEarned = 0;
}

namespace {

constexpr int kStartLives = 3;
constexpr int kCrashFrames = 60;
constexpr float kLeaveTop = -128;

bool BothRoyalsCarried() { return RoyalState[1] > 0 && RoyalState[2] > 0; }

// Returns kQuit when Quit was chosen during the level-complete display.
int CompleteLevelIfDone() {
  if (!(CraftY < kLeaveTop && BothRoyalsCarried())) return kPlaying;
  GameScore += LevelBonus;
  ++LevelNumber;
  PlayEffect(kLevelCompleteEffect, 1, 1, 0);
  StopThrust();
  if (ShowLevelComplete() == kQuit) return kQuit;
  SetUpLevel();
  return kPlaying;
}

// After a crash's explosion: the same level again with one life less, or
// the end of the game when no spare life is left.
int RespawnOrEnd() {
  if (CrashTimer >= kCrashFrames && Lives > 0) {
    SetUpLevel();
    --Lives;
  }
  if (CrashTimer >= kCrashFrames && Lives == 0) return kGameOver;
  return kPlaying;
}

}  // namespace

void StartGame() {
  GameScore = 0;
  BadgesEarned = 0;
  for (int i = 1; i < kLevelResultCount; ++i) GameContext.LevelResults[i] = 0;
  Lives = kStartLives;
  LevelNumber = 0;
  CrashCause = kCauseNone;
  OnPause = StopThrust;  // the engine loop must not drone on under the pause menu
  BeginRunRecord();
  SetUpLevel();
}

int PlayFrame() {
  ClearFrame();
  ResetDrawState();
  DrawDriftingObjects();
  DrawBackRows();
  DrawPoles();
  MoveRoyals();
  DrawFrontRowsAndGround();
  DrawRoyalsInFront();
  if (CompleteLevelIfDone() == kQuit) {
    StopThrust();
    return kQuit;
  }
  const FlightControls controls = ReadFlightControls();
  UpdateThrust(controls.up && CrashTimer == 0);
  DrawCraft();
  DrawHints();
  platform::SetAlpha(1);
  if (LevelBonus > 0) --LevelBonus;
  DrawScoreDisplay();
  StepFlight(controls);
  DrawCrash();
  int endCode = RespawnOrEnd();
  if (platform::KeyHits(platform::KeyOfDigit(1)) > 0) AddMessage("This is a Test Comment", 1);
  if (FrameEnd(GameContext.MouseControlled ? kPointerShown : kPointerHidden) == kQuit)
    endCode = kQuit;
  return endCode;
}

void PlayGame() {
  StartGame();
  int endCode = kPlaying;
  while (endCode == kPlaying) endCode = PlayFrame();
  StopThrust();
  RunGameOver(endCode);
}

}  // namespace crownlift
