// pause.h - the pause menu, opened by the frame runner on Escape during a game.
#pragma once

#include <memory>  // Required for: the frozen frame's owner

#include "engine/screen.h"      // Required for: Screen
#include "platform/platform.h"  // Required for: platform::Image

namespace crownlift {

// The pause menu over the frozen game picture: Continue or Quit, closing
// with kPauseContinue or kPauseQuit (engine/frame_end.h). Opened in the frame
// in which Escape was seen, it grabs that frame's picture as it opens, then
// waits for Escape to be let go before it listens, and again before it
// closes, so one press never both opens and closes it.
class PauseScreen : public Screen {
 public:
  PauseScreen();
  ScreenStep Step() override;

 private:
  enum class Phase { kLettingGo, kChoosing, kClosing };
  ScreenStep Choose();
  std::unique_ptr<platform::Image, void (*)(platform::Image*)> frozen_;
  Phase phase_ = Phase::kLettingGo;
  float wobble_ = 0, spin_ = 0;  // the swirl's scale phase and turn
  int selection_ = 0;
  int held_ = 1;  // whatever is held as the menu opens must be let go first
  int result_ = 0;
};

}  // namespace crownlift
