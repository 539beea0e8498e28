// play.cpp - the play screen: one frame of the game, and the game around it.
//
// The order of the steps matters: hazards are tested against the royals'
// places from the previous frame's second pass, a level completed in a frame
// wins over a crash found earlier in it, and the craft moves by the previous
// frame's speeds before the controls change them.
#include "game/play.h"

#include <memory>  // Required for: the game screen

#include "audio/effects.h"        // Required for: PlayEffect on a completed level
#include "engine/draw.h"          // Required for: ClearFrame, ResetDrawState
#include "engine/frame_end.h"     // Required for: AddMessage
#include "game/craft.h"           // Required for: DrawCraft, DrawCrash
#include "game/effect_numbers.h"  // Required for: kLevelCompleteEffect, kGameOverEffect
#include "game/flight.h"          // Required for: ReadFlightControls, StepFlight
#include "game/hud.h"             // Required for: DrawHints, DrawScoreDisplay
#include "game/level.h"           // Required for: the level state, SetUpLevel
#include "game/level_end.h"       // Required for: DrawLevelComplete, DrawGameOverBanner
#include "game/royals.h"          // Required for: MoveRoyals, DrawRoyalsInFront
#include "game/scenery.h"         // Required for: the scenery layers
#include "game/thrust.h"          // Required for: UpdateThrust, StopThrust
#include "platform/platform.h"    // Required for: KeyHits, Present
#include "scores/name_entry.h"    // Required for: NameEntryScreen
#include "scores/scores.h"        // Required for: RecordRun, PlayerName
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

bool LevelDone() { return CraftY < kLeaveTop && BothRoyalsCarried(); }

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
  SetUpLevel();
}

PlayScreen::PlayScreen() : nameBeforeRun_(PlayerName) { StartGame(); }

PlayScreen::PlayScreen(AlreadyPlayed) : nameBeforeRun_(PlayerName) {}

std::unique_ptr<PlayScreen> PlayScreen::Ending(int endCode) {
  std::unique_ptr<PlayScreen> screen(new PlayScreen(AlreadyPlayed{}));
  screen->EndPlay(endCode);
  return screen;
}

ScreenStep PlayScreen::Step() {
  switch (phase_) {
    case Phase::kFlying:
      return PlayFrame();
    case Phase::kLevelComplete:
      return LevelCompleteFrame();
    case Phase::kBanner:
      return GameOverFrame();
    case Phase::kNaming:
    case Phase::kRecorded:
      break;
  }
  return ScreenStep::Held().Closing(0);
}

ScreenStep PlayScreen::PlayFrame() {
  const bool pointer = GameContext.MouseControlled ? kPointerShown : kPointerHidden;
  ClearFrame();
  ResetDrawState();
  DrawDriftingObjects();
  DrawBackRows();
  DrawPoles();
  MoveRoyals();
  DrawFrontRowsAndGround();
  DrawRoyalsInFront();
  if (LevelDone()) {
    GameScore += LevelBonus;
    ++LevelNumber;
    PlayEffect(kLevelCompleteEffect, 1, 1, 0);
    StopThrust();
    phase_ = Phase::kLevelComplete;
    levelCompleteFrames_ = 0;
    return LevelCompleteFrame();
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
  const int endCode = RespawnOrEnd();
  if (platform::KeyHits(platform::KeyOfDigit(1)) > 0) AddMessage("This is a Test Comment", 1);
  if (endCode != kPlaying) EndPlay(endCode);
  return ScreenStep::Drawn(pointer);
}

ScreenStep PlayScreen::LevelCompleteFrame() {
  DrawLevelComplete();
  if (++levelCompleteFrames_ == kLevelCompleteFrames) {
    SetUpLevel();
    phase_ = Phase::kFlying;
  }
  return ScreenStep::Drawn(GameContext.MouseControlled ? kPointerShown : kPointerHidden);
}

void PlayScreen::EndPlay(int endCode) {
  endCode_ = endCode;
  StopThrust();
  phase_ = Phase::kBanner;
}

// The banner over the last picture of play, shown at once; then the picture
// stays until the pause is over, and the name entry opens.
ScreenStep PlayScreen::GameOverFrame() {
  if (gameOverSince_ < 0) {
    gameOverSince_ = Millisecs();
    GameContext.GameState = kNoGame;  // Escape here and in the name entry cannot pause
    PlayEffect(kGameOverEffect, 1, 1, 0);
    platform::Present(platform::Sync::Default);
    DrawGameOverBanner();
    platform::Present(platform::Sync::Default);
    return ScreenStep::Held();
  }
  if (Millisecs() - gameOverSince_ < kGameOverPauseMs) return ScreenStep::Held();
  phase_ = Phase::kNaming;
  return ScreenStep::Held().Opening(std::make_unique<NameEntryScreen>());
}

void PlayScreen::Resume(int result) {
  if (phase_ == Phase::kNaming) {
    Record(endCode_ == kQuit);
    return;
  }
  // The pause menu closed: Quit ends the game as a game over does.
  if (result == kPauseQuit) EndPlay(kQuit);
}

void PlayScreen::Pause() { StopThrust(); }

platform::TouchControls PlayScreen::Touch() const {
  const bool playing = phase_ == Phase::kFlying || phase_ == Phase::kLevelComplete;
  return playing ? platform::TouchControls::kFlight : platform::TouchControls::kMenu;
}

void PlayScreen::Terminate() {
  if (phase_ == Phase::kRecorded) return;
  PlayerName = nameBeforeRun_;  // a name half typed at the prompt was never entered
  GameContext.GameState = kNoGame;
  Record(endCode_ != kGameOver);
}

void PlayScreen::Record(bool quit) {
  phase_ = Phase::kRecorded;
  RecordRun(GameScore, BadgesEarned, GameContext.LevelResults, GameContext.VariantLevel,
            GameContext.Difficulty, GameContext.VariantFlags, quit);
}

std::unique_ptr<Screen> NewGameScreen() { return std::make_unique<PlayScreen>(); }

}  // namespace crownlift
