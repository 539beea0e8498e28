// front_end.cpp - the title screen: panel with tabs, prompt, difficulty, starting games.
//
// Menus here act on held inputs through latches: an input acts once, and its
// latch clears only when every input it guards is released. A start input is
// taken from the previous frame, so a fire button starts the game one frame
// after it is pressed, while Up and Down latch in the frame they are seen and
// therefore only ever change the difficulty.
#include "shell/front_end.h"

#include <string>   // Required for: the prompt text
#include <utility>  // Required for: std::move

#include "audio/effects.h"       // Required for: PlayEffect, kMenuClickEffect
#include "controls/bindings.h"   // Required for: ControlHeld, Bindings, the slot names
#include "controls/key_names.h"  // Required for: KeyName in the start prompt
#include "engine/draw.h"         // Required for: draw-state helpers, MouseInRect
#include "platform/platform.h"
#include "scores/score_table.h"  // Required for: KeepScoreTable, DrawScoreTable, Selection
#include "scores/scores.h"       // Required for: LocalScores, CleanAccountTexts
#include "settings/overlay.h"    // Required for: OverlayOffset
#include "shell/display.h"       // Required for: SelectFont, Fonts
#include "engine/backdrop.h"     // Required for: DrawBackdrop, BackdropTarget
#include "engine/game.h"         // Required for: TheGame(): its title logo, About text and game
#include "engine/state.h"

