// play.cpp - the play screen: the game's flight stepped and drawn frame by
// frame, and the game around it (the level's end, the banner, the record).
#include "game/play.h"

#include <memory>   // Required for: the game screen
#include <utility>  // Required for: std::move

#include "audio/effects.h"        // Required for: PlayEffect
#include "controls/bindings.h"    // Required for: ControlHeld and the slot names
#include "engine/draw.h"          // Required for: ClearFrame, ResetDrawState
#include "engine/frame_end.h"     // Required for: AddMessage
#include "engine/game.h"          // Required for: the game's week (GameTable)
#include "engine/state.h"         // Required for: GameContext, Display, Settings
#include "game/assets.h"          // Required for: Images
#include "game/effect_numbers.h"  // Required for: kGameOverEffect
#include "game/level_end.h"       // Required for: DrawLevelComplete, DrawGameOverBanner
#include "game/thrust.h"          // Required for: SoundThrust, StopThrust
#include "platform/platform.h"    // Required for: KeyHits, Present
#include "scores/name_entry.h"    // Required for: NameEntryScreen
#include "scores/replays.h"       // Required for: KeepReplay
#include "scores/scores.h"        // Required for: RecordRun, PlayerName

namespace crownlift {

namespace {

// Player 1's Up, Down, Left and Right bindings as held now.
FlightControls ReadFlightControls() {
  FlightControls c;
  c.up = ControlHeld(Up, 1);
  c.down = ControlHeld(Down, 1);
  c.left = ControlHeld(Left, 1);
  c.right = ControlHeld(Right, 1);
  return c;
}

// The run's settings as the game starts now.
Recording RunSettings() {
  Recording settings;
  settings.week = GameTable().WeekNumber;
  settings.difficulty = GameContext.Difficulty;
  settings.variantFlags = GameContext.VariantFlags;
  settings.variantLevel = GameContext.VariantLevel;
  settings.slowSystem = Settings[SlowSystem];
  settings.logicalWidth = Display.VirtualWidth;
  settings.logicalHeight = Display.VirtualHeight;
  return settings;
}

void ResetLevelResults() {
  for (int i = 1; i < kLevelResultCount; ++i) GameContext.LevelResults[i] = 0;
}

}  // namespace

PlayScreen::PlayScreen() : PlayScreen(RecordedFlight::New(RunSettings())) { ResetLevelResults(); }

PlayScreen::PlayScreen(const Recording& replay) : PlayScreen(RecordedFlight::Replay(replay)) {
  ResetLevelResults();
}

PlayScreen::PlayScreen(RecordedFlight run) : nameBeforeRun_(PlayerName), run_(std::move(run)) {}

std::unique_ptr<PlayScreen> PlayScreen::Ending(int endCode, const Flight& played) {
  std::unique_ptr<PlayScreen> screen(new PlayScreen(RecordedFlight::New(RunSettings())));
  screen->World() = played;
  screen->EndPlay(endCode);
  return screen;
}

ScreenStep PlayScreen::Step() {
  // A replay ends with its play: no banner, no name, no record.
  if (run_.Replaying() && phase_ != Phase::kFlying && phase_ != Phase::kLevelComplete) {
    ShowDisplay();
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

// The run keeps its field's size from start to end (the recording replays
// on it): when the settings overlay's Apply gives the display another
// logical size during the run, the field is shown scaled to the display
// until the run is over, and the display's size is put back then.
void PlayScreen::ShowField() {
  const Flight& f = World();
  if (Display.VirtualWidth == f.FieldWidth && Display.VirtualHeight == f.FieldHeight) return;
  displayWidth_ = Display.VirtualWidth;
  displayHeight_ = Display.VirtualHeight;
  Display.VirtualWidth = f.FieldWidth;
  Display.VirtualHeight = f.FieldHeight;
  platform::SetLogicalSize(f.FieldWidth, f.FieldHeight);
}

void PlayScreen::ShowDisplay() {
  if (displayWidth_ == 0) return;
  Display.VirtualWidth = displayWidth_;
  Display.VirtualHeight = displayHeight_;
  platform::SetLogicalSize(displayWidth_, displayHeight_);
  displayWidth_ = displayHeight_ = 0;
}

ScreenStep PlayScreen::PlayFrame() {
  const bool pointer = GameContext.MouseControlled ? kPointerShown : kPointerHidden;
  ShowField();
  ClearFrame();
  ResetDrawState();
  const FlightControls controls = run_.Replaying() ? FlightControls{} : ReadFlightControls();
  const FlightStep step = run_.Step(Images, controls, true);
  for (int i = 0; i < step.effectCount; ++i) {
    PlayEffect(step.effects[static_cast<size_t>(i)], 1, 1, 0);
  }
  if (step.outcome == FlightOutcome::kLevelComplete) {
    StopThrust(World());
    phase_ = Phase::kLevelComplete;
    levelCompleteFrames_ = 0;
    if (run_.ReplayOver() || run_.Full()) EndPlay(kQuit);
    return LevelCompleteFrame();
  }
  SoundThrust(step.thrusting);
  if (platform::KeyHits(platform::KeyOfDigit(1)) > 0) AddMessage("This is a Test Comment", 1);
  if (step.outcome == FlightOutcome::kGameOver) EndPlay(kGameOver);
  if ((run_.ReplayOver() || run_.Full()) && endCode_ == kPlaying) EndPlay(kQuit);
  return ScreenStep::Drawn(pointer);
}

ScreenStep PlayScreen::LevelCompleteFrame() {
  ShowField();
  DrawLevelComplete(World());
  if (++levelCompleteFrames_ == kLevelCompleteFrames) {
    run_.NextLevel();
    phase_ = Phase::kFlying;
  }
  return ScreenStep::Drawn(GameContext.MouseControlled ? kPointerShown : kPointerHidden);
}

void PlayScreen::EndPlay(int endCode) {
  endCode_ = endCode;
  run_.Finish(endCode);
  StopThrust(World());
  phase_ = Phase::kBanner;
}

// The banner over the last picture of play, shown at once; then the picture
// stays until the pause is over, and the name entry opens.
ScreenStep PlayScreen::GameOverFrame() {
  if (gameOverSince_ < 0) {
    gameOverSince_ = Millisecs();
    PlayEffect(kGameOverEffect, 1, 1, 0);
    platform::Present(platform::Sync::Default);
    DrawGameOverBanner();
    platform::Present(platform::Sync::Default);
    return ScreenStep::Held();
  }
  if (Millisecs() - gameOverSince_ < kGameOverPauseMs) return ScreenStep::Held();
  phase_ = Phase::kNaming;
  ShowDisplay();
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

// While the craft flies or a completed level shows; not from the banner on
// (Escape at the name prompt only confirms the name).
bool PlayScreen::MayPause() const {
  return phase_ == Phase::kFlying || phase_ == Phase::kLevelComplete;
}

void PlayScreen::Pause() { StopThrust(World()); }

platform::TouchControls PlayScreen::Touch() const {
  const bool playing = phase_ == Phase::kFlying || phase_ == Phase::kLevelComplete;
  return playing ? platform::TouchControls::kFlight : platform::TouchControls::kMenu;
}

void PlayScreen::Terminate() {
  ShowDisplay();
  if (phase_ == Phase::kRecorded || run_.Replaying()) return;
  PlayerName = nameBeforeRun_;  // a name half typed at the prompt was never entered
  Record(endCode_ != kGameOver);
}

void PlayScreen::Record(bool quit) {
  phase_ = Phase::kRecorded;
  if (run_.Replaying()) return;
  if (endCode_ == kPlaying) run_.Finish(kQuit);  // cut short: recorded as the quit it is
  const Flight& f = World();
  run_.SetStamp(RecordRun(f.GameScore, f.BadgesEarned, GameContext.LevelResults,
                          GameContext.VariantLevel, GameContext.Difficulty,
                          GameContext.VariantFlags, quit));
  KeepReplay(run_.Recorded().stamp, EncodeRecording(run_.Recorded()));
}

std::unique_ptr<Screen> NewGameScreen() { return std::make_unique<PlayScreen>(); }

}  // namespace crownlift
