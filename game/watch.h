// watch.h - watching a recorded run again, from the Hiscore tab.
//
// WatchRun (the game table's) reads the run's replay (scores/replays.h), checks
// that it belongs to the run, and opens a WatchScreen on it. The screen sets
// the game up as the run started (difficulty, variant, logical size) and
// plays the recording at game speed, HUD and all, with a small "Replay" mark
// in the corner. Escape opens the pause menu as in a game; its Quit, or any
// other key or click (once the keys that opened the replay are let go), ends
// the watching. The end of the replay, or the point where it went astray of
// its recording, is held with one line that says which, until a key, a click
// or a few seconds end it. Closing, the screen puts back what it changed and
// leaves no press behind for the front end.
#pragma once

#include <cstdint>  // Required for: a run's stamp and score
#include <memory>   // Required for: the screens' owners
#include <string>   // Required for: the closing line

#include "engine/screen.h"      // Required for: Screen
#include "game/play.h"          // Required for: PlayScreen
#include "game/recording.h"     // Required for: Recording
#include "platform/platform.h"  // Required for: platform::Image

namespace crownlift {

// The game table's WatchRun: null (with a line in the message log saying why) when
// the run has no replay that can be played.
std::unique_ptr<Screen> WatchRun(int64_t stamp, int64_t score);

// The line a replay ends with: its end, or where and why it went astray.
// divergedAt is PlayScreen::DivergedAt (-1: it played to its end).
std::string ReplayEndLine(const Recording& recording, int divergedAt);

class WatchScreen : public Screen {
 public:
  explicit WatchScreen(Recording recording);
  ~WatchScreen() override;
  ScreenStep Step() override;
  void Resume(int result) override;  // the pause menu's Quit ends the watching
  // Escape pauses a running replay, as in a game; not one that has ended.
  bool MayPause() const override { return endLine_.empty(); }
  void Pause() override;
  platform::TouchControls Touch() const override { return platform::TouchControls::kMenu; }

  // For tests: the replay's play screen once it started, and the end line
  // once the replay has ended.
  const PlayScreen* Play() const { return play_.get(); }
  const std::string& EndLine() const { return endLine_; }

 private:
  void Begin();
  ScreenStep Finish();
  ScreenStep Ending();

  Recording recording_;
  std::unique_ptr<PlayScreen> play_;
  bool quit_ = false;                  // the pause menu's Quit
  bool latched_ = true;                // the keys that opened the replay are still held
  std::string endLine_;                // set when the replay has ended
  int endedAt_ = 0;                    // Millisecs when it ended
  platform::Image* frozen_ = nullptr;  // the replay's last picture
  // What watching changes, put back on closing.
  int difficulty_ = 0, variantFlags_ = 0, variantLevel_ = 0;
  int logicalWidth_ = 0, logicalHeight_ = 0;
};

}  // namespace crownlift
