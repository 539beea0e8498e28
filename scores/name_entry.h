// name_entry.h - asking the player for a name after a run.
//
// Editing works on the platform's typed-character queue, one character per
// frame, so fast typing is spread over a few frames and never lost; Return
// is taken from the same queue, so it confirms only after what was typed
// before it.
#pragma once

#include <string>  // Required for: the edited text

#include "engine/screen.h"  // Required for: Screen

namespace crownlift {

// Whether a typed character may enter a name: codes 32..255 except "|". The
// score file keeps one byte per character and splits its fields at "|".
bool NameCharAllowed(int code);

// One editing step: at most one typed character appended and at most one
// removed by Backspace. When returned is given, it tells whether the
// character taken was Return (which the name entry confirms on).
std::string EditLine(const std::string& text, bool* returned = nullptr);

// The name-entry screen; leaves the result in PlayerName and closes with 0.
// It waits for the key or click that ended the game to be let go before it
// listens, and again before it closes, so one press never both ends a game
// and confirms the name (or confirms it and starts a new game).
class NameEntryScreen : public Screen {
 public:
  NameEntryScreen();
  ScreenStep Step() override;
  platform::TouchControls Touch() const override { return platform::TouchControls::kText; }

 private:
  enum class Phase { kLettingGo, kTyping, kClosing };
  Phase phase_ = Phase::kLettingGo;
};

}  // namespace crownlift
