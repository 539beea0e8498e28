// play.h - one game, from the first level to its score record.
//
// The game is one screen (PlayScreen), opened by the front end. It owns the game's flight
// (flight.h) with its recording (recorded_flight.h), and each of its frames steps the flight by one
// frame at 60 frames per second and draws it (step.h), then plays the sounds the frame asked for. A
// completed level shows "Level Complete!" for 90 frames; the end of the game shows the banner, then
// opens the name entry, records the run and closes. Every game is recorded as it is played: its
// controls frame by frame and a hash of its state every 60 frames; a PlayScreen made from a
// recording plays that game again and checks it.
#pragma once

#include <memory>  // Required for: Ending
#include <string>  // Required for: the name entered before the run

#include "engine/frame_end.h"      // Required for: kPauseQuit
#include "engine/screen.h"         // Required for: Screen
#include "game/recorded_flight.h"  // Required for: the game's flight and its recording

namespace crownlift {

// End codes of a game.
inline constexpr int kPlaying = 0;
inline constexpr int kGameOver = 1;       // no spare life left
inline constexpr int kQuit = kPauseQuit;  // Quit chosen in the pause menu

// A new game as a screen: the game table's NewGameScreen.
std::unique_ptr<Screen> NewGameScreen();

class PlayScreen : public Screen {
 public:
  PlayScreen();  // a new game on the current logical size, recorded as it is played
  // A recorded game played again: its controls and generator notes drive
  // the game, its hashes check it every 60 frames of flight, and nothing is
  // recorded. The game starts on the recording's field; the caller sets up
  // the rest as the run started (its difficulty, the display's logical size).
  // It ends where the recording ends, or at the first frame whose hash
  // differs (DivergedAt).
  explicit PlayScreen(const Recording& replay);
  // The end of a game played as far as played, from its banner on: endCode
  // kGameOver (no life left) or kQuit (the pause menu's Quit).
  static std::unique_ptr<PlayScreen> Ending(int endCode, const Flight& played);
  ScreenStep Step() override;
  void Resume(int result) override;
  bool MayPause() const override;
  void Pause() override;      // the engine loop must not drone on under the pause menu
  void Terminate() override;  // a run cut short is recorded as quit
  platform::TouchControls Touch() const override;  // the flight controls while a level plays

  // kPlaying while the game goes on, then how it ended.
  int EndCode() const { return endCode_; }
  // Whether the craft is flying: neither a level-complete display nor the
  // end of the game is showing.
  bool Flying() const { return phase_ == Phase::kFlying; }
  // The game's world.
  Flight& World() { return run_.World(); }
  const Flight& World() const { return run_.World(); }
  // The game as recorded so far (its final values once it has ended).
  const Recording& Recorded() const { return run_.Recorded(); }
  // A replay: the frame of flight after which its state first differed from
  // the recording's, or -1.
  int DivergedAt() const { return run_.DivergedAt(); }

 private:
  enum class Phase { kFlying, kLevelComplete, kBanner, kNaming, kRecorded };
  explicit PlayScreen(RecordedFlight run);
  ScreenStep PlayFrame();
  ScreenStep LevelCompleteFrame();
  ScreenStep GameOverFrame();
  void EndPlay(int endCode);
  void Record(bool quit);
  void ShowField();
  void ShowDisplay();

  Phase phase_ = Phase::kFlying;
  int endCode_ = kPlaying;
  int levelCompleteFrames_ = 0;
  int gameOverSince_ = -1;     // Millisecs when the banner was shown, -1 before
  std::string nameBeforeRun_;  // a run cut short keeps the name entered before it
  // The display's own logical size while the run's field is shown in its
  // place (an Apply changed it during the run), or 0.
  int displayWidth_ = 0, displayHeight_ = 0;

  RecordedFlight run_;
};

}  // namespace crownlift
