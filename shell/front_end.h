// front_end.h - the title screen the player returns to between games.
//
// The bottom screen of the stack, shown from the end of start-up until the
// program ends. Each frame draws the backdrop, the tabbed panel (hiscores or
// About), the settings hint, the title logo with the start prompt and the
// difficulty choice; a fire button opens a game over it, Escape closes it,
// which ends the program (the runner's shut-down). In the Hiscore tab, a run
// with a replay can be watched (TheGame().WatchRun): its row's mark or the
// details box's Watch button, or W for the selected run, with Left and Right
// moving the selection through the list.
#pragma once

#include <memory>  // Required for: the game screen's owner

#include "engine/screen.h"  // Required for: Screen

namespace crownlift {

// The screen's own state, fresh when it opens.
struct FrontEndState {
  int ActiveTab = 0;         // 0 Hiscore, 2 About
  int SlideIn = 0;           // frames since the screen was (re)entered, capped at 32
  bool ClickLatch = false;   // a tab key or click was acted on and not yet released
  bool StartHeld = false;    // a start input was held in the previous frame
  bool StartLatch = false;   // start inputs must be released before they act again
  bool EscapeLatch = false;  // Escape must be released before it can quit
  bool WatchLatch = false;   // W, Left and Right must be released before they act again
  bool Watching = false;     // a run's replay is open over the screen
};

inline constexpr int kHiscoreTab = 0;
inline constexpr int kAboutTab = 2;
inline constexpr int kSlideFrames = 32;

// The game a fire button opens: the game's own (TheGame().NewGameScreen), or a test's.
using GameScreenMaker = std::unique_ptr<Screen> (*)();

class FrontEndScreen : public Screen {
 public:
  explicit FrontEndScreen(GameScreenMaker newGame);
  FrontEndScreen();  // with the game's own
  ScreenStep Step() override;
  void Resume(int result) override;  // a game has ended, or a replay was watched
  FrontEndState& State() { return state_; }

 private:
  FrontEndState state_;
  GameScreenMaker newGame_;
};

}  // namespace crownlift
