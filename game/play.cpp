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
#include "scores/replays.h"       // Required for: KeepReplay
#include "scores/scores.h"        // Required for: RecordRun, PlayerName
#include "engine/game.h"          // Required for: ThisGame's week
#include "engine/state.h"         // Required for: GameContext, Display, Settings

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

PlayScreen::PlayScreen() : nameBeforeRun_(PlayerName) {
  StartGame();
  recording_.week = ThisGame.WeekNumber;
  recording_.difficulty = GameContext.Difficulty;
  recording_.variantFlags = GameContext.VariantFlags;
  recording_.variantLevel = GameContext.VariantLevel;
  recording_.slowSystem = Settings[SlowSystem];
  recording_.logicalWidth = Display.VirtualWidth;
  recording_.logicalHeight = Display.VirtualHeight;
  randomAfter_ = platform::RandomState();
}

PlayScreen::PlayScreen(const Recording& replay) : replaying_(true), replay_(replay) {
  StartGame();
  recording_ = replay;
  randomAfter_ = platform::RandomState();
}

PlayScreen::PlayScreen(AlreadyPlayed) : nameBeforeRun_(PlayerName) {}

std::unique_ptr<PlayScreen> PlayScreen::Ending(int endCode) {
  std::unique_ptr<PlayScreen> screen(new PlayScreen(AlreadyPlayed{}));
  screen->EndPlay(endCode);
  return screen;
}

ScreenStep PlayScreen::Step() {
  // A replay ends with its play: no banner, no name, no record.
  if (replaying_ && phase_ != Phase::kFlying && phase_ != Phase::kLevelComplete) {
    return ScreenStep::Held().Closing(0);
  }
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

// Before a frame of flight: whatever moved the generator since the last one
// (the pause menu re-seeds it from the clock) is noted, or, in a replay,
// put back as noted.
void PlayScreen::BeforeFlightFrame() {
  if (replaying_) {
    // A pause menu over the replay re-seeded the generator too: put back
    // where the game left it, then whatever the recording noted.
    if (platform::RandomState() != randomAfter_) {
      platform::SeedRandom(static_cast<int64_t>(randomAfter_));
    }
    const std::vector<RandomNote>& notes = replay_.randomNotes;
    for (; nextNote_ < notes.size() && notes[nextNote_].frame <= flightFrame_; ++nextNote_) {
      platform::SeedRandom(static_cast<int64_t>(notes[nextNote_].state));
    }
  } else if (platform::RandomState() != randomAfter_) {
    recording_.randomNotes.push_back({flightFrame_, platform::RandomState()});
  }
}

uint8_t PlayScreen::ReplayedControls() const {
  const size_t frame = static_cast<size_t>(flightFrame_);
  return frame < replay_.controls.size() ? replay_.controls[frame] : 0;
}

// After a frame of flight: its controls and, every 60 frames, the state's
// hash are recorded, or, in a replay, the hash is checked.
void PlayScreen::AfterFlightFrame(uint8_t controls) {
  ++flightFrame_;
  randomAfter_ = platform::RandomState();
  const bool hashFrame = flightFrame_ % kHashEveryFrames == 0;
  if (!replaying_) {
    recording_.controls.push_back(controls);
    if (hashFrame) recording_.hashes.push_back(GameStateHash());
    return;
  }
  const size_t hashIndex = static_cast<size_t>(flightFrame_ / kHashEveryFrames) - 1;
  const bool astray = hashFrame && (hashIndex >= replay_.hashes.size() ||
                                    replay_.hashes[hashIndex] != GameStateHash());
  const bool over = static_cast<size_t>(flightFrame_) >= replay_.controls.size();
  // At its end the game must stand where the run's record says it ended.
  const bool endsElsewhere =
      over && (GameScore != replay_.finalScore || LevelNumber != replay_.finalLevel ||
               Lives != replay_.finalLives);
  if (astray || endsElsewhere) divergedAt_ = flightFrame_;
  if ((astray || over) && endCode_ == kPlaying) EndPlay(kQuit);
}

void PlayScreen::FinishRecording(int endCode) {
  if (replaying_) return;
  recording_.endCode = endCode;
  recording_.finalScore = GameScore;
  recording_.finalLevel = LevelNumber;
  recording_.finalLives = Lives;
}

ScreenStep PlayScreen::PlayFrame() {
  BeforeFlightFrame();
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
    AfterFlightFrame(0);
    return LevelCompleteFrame();
  }
  FlightControls controls;
  if (replaying_) {
    const uint8_t bits = ReplayedControls();
    controls.up = bits & kControlUp;
    controls.down = bits & kControlDown;
    controls.left = bits & kControlLeft;
    controls.right = bits & kControlRight;
  } else {
    controls = ReadFlightControls();
  }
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
  AfterFlightFrame(static_cast<uint8_t>(
      (controls.up ? kControlUp : 0) | (controls.down ? kControlDown : 0) |
      (controls.left ? kControlLeft : 0) | (controls.right ? kControlRight : 0)));
  return ScreenStep::Drawn(pointer);
}

ScreenStep PlayScreen::LevelCompleteFrame() {
  DrawLevelComplete();
  if (++levelCompleteFrames_ == kLevelCompleteFrames) {
    SetUpLevel();
    randomAfter_ = platform::RandomState();  // the new level's seed is the game's own
    phase_ = Phase::kFlying;
  }
  return ScreenStep::Drawn(GameContext.MouseControlled ? kPointerShown : kPointerHidden);
}

void PlayScreen::EndPlay(int endCode) {
  endCode_ = endCode;
  FinishRecording(endCode);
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
  if (phase_ == Phase::kRecorded || replaying_) return;
  PlayerName = nameBeforeRun_;  // a name half typed at the prompt was never entered
  GameContext.GameState = kNoGame;
  Record(endCode_ != kGameOver);
}

void PlayScreen::Record(bool quit) {
  phase_ = Phase::kRecorded;
  if (replaying_) return;
  if (endCode_ == kPlaying) FinishRecording(kQuit);  // cut short: recorded as the quit it is
  recording_.stamp =
      RecordRun(GameScore, BadgesEarned, GameContext.LevelResults, GameContext.VariantLevel,
                GameContext.Difficulty, GameContext.VariantFlags, quit);
  KeepReplay(recording_.stamp, EncodeRecording(recording_));
}

std::unique_ptr<Screen> NewGameScreen() { return std::make_unique<PlayScreen>(); }

}  // namespace crownlift
