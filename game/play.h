// play.h - one game, from the first level to its score record.
//
// The game is one screen (PlayScreen), opened by the front end with GameState
// 1. Each of its frames is one frame at 60 frames per second: scenery,
// royals and craft are moved, drawn and tested for collisions, the bonus
// counts down, the controls fly the craft, and crashes, respawns, completed
// levels and the end of the game happen in between. A completed level shows
// "Level Complete!" for 90 frames; the end of the game shows the banner,
// then opens the name entry, records the run and closes.
#pragma once

#include <memory>  // Required for: Ending
#include <string>  // Required for: the name entered before the run

#include "engine/frame_end.h"  // Required for: kPauseQuit
#include "engine/screen.h"     // Required for: Screen

namespace crownlift {

// End codes of a game.
inline constexpr int kPlaying = 0;
inline constexpr int kGameOver = 1;       // no spare life left
inline constexpr int kQuit = kPauseQuit;  // Quit chosen in the pause menu

extern int GameScore;     // only level bonuses score
extern int Lives;         // spare lives
extern int BadgesEarned;  // no badges are earned in this game; always 0

// No game: score, lives and badges back to 0.
void ResetPlayState();

// Resets the game and builds the first level.
void StartGame();

// A new game as a screen: ThisGame's NewGameScreen.
std::unique_ptr<Screen> NewGameScreen();

class PlayScreen : public Screen {
 public:
  PlayScreen();  // StartGame
  // The end of a game played so far, from its banner on: endCode kGameOver
  // (no life left) or kQuit (the pause menu's Quit).
  static std::unique_ptr<PlayScreen> Ending(int endCode);
  ScreenStep Step() override;
  void Resume(int result) override;
  void Pause() override;      // the engine loop must not drone on under the pause menu
  void Terminate() override;  // a run cut short is recorded as quit
  platform::TouchControls Touch() const override;  // the flight controls while a level plays

  // kPlaying while the game goes on, then how it ended.
  int EndCode() const { return endCode_; }
  // Whether the craft is flying: neither a level-complete display nor the
  // end of the game is showing.
  bool Flying() const { return phase_ == Phase::kFlying; }

 private:
  enum class Phase { kFlying, kLevelComplete, kBanner, kNaming, kRecorded };
  struct AlreadyPlayed {};
  explicit PlayScreen(AlreadyPlayed);
  ScreenStep PlayFrame();
  ScreenStep LevelCompleteFrame();
  ScreenStep GameOverFrame();
  void EndPlay(int endCode);
  void Record(bool quit);

  Phase phase_ = Phase::kFlying;
  int endCode_ = kPlaying;
  int levelCompleteFrames_ = 0;
  int gameOverSince_ = -1;     // Millisecs when the banner was shown, -1 before
  std::string nameBeforeRun_;  // a run cut short keeps the name entered before it
};

}  // namespace crownlift
