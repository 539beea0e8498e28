// name_entry.cpp - the name-entry screen after a run, and its editing step.
//
#include "scores/name_entry.h"

#include "engine/draw.h"  // Required for: ClearFrame, SetDrawColour, DrawTextAligned, FittedText
#include "platform/platform.h"
#include "scores/scores.h"    // Required for: PlayerName
#include "engine/backdrop.h"  // Required for: DrawBackdrop
#include "engine/state.h"     // Required for: Display, Millisecs

namespace crownlift {
namespace {

constexpr int kNameMargin = 20;  // pixels kept clear at each side of the name

bool ConfirmInputsHeld() {
  return platform::KeyDown(platform::kKeyEscape) || platform::KeyDown(platform::kKeyReturn) ||
         platform::MouseDown(platform::kMouseLeft);
}

void DrawNameEntry() {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  SetDrawColour(0, 255, 0);
  platform::SetFont(Fonts[kFontHeading]);
  DrawTextAligned(vw / 2, vh / 2 - 100, "Enter Your Name", kAlignCentre, kAlignMiddle);
  platform::SetFont(Fonts[kFontBanner]);
  const std::string cursor = Millisecs() % 600 < 300 ? "_" : " ";
  // A name too long for the screen shows its end, where the letters go in,
  // with the cursor in sight; the file keeps the whole of it.
  const int room = vw - 2 * (kNameMargin + platform::TextWidth("_"));
  const std::string shown = FittedText(PlayerName, room, KeepEnd::End);
  // Centred on the name alone, so the blinking cursor does not move it.
  const int left = vw / 2 - platform::TextWidth(shown) / 2;
  DrawTextAligned(left, vh / 2, shown + cursor, kAlignLeft, kAlignMiddle);
}

}  // namespace

bool NameCharAllowed(int code) { return code >= 32 && code <= 255 && code != '|'; }

std::string EditLine(const std::string& text, bool* returned) {
  std::string edited = text;
  const int typed = platform::NextTypedChar();
  if (NameCharAllowed(typed)) edited += static_cast<char>(typed);
  if (returned) *returned = typed == platform::kKeyReturn;
  if (platform::KeyHits(platform::kKeyBackspace) > 0 && !edited.empty()) edited.pop_back();
  return edited;
}

NameEntryScreen::NameEntryScreen() { platform::FlushInput(); }

ScreenStep NameEntryScreen::Step() {
  if (phase_ == Phase::kLettingGo) {
    if (ConfirmInputsHeld()) return ScreenStep::Held();
    phase_ = Phase::kTyping;
  }
  if (phase_ == Phase::kClosing) {
    if (ConfirmInputsHeld()) return ScreenStep::Held();
    return ScreenStep::Held().Closing(0);
  }
  ClearFrame();
  DrawBackdrop();
  // Return confirms in its place among the typed characters, so a name
  // typed faster than one character a frame is taken whole first.
  bool returned = false;
  PlayerName = EditLine(PlayerName, &returned);
  DrawNameEntry();
  if (returned || platform::MouseDown(platform::kMouseLeft) ||
      platform::KeyDown(platform::kKeyEscape)) {
    phase_ = Phase::kClosing;
    platform::SeedRandom(Millisecs());
  }
  return ScreenStep::Drawn(kPointerShown);
}

}  // namespace crownlift