namespace crownlift {
namespace {

// The overlay counts as closed once it has slid this far up.
constexpr int kOverlayClosedBelow = -250;

constexpr BackdropRgb kHiscoreColour{0.2f, 0.0f, 1.0f};
constexpr BackdropRgb kAboutColour{0.0f, 0.2f, 1.0f};

// Where this frame's pieces go: the panel slides in from the right.
struct Layout {
  int off;     // slide offset, 775 in the first frame, 0 from the 32nd
  int pw, px;  // panel width and left edge
  int cx, cy;  // centre of the free area left of the panel
};

Layout LayoutFor(int slideIn) {
  Layout l;
  l.off = 800 - 25 * slideIn;
  l.pw = Display.ScreenWidth >= 900 ? 335 : 415;
  l.px = Display.VirtualWidth - (l.pw + 5) + l.off;
  l.cx = (Display.VirtualWidth - l.pw) / 2;
  l.cy = Display.VirtualHeight / 2;
  return l;
}

void DrawPanel(const Layout& l) {
  SetDrawColour(0, 0, 0, 0.5f);
  platform::DrawRect(static_cast<float>(l.px), 5, static_cast<float>(l.pw),
                     static_cast<float>(Display.VirtualHeight - 10));
  SetDrawColour(255, 255, 255, 0.3f);
  platform::DrawRect(static_cast<float>(l.px), 5, static_cast<float>(l.pw), 35);
}

struct Tab {
  int id;
  const char* label;
  float labelAt;  // label centre, as a fraction of the panel width
  float clickAt;  // left edge of the click area, as a fraction of the panel width
  int key, functionKey;
};
constexpr Tab kTabs[] = {
    {kHiscoreTab, "1.Hiscore", 0.2f, 0.0f, platform::KeyOfDigit(1), platform::kKeyF1},
    {kAboutTab, "3.About", 0.8f, 0.66f, platform::KeyOfDigit(3), platform::kKeyF3},
};

void DrawTabLabels(const FrontEndState& state, const Layout& l) {
  SelectFont(kFamilyA, kStep18);
  for (const Tab& tab : kTabs) {
    const float shade = state.ActiveTab == tab.id ? 255 : 0;
    SetDrawColour(shade, shade, shade, 1);
    DrawTextAligned(static_cast<int>(l.px + tab.labelAt * l.pw), 23, tab.label, kAlignCentre,
                    kAlignMiddle);
  }
}

void ChooseTab(FrontEndState& state, const Layout& l) {
  for (const Tab& tab : kTabs) {
    const bool keyHeld = platform::KeyDown(tab.key) || platform::KeyDown(tab.functionKey);
    const bool clicked = MouseInRect(static_cast<int>(l.px + tab.clickAt * l.pw), 5,
                                     static_cast<int>(0.3f * l.pw), 50) &&
                         platform::MouseDown(platform::kMouseLeft);
    if ((keyHeld || clicked) && !state.ClickLatch) {
      state.ActiveTab = tab.id;
      PlayEffect(kMenuClickEffect, 2.0f, 1, 0);
      state.ClickLatch = true;
    }
  }
}

void DrawTabPage(const FrontEndState& state, const Layout& l) {
  SetDrawColour(255, 255, 255, 1);
  DrawScoreTable();

  // The headings and the logo are drawn opaque whatever alpha the graph or the
  // dimmed difficulty words left behind: a hero logo that fades with the
  // difficulty choice and a heading at 30 % are not what anyone wants to read.
  SetDrawColour(255, 255, 255, 1);
  SelectFont(kFamilyA, kStep64);
  if (state.ActiveTab == kHiscoreTab) {
    BackdropTarget = kHiscoreColour;
    DrawTextAligned(l.px + l.pw / 2, 50, "Hiscores", kAlignCentre, kAlignTop);
  }

  SetDrawColour(255, 255, 255, 1);
  SelectFont(kFamilyA, kStep64);
  if (state.ActiveTab == kAboutTab) {
    DrawTextAligned(l.px + l.pw / 2, 50, "About", kAlignCentre, kAlignTop);
    SelectFont(kFamilyA, kStep18);
    BackdropTarget = kAboutColour;
    for (int i = 0; i < TheGame().AboutLineCount; ++i) {
      DrawTextAligned(l.px + l.pw / 2, 115 + 20 * i, TheGame().AboutLines[i], kAlignCentre,
                      kAlignTop);
    }
  }
}

// The keys of the Hiscore tab's replays, said above the details box while
// any listed run has one.
void DrawWatchHint(const Layout& l) {
  bool any = false;
  for (int r = 1; r <= kTopTableSize && !any; ++r) any = TopTable[r] && Watchable(*TopTable[r]);
  if (!any) return;
  platform::SetFont(Fonts[kFontLog]);
  SetDrawColour(200, 220, 255, 0.85f);
  DrawTextAligned(l.px + l.pw / 2, Display.VirtualHeight - 589 - 152,
                  "Left/Right: choose a run    W: watch its replay", kAlignCentre, kAlignBottom);
}

void DrawSettingsHint() {
  const bool narrow = Display.ScreenWidth < 900;
  ResetDrawState();
  SelectFont(kFamilyB, narrow ? kStep32 : kStep24);
  // At the default width the hint blinks, to draw a new player to the settings.
  const bool yellow = Settings[Width] == 800 && Millisecs() % 800 < 400;
  SetDrawColour(255, 255, yellow ? 0 : 255);
  DrawTextAligned(4, 4, "Hit [Tab] for settings", kAlignLeft, kAlignTop);
  SetDrawColour(180, 255, 180);
  SelectFont(kFamilyB, narrow ? kStep24 : kStep18);
  DrawTextAligned(4, 35, "Redefine Controls", kAlignLeft, kAlignTop);
  DrawTextAligned(4, 55, "Audio Options", kAlignLeft, kAlignTop);
  DrawTextAligned(4, 75, "and Hi-Def gaming!", kAlignLeft, kAlignTop);
}

void DrawStartPrompt(const Layout& l) {
  SetDrawColour(255, 255, 255);
  platform::SetFont(Fonts[kFontPrompt]);
  const int fire = Bindings[Action1];  // player 1's slots come first
  DrawTextAligned(l.cx, l.cy + l.off, "Press Start (" + KeyName(fire) + ") To Begin", kAlignCentre,
                  kAlignMiddle);
}

void BeginGame() {
  PlayEffect(kMenuClickEffect, 1.5f, 1, 0);
  platform::MovePointer(Display.VirtualWidth, Display.VirtualHeight);
  // Presses made here (a tab key, say) are this screen's, not the game's.
  platform::ForgetHits();
}

bool AnyStartInputHeld() {
  for (int player = 1; player <= kMaxPlayers; ++player) {
    for (int slot : {Action1, Action2, Action3, Action4, Up, Down}) {
      if (ControlHeld(slot, player)) return true;
    }
  }
  return platform::KeyDown(platform::kKeyReturn);
}

void ChooseDifficultyByClick(FrontEndState& state, const Layout& l) {
  static const char* const kWords[] = {"Easy", "Medium", "Hard"};
  SelectFont(kFamilyB, kStep52);
  for (int k = 0; k < 3; ++k) {
    SetDrawColour(255, 255, 255, GameContext.Difficulty == k ? 1.0f : 0.5f);
    const int x = l.cx - 100, y = l.cy + 200 + 50 * k - l.off;
    DrawTextAligned(x, y, kWords[k], kAlignLeft, kAlignTop);
    if (MouseInRect(x, y, 200, 40) && platform::MouseDown(platform::kMouseLeft) &&
        !state.ClickLatch) {
      GameContext.Difficulty = k;
      PlayEffect(kMenuClickEffect, 1.0f, 1, 0);
      state.ClickLatch = true;
    }
  }
}

void ChooseDifficultyByKey(FrontEndState& state) {
  if (!state.StartLatch && (ControlHeld(Up, 1) || ControlHeld(Up, 2))) {
    state.StartLatch = true;
    GameContext.Difficulty = (GameContext.Difficulty + 2) % 3;
    PlayEffect(kMenuClickEffect, 0.95f, 1, 0);
  }
  if (!state.StartLatch && (ControlHeld(Down, 1) || ControlHeld(Down, 2))) {
    state.StartLatch = true;
    GameContext.Difficulty = (GameContext.Difficulty + 1) % 3;
    PlayEffect(kMenuClickEffect, 1.05f, 1, 0);
  }
}

bool TabInputsReleased() {
  for (int key : {platform::KeyOfDigit(1), platform::KeyOfDigit(2), platform::KeyOfDigit(3),
                  platform::kKeyF1, platform::kKeyF2, platform::kKeyF3}) {
    if (platform::KeyDown(key)) return false;
  }
  return !platform::MouseDown(platform::kMouseLeft);
}

void DrawTitleLogo(const Layout& l) {
  SetDrawColour(255, 255, 255, 1);
  platform::Image* logo = *TheGame().TitleLogo;
  if (!logo) return;
  // Handle at the centre: its lower edge rests on the prompt's centre line.
  const int h = platform::ImageHeight(logo);
  platform::DrawImage(logo, static_cast<float>(l.cx), static_cast<float>(l.cy - h / 2 + l.off), 0);
}

}  // namespace

FrontEndScreen::FrontEndScreen(GameScreenMaker newGame) : newGame_(newGame) {}

FrontEndScreen::FrontEndScreen() : FrontEndScreen(TheGame().NewGameScreen) {}

ScreenStep FrontEndScreen::Step() {
  FrontEndState& state = state_;
  if (!platform::KeyDown(platform::kKeyEscape)) state.EscapeLatch = false;
  if (!state.EscapeLatch && platform::KeyDown(platform::kKeyEscape)) {
    return ScreenStep::Held().Closing(0);
  }

  ClearFrame();
  ResetDrawState();
  DrawBackdrop();
  CleanAccountTexts();
  if (state.SlideIn < kSlideFrames) ++state.SlideIn;
  const Layout l = LayoutFor(state.SlideIn);

  DrawPanel(l);
  DrawTabLabels(state, l);
  ChooseTab(state, l);
  // The score table is kept every frame, shown or not, before it is drawn.
  const TablePlace place{l.px, l.pw, GameContext.Difficulty, GameContext.VariantLevel,
                         GameContext.VariantFlags};
  const TableRequest asked = KeepScoreTable(LocalScores, place, state.ActiveTab == kHiscoreTab,
                                            OverlayOffset < kOverlayClosedBelow, state.WatchLatch);
  DrawTabPage(state, l);
  std::unique_ptr<Screen> watch;
  if (state.ActiveTab == kHiscoreTab) {
    DrawWatchHint(l);
    if (asked.step != 0) PlayEffect(kMenuClickEffect, asked.step < 0 ? 0.95f : 1.05f, 1, 0);
    if (asked.watch) {
      PlayEffect(kMenuClickEffect, 1.5f, 1, 0);
      watch = TheGame().WatchRun(asked.watch->Timestamp, asked.watch->Score);
    }
  }
  DrawSettingsHint();
  DrawStartPrompt(l);

  const bool start = state.StartHeld && !state.StartLatch && OverlayOffset < kOverlayClosedBelow;
  if (start) BeginGame();
  state.StartHeld = AnyStartInputHeld();
  if (!state.StartHeld) state.StartLatch = false;
  // The input that starts a game does not also change the difficulty.
  if (start) state.StartLatch = true;

  ChooseDifficultyByClick(state, l);
  ChooseDifficultyByKey(state);
  if (TabInputsReleased()) state.ClickLatch = false;
  DrawTitleLogo(l);

  ScreenStep step = ScreenStep::Drawn(kPointerShown);
  if (start) return std::move(step).Opening(newGame_());
  if (watch) {
    state.Watching = true;
    return std::move(step).Opening(std::move(watch));
  }
  return step;
}

// After a game the screen slides in again, and what ended the game (Escape,
// a held fire button) must be let go before it acts here.
// A replay ends by any key or click: that input is let go before it acts
// here too, and the watched run stays selected where it was.
void FrontEndScreen::Resume(int /*result*/) {
  state_.EscapeLatch = true;
  state_.StartLatch = true;
  state_.SlideIn = 0;
  if (state_.Watching) {
    state_.Watching = false;
    state_.ClickLatch = true;
    state_.WatchLatch = true;
    platform::ForgetHits();
    return;
  }
  GraphScroll = 0;
  Selection = 0;
}

}  // namespace crownlift
