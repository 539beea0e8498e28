// play.h - one game, from the first level to its score record.
//
// The game is one screen (PlayScreen), opened by the front end with GameState
// 1. Each of its frames is one frame at 60 frames per second: scenery,
// royals and craft are moved, drawn and tested for collisions, the bonus
// counts down, the controls fly the craft, and crashes, respawns, completed
// levels and the end of the game happen in between. A completed level shows
// "Level Complete!" for 90 frames; the end of the game shows the banner,
// then opens the name entry, records the run and closes. Every game is
// recorded as it is played (recording.h): its controls frame by frame, what
// moved the generator from outside, and a hash of its state every 60 frames;
// a PlayScreen made from a recording plays that game again and checks it.
#pragma once

#include <memory>  // Required for: Ending
#include <string>  // Required for: the name entered before the run

#include "engine/frame_end.h"  // Required for: kPauseQuit
#include "engine/screen.h"     // Required for: Screen
#include "game/recording.h"    // Required for: the game's recording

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
  PlayScreen();  // StartGame; the game is recorded as it is played
  // A recorded game played again: its controls and generator notes drive
  // the game, its hashes check it every 60 frames of flight, and nothing is
  // recorded. The game must start as the recording did (its difficulty and
  // logical size set by the caller). It ends where the recording ends, or at
  // the first frame whose hash differs (DivergedAt).
  explicit PlayScreen(const Recording& replay);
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
  // The game as recorded so far (its final values once it has ended).
  const Recording& Recorded() const { return recording_; }
  // A replay: the frame of flight after which its state first differed from
  // the recording's, or -1.
  int DivergedAt() const { return divergedAt_; }

 private:
  enum class Phase { kFlying, kLevelComplete, kBanner, kNaming, kRecorded };
  struct AlreadyPlayed {};
  explicit PlayScreen(AlreadyPlayed);
  ScreenStep PlayFrame();
  ScreenStep LevelCompleteFrame();
  ScreenStep GameOverFrame();
  void EndPlay(int endCode);
  void Record(bool quit);
  void BeforeFlightFrame();
  uint8_t ReplayedControls() const;
  void AfterFlightFrame(uint8_t controls);
  void FinishRecording(int endCode);

  Phase phase_ = Phase::kFlying;
  int endCode_ = kPlaying;
  int levelCompleteFrames_ = 0;
  int gameOverSince_ = -1;     // Millisecs when the banner was shown, -1 before
  std::string nameBeforeRun_;  // a run cut short keeps the name entered before it

  Recording recording_;
  bool replaying_ = false;
  Recording replay_;          // what a replay plays
  int flightFrame_ = 0;       // frames of flight played
  uint64_t randomAfter_ = 0;  // the generator as the game left it
  size_t nextNote_ = 0;       // a replay's next generator note
  int divergedAt_ = -1;
};

}  // namespace crownlift
