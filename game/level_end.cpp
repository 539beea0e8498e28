// level_end.cpp - the level-complete display and the end of a game.
#include "game/level_end.h"

#include <string>  // Required for: the bonus text

#include "audio/effects.h"        // Required for: PlayEffect when the game ends
#include "engine/draw.h"          // Required for: ClearFrame, ResetDrawState, DrawTextAligned
#include "engine/frame_end.h"     // Required for: FrameEnd
#include "game/effect_numbers.h"  // Required for: kGameOverEffect
#include "game/level.h"           // Required for: LevelBonus
#include "game/play.h"            // Required for: GameScore, BadgesEarned, kQuit
#include "platform/platform.h"    // Required for: Present, SleepMillis, SetFont
#include "scores/name_entry.h"    // Required for: EnterName
#include "scores/scores.h"        // Required for: RecordRun
#include "shell/display.h"        // Required for: Fonts, SelectFont
#include "shell/shutdown.h"       // Required for: OnTerminate
#include "engine/state.h"         // Required for: Display, GameContext

namespace crownlift {

namespace {

constexpr int kLevelCompleteFrames = 90;
constexpr int kGameOverPauseMs = 1500;

// The run in progress, for OnTerminate: the name entered last before it, and
// how it ended once it has (kPlaying while it runs).
std::string nameBeforeRun;
int runEnd = kPlaying;

void RecordRunCutShort() {
  PlayerName = nameBeforeRun;  // a name half typed at the prompt was never entered
  GameContext.GameState = kNoGame;
  RecordRun(GameScore, BadgesEarned, GameContext.LevelResults, GameContext.VariantLevel,
            GameContext.Difficulty, GameContext.VariantFlags, runEnd != kGameOver);
}

void DrawBannerCopy(int x, int y, int r, int g, int b) {
  ResetDrawState();
  platform::SetFont(Fonts[kFontBanner]);
  SetDrawColour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1);
  DrawTextAligned(x, y, "Game Over", kAlignCentre, kAlignMiddle);
}

}  // namespace

int ShowLevelComplete() {
  const int cx = Display.VirtualWidth / 2, cy = Display.VirtualHeight / 2;
  for (int frame = 0; frame < kLevelCompleteFrames; ++frame) {
    ClearFrame();
    ResetDrawState();
    SelectFont(kFamilyA, kStep52);
    SetDrawColour(255, 255, 0, 1);
    DrawTextAligned(cx, cy - 100, "Level Complete!", kAlignCentre, kAlignMiddle);
    SetDrawColour(255, 100, 0, 1);
    DrawTextAligned(cx, cy + 100, "Bonus : " + std::to_string(LevelBonus), kAlignCentre,
                    kAlignMiddle);
    if (FrameEnd(GameContext.MouseControlled ? kPointerShown : kPointerHidden) == kQuit)
      return kQuit;
  }
  return 0;
}

void DrawGameOverBanner() {
  const int cx = Display.VirtualWidth / 2, cy = Display.VirtualHeight / 2;
  // A white rim, a dark outline inside it, then the yellow lettering.
  for (int dx = -3; dx <= 3; ++dx) {
    for (int dy = -3; dy <= 3; ++dy) DrawBannerCopy(cx + dx, cy + dy, 255, 255, 255);
  }
  for (int dx = -2; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 2; ++dy) DrawBannerCopy(cx + dx, cy + dy, 8, 8, 8);
  }
  DrawBannerCopy(cx, cy, 255, 255, 0);
}

void BeginRunRecord() {
  nameBeforeRun = PlayerName;
  runEnd = kPlaying;
  OnTerminate = RecordRunCutShort;
}

void RunGameOver(int endCode) {
  runEnd = endCode;
  PlayEffect(kGameOverEffect, 1, 1, 0);
  platform::Present(platform::Sync::Default);
  DrawGameOverBanner();
  platform::Present(platform::Sync::Default);
  platform::SleepMillis(kGameOverPauseMs);
  GameContext.GameState = kNoGame;
  EnterName();
  OnTerminate = nullptr;
  RecordRun(GameScore, BadgesEarned, GameContext.LevelResults, GameContext.VariantLevel,
            GameContext.Difficulty, GameContext.VariantFlags, endCode == kQuit);
}

}  // namespace crownlift
