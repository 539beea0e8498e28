// pause.cpp - the pause menu: a screen of its own over the frozen game picture.
//
// The frame runner opens it when Esc is held over a screen that may pause
// (a game, a replay); the menu itself may not, so its own frames cannot open
// it again. The title swirl behind the choices is drawn from a
// generator seeded with the same value every frame, so the 180 copies keep their places and colours
// while only the shared scale and rotation move; the generator is re-seeded from the clock on the
// way out so the game's randomness goes on.
#include "engine/pause.h"

#include <cmath>   // Required for: std::sin
#include <memory>  // Required for: the frozen frame's owner

#include "controls/bindings.h"  // Required for: ControlHeld
#include "engine/draw.h"        // Required for: ClearFrame, draw state, DrawTextAligned
#include "engine/frame_end.h"   // Required for: the results
#include "platform/platform.h"  // Required for: KeyDown, GrabImage, SeedRandom
#include "engine/state.h"       // Required for: Display, WindowTitle, Millisecs, Fonts

namespace crownlift {

namespace {

constexpr int kSwirlSeed = 37171650;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

bool EscapeHeld() { return platform::KeyDown(platform::kKeyEscape); }

bool AnyPlayerHolds(int slot) {
  for (int p = 1; p <= kMaxPlayers; ++p) {
    if (ControlHeld(slot, p)) return true;
  }
  return false;
}

void SetWobbleScale(float phase) {
  SetDrawScale(static_cast<float>(1.5 + 0.5 * std::sin(phase * kDegrees)),
               static_cast<float>(1.5 + 0.5 * std::sin(1.3 * phase * kDegrees)));
}

// Title copies first..last of the swirl, continuing the seeded sequence.
void DrawTitleCopies(int first, int last, float spin) {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  for (int i = first; i <= last; ++i) {
    SetDrawRotation(spin + 2.0f * i);
    const int a = platform::RandomInt(1, 5);
    const int b = platform::RandomInt(1, 5);
    const int c = platform::RandomInt(1, 5);
    SetDrawColour(50.0f * a, 50.0f * b, 50.0f * c, 0.4f);
    const int x = platform::RandomInt(0, vw);
    const int y = platform::RandomInt(0, vh);
    DrawTextAligned(x, y, WindowTitle, kAlignCentre, kAlignMiddle);
  }
}

struct MenuInput {
  bool up, down, fire;
};

MenuInput ReadMenuInput() {
  MenuInput in;
  in.up = AnyPlayerHolds(Up) || platform::KeyDown(platform::kKeyUp);
  in.down = AnyPlayerHolds(Down) || platform::KeyDown(platform::kKeyDown);
  in.fire =
      AnyPlayerHolds(Action1) || AnyPlayerHolds(Action2) || platform::KeyDown(platform::kKeySpace);
  return in;
}

}  // namespace

PauseScreen::PauseScreen()
    : frozen_(platform::GrabImage(0, 0, Display.ScreenWidth, Display.ScreenHeight),
              platform::UnloadImage) {}

ScreenStep PauseScreen::Step() {
  switch (phase_) {
    case Phase::kLettingGo:
      if (EscapeHeld()) return ScreenStep::Held();
      phase_ = Phase::kChoosing;
      return Choose();
    case Phase::kChoosing:
      if (platform::KeyDown(platform::kKeyEscape)) {
        result_ = selection_ == 1 ? kPauseQuit : kPauseContinue;
        phase_ = Phase::kClosing;
      }
      if (phase_ == Phase::kChoosing) return Choose();
      [[fallthrough]];
    case Phase::kClosing:
      break;
  }
  if (EscapeHeld()) return ScreenStep::Held();
  // The swirl re-seeded the generator every frame: the game's randomness
  // goes on from the clock. Keys pressed in the menu are the menu's, not
  // the game's.
  platform::SeedRandom(Millisecs());
  platform::ForgetHits();
  return ScreenStep::Held().Closing(result_);
}

ScreenStep PauseScreen::Choose() {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  ClearFrame();
  ResetDrawState();
  SetEngineBlend(kBlendAlpha);
  wobble_ += 0.4f;
  SetWobbleScale(wobble_);
  spin_ += 0.1f;
  SetDrawRotation(spin_);
  platform::SetFont(Fonts[kFontPrompt]);
  platform::DrawImage(frozen_.get(), static_cast<float>(vw / 2), static_cast<float>(vh / 2), 0);

  platform::SeedRandom(kSwirlSeed);
  DrawTitleCopies(1, 140, spin_);

  SetDrawRotation(0);
  SetDrawScale(1);
  SetDrawColour(0, 0, 0, 0.5f);
  platform::DrawRect(0.1f * vw, 0.375f * vh, static_cast<float>(vw / 6),
                     static_cast<float>(vh / 4));

  const MenuInput in = ReadMenuInput();
  if (in.up && held_ == 0) {
    --selection_;
    held_ = 1;
  }
  if (in.down && held_ == 0) {
    ++selection_;
    held_ = 1;
  }
  if (!in.fire && !in.up && !in.down) held_ = 0;

  int y = static_cast<int>(0.375f * vh);
  platform::SetFont(Fonts[kFontPrompt]);
  if (selection_ < 0) selection_ = 1;
  const struct {
    const char* text;
    int choice;
  } items[] = {{"Continue", kPauseContinue}, {"Quit", kPauseQuit}};
  for (int item = 0; item < 2; ++item) {
    y += 60;
    SetDrawColour(255, 255, 255, 1);
    int indent = 0;
    if (selection_ == item) {
      SetDrawColour(255, 255, 0, 1);
      indent = 20;
      if (in.fire && held_ == 0) {
        held_ = 1;
        result_ = items[item].choice;
      }
    }
    DrawTextAligned(static_cast<int>(0.1f * vw + indent + 10), y, items[item].text, kAlignLeft,
                    kAlignTop);
  }
  if (selection_ > 1) selection_ = 0;

  SetWobbleScale(wobble_);
  DrawTitleCopies(141, 180, spin_);

  if (result_ != 0) phase_ = Phase::kClosing;
  return ScreenStep::Drawn(kPointerShown);
}

}  // namespace crownlift
