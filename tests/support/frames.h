// frames.h - driving screens and frames from a test.
//
// The program's frames belong to the frame runner (shell/runner.h); a test
// drives a screen to its end with RunScreen, or a runner frame at a time.
// Many service tests draw a frame themselves, outside any screen: EndTestFrame
// ends such a frame the way the runner ends a drawn frame (the services, the
// pause menu run to its end when Escape opened it, the display set-up when
// Apply was clicked, the present), followed by the poll the runner would
// take at the start of the next frame, so the test's next drawing reads it.
#pragma once

#include <cstddef>  // Required for: size_t
#include <memory>   // Required for: the screens
#include <utility>  // Required for: std::move

#include "engine/calibration.h"   // Required for: CalibrationScreen
#include "engine/frame_end.h"     // Required for: the frame's pieces
#include "engine/pause.h"         // Required for: PauseScreen
#include "engine/screen.h"        // Required for: kPointerShown, kPointerHidden
#include "game/play.h"            // Required for: PlayScreen
#include "scores/name_entry.h"    // Required for: NameEntryScreen
#include "scores/replays.h"       // Required for: SaveReplays on Tab
#include "scores/scores.h"        // Required for: SaveScores on Tab
#include "engine/save_report.h"   // Required for: SavePending
#include "settings/overlay.h"     // Required for: DrawSettingsOverlay
#include "settings/setup_file.h"  // Required for: WriteSetupFile on Tab
#include "engine/game.h"          // Required for: TheGame()
#include "shell/display.h"        // Required for: DisplaySetUpScreen
#include "shell/front_end.h"      // Required for: FrontEndScreen
#include "shell/runner.h"         // Required for: RunScreen
#include "engine/state.h"         // Required for: GameContext

namespace crownlift {

// Ends a frame the test drew, as over a screen that may pause or not (a
// game, a menu); returns the pause menu's result when Escape opened it in
// this frame, otherwise 0.
inline int EndTestFrame(bool pointer, bool pausable = false) {
  int result = 0;
  const FrameKeys keys = ReadFrameKeys(pausable);
  if (keys.settingsToggled) {
    WriteSetupFile();
    if (SavePending(SavedFile::Scores)) SaveScores();
    if (SavePending(SavedFile::Replays)) SaveReplays();
  }
  if (keys.pauseWanted) result = RunScreen(std::make_unique<PauseScreen>());
  if (DrawSettingsOverlay()) RunScreen(std::make_unique<DisplaySetUpScreen>());
  EndDrawnFrame(pointer);
  BeginFrame();
  return result;
}

// The screens a test used to call as functions, run to their end.
inline int PauseMenu() { return RunScreen(std::make_unique<PauseScreen>()); }
inline void EnterName() { RunScreen(std::make_unique<NameEntryScreen>()); }
inline void EngineTest(int target, int spriteScale) {
  RunScreen(std::make_unique<CalibrationScreen>(target, spriteScale));
}
inline void ApplyDisplaySettings() { RunScreen(std::make_unique<DisplaySetUpScreen>()); }

// The program's end as the runner takes it on a close request, run until
// the program ends; its exit status.
inline int ShutDownAndRun() {
  try {
    BeginShutDown();
  } catch (const ProgramEnd& end) {  // nobody to see the farewell: ended at once
    return end.status;
  }
  while (RunFrame()) {
  }
  return ExitStatus();
}

// The front end on the runner's stack, driven a frame at a time with a
// test's own game in place of the real one. The driver keeps the screen: a
// stand-in on the stack steps it, and its closing (Escape) is noted instead
// of taken, so one test may go on with the same screen after it quit.
class FrontEndDriver {
 public:
  explicit FrontEndDriver(GameScreenMaker game = TheGame().NewGameScreen) : screen_(game) {}
  ~FrontEndDriver() { ResetRunner(); }  // the screens it opened go with it
  // One frame of the front end as the runner runs it, and the whole of a
  // game it opened. Returns true when Escape closed it (the program would
  // end). The stand-in opens with the first frame, so a fixture may start
  // the program (which resets the runner) after making the driver.
  bool Frame() {
    if (!opened_) {
      below_ = OpenScreenCount();
      OpenScreen(std::make_unique<StandIn>(*this));
      opened_ = true;
    }
    closed_ = false;
    RunFrame();
    while (OpenScreenCount() > below_ + 1) RunFrame();
    return closed_;
  }
  FrontEndState& state() { return screen_.State(); }

 private:
  class StandIn : public Screen {
   public:
    explicit StandIn(FrontEndDriver& driver) : driver_(driver) {}
    ScreenStep Step() override {
      ScreenStep step = driver_.screen_.Step();
      if (step.close) {
        step.close = false;
        driver_.closed_ = true;
      }
      return step;
    }
    void Resume(int result) override { driver_.screen_.Resume(result); }

   private:
    FrontEndDriver& driver_;
  };

  FrontEndScreen screen_;
  bool opened_ = false, closed_ = false;
  size_t below_ = 0;
};

}  // namespace crownlift

namespace game_testing {

inline crownlift::PlayScreen*& CurrentTestGame() {
  static crownlift::PlayScreen* game = nullptr;
  return game;
}

// The world of the test's current game.
inline crownlift::Flight& TestFlight() { return CurrentTestGame()->World(); }

// A new game as the only screen on the runner's stack (its world is set up
// as the screen is made); the play screen it opened.
inline crownlift::PlayScreen* StartTestGame() {
  crownlift::ResetRunner();
  auto game = std::make_unique<crownlift::PlayScreen>();
  CurrentTestGame() = game.get();
  crownlift::OpenScreen(std::move(game));
  return CurrentTestGame();
}

// One frame of play as the runner runs it, and every frame of what opens
// over it (the pause menu) or shows in its place (a level-complete display)
// until the craft flies again or the game has ended. Returns the game's end
// code (kPlaying while it goes on).
inline int PlayFrame() {
  crownlift::PlayScreen* game = CurrentTestGame();
  if (!game || crownlift::OpenScreenCount() == 0) game = StartTestGame();
  crownlift::RunFrame();
  while (crownlift::TopScreen() != game ||
         (!game->Flying() && game->EndCode() == crownlift::kPlaying)) {
    crownlift::RunFrame();
  }
  return game->EndCode();
}

// A whole game, from its start to its score record; the world as the game
// left it (the screen is gone by then).
inline crownlift::Flight PlayGame() {
  crownlift::PlayScreen* game = StartTestGame();
  crownlift::Flight last = game->World();
  // Until the stack is empty or the program has ended (a termination closes
  // the game and shows the farewell, which ends it).
  while (crownlift::OpenScreenCount() > 0) {
    if (crownlift::ScreenIsOpen(game)) last = game->World();  // unmoved in its closing frame
    if (!crownlift::RunFrame()) break;
  }
  CurrentTestGame() = nullptr;
  return last;
}

}  // namespace game_testing
