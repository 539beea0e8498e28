// watch.cpp - the watch screen: a recorded run played again, and its end.
#include "game/watch.h"

#include <utility>  // Required for: std::move

#include "engine/draw.h"       // Required for: draw state, DrawTextAligned
#include "engine/frame_end.h"  // Required for: AddMessage, kPauseQuit
#include "engine/game.h"       // Required for: the game's week (GameTable)
#include "engine/state.h"      // Required for: GameContext, Display, Millisecs
#include "scores/replays.h"    // Required for: ReadReplay
#include "shell/display.h"     // Required for: SelectFont

namespace crownlift {
namespace {

// How long the end of a replay is held when nobody presses anything.
constexpr int kEndHoldMs = 5000;

// Any key or mouse button, but Escape (the pause menu's), Tab (the
// settings overlay's), F11 (a screenshot) and F12 (the performance overlay): those
// keep their meaning while watching.
bool AnyInputDown() {
  for (int code = 1; code <= 255; ++code) {
    if (code == platform::kKeyEscape || code == platform::kKeyTab || code == platform::kKeyF11 ||
        code == platform::kKeyF12) {
      continue;
    }
    if (platform::KeyDown(code)) return true;
  }
  for (int button : {platform::kMouseLeft, platform::kMouseRight, platform::kMouseMiddle}) {
    if (platform::MouseDown(button)) return true;
  }
  return false;
}

std::string Clock(int frames) {
  const int seconds = frames / 60;
  const std::string tens = seconds % 60 < 10 ? "0" : "";
  return std::to_string(seconds / 60) + ":" + tens + std::to_string(seconds % 60);
}

void DrawLine(const std::string& text, int y, float r, float g, float b) {
  SetDrawColour(r, g, b, 1);
  DrawTextAligned(Display.VirtualWidth / 2, y, text, kAlignCentre, kAlignMiddle);
}

}  // namespace

std::string ReplayEndLine(const Recording& recording, int divergedAt) {
  if (divergedAt < 0) return "End of the replay";
  if (recording.logicVersion < kGameLogicVersion) {
    return "This replay was recorded by an older version of the game";
  }
  if (recording.logicVersion > kGameLogicVersion) {
    return "This replay was recorded by a newer version of the game";
  }
  return "This replay went astray of its recording at " + Clock(divergedAt);
}

std::unique_ptr<Screen> WatchRun(int64_t stamp, int64_t score) {
  std::string bytes;
  if (!ReadReplay(stamp, bytes)) {
    AddMessage("This run's replay could not be read: " + platform::LastFileError(), 1);
    return nullptr;
  }
  Recording recording;
  std::string why;
  const RecordingRead read = DecodeRecording(bytes, recording, &why);
  if (read != RecordingRead::kRead && read != RecordingRead::kOtherLogic) {
    AddMessage("This run's replay cannot be played: " + why, 1);
    LogLine("Replay of the run " + std::to_string(stamp) + " not played: " + why);
    return nullptr;
  }
  if (recording.stamp != stamp || recording.finalScore != score ||
      recording.week != GameTable().WeekNumber) {
    AddMessage("This replay belongs to another run", 1);
    return nullptr;
  }
  return std::make_unique<WatchScreen>(std::move(recording));
}

WatchScreen::WatchScreen(Recording recording) : recording_(std::move(recording)) {}

WatchScreen::~WatchScreen() {
  if (frozen_) platform::UnloadImage(frozen_);
}

// The game as the run started it.
void WatchScreen::Begin() {
  difficulty_ = GameContext.Difficulty;
  variantFlags_ = GameContext.VariantFlags;
  variantLevel_ = GameContext.VariantLevel;
  logicalWidth_ = Display.VirtualWidth;
  logicalHeight_ = Display.VirtualHeight;
  GameContext.Difficulty = recording_.difficulty;
  GameContext.VariantFlags = recording_.variantFlags;
  GameContext.VariantLevel = recording_.variantLevel;
  if (recording_.logicalWidth > 0 && recording_.logicalHeight > 0) {
    Display.VirtualWidth = recording_.logicalWidth;
    Display.VirtualHeight = recording_.logicalHeight;
    platform::SetLogicalSize(Display.VirtualWidth, Display.VirtualHeight);
  }
  platform::ForgetHits();
  play_ = std::make_unique<PlayScreen>(recording_);
}

ScreenStep WatchScreen::Finish() {
  GameContext.Difficulty = difficulty_;
  GameContext.VariantFlags = variantFlags_;
  GameContext.VariantLevel = variantLevel_;
  if (Display.VirtualWidth != logicalWidth_ || Display.VirtualHeight != logicalHeight_) {
    Display.VirtualWidth = logicalWidth_;
    Display.VirtualHeight = logicalHeight_;
    platform::SetLogicalSize(logicalWidth_, logicalHeight_);
  }
  platform::ForgetHits();
  return ScreenStep::Held().Closing(0);
}

ScreenStep WatchScreen::Step() {
  if (!play_) Begin();
  const bool input = AnyInputDown();
  if (!input) latched_ = false;
  const bool stop = quit_ || (input && !latched_);
  if (!endLine_.empty()) return stop ? Finish() : Ending();
  if (stop) {
    play_->Pause();
    return Finish();
  }

  ScreenStep step = play_->Step();
  if (play_->EndCode() == kPlaying && !step.close) {
    if (step.shown == FrameShown::kDrawn) {
      ResetDrawState();
      SelectFont(kFamilyB, kStep24);
      SetDrawColour(255, 255, 255, 0.8f);
      DrawTextAligned(Display.VirtualWidth - 8, 4, "Replay", kAlignRight, kAlignTop);
      SelectFont(kFamilyB, kStep18);
      DrawTextAligned(Display.VirtualWidth - 8, 32, "Any key: back to the Hiscores", kAlignRight,
                      kAlignTop);
    }
    return step;
  }
  // The replay has ended, in this frame or (a completed level's display
  // ended it) just before: its picture stays, with the line that says how.
  play_->Pause();
  endLine_ = ReplayEndLine(recording_, play_->DivergedAt());
  endedAt_ = Millisecs();
  LogLine("Replay of the run " + std::to_string(recording_.stamp) + ": " + endLine_ +
          (play_->DivergedAt() < 0 ? "" : " (frame " + std::to_string(play_->DivergedAt()) + ")"));
  if (step.shown == FrameShown::kDrawn) {
    frozen_ = platform::GrabImage(0, 0, Display.ScreenWidth, Display.ScreenHeight);
  }
  latched_ = input;  // what is held now was meant for the replay, not its end
  return Ending();
}

ScreenStep WatchScreen::Ending() {
  if (Millisecs() - endedAt_ >= kEndHoldMs) return Finish();
  ClearFrame();
  ResetDrawState();
  if (frozen_) {
    SetDrawScale(
        static_cast<float>(Display.VirtualWidth) / static_cast<float>(Display.ScreenWidth),
        static_cast<float>(Display.VirtualHeight) / static_cast<float>(Display.ScreenHeight));
    platform::DrawImage(frozen_, static_cast<float>(Display.VirtualWidth / 2),
                        static_cast<float>(Display.VirtualHeight / 2), 0);
    ResetDrawState();
  }
  const int cy = Display.VirtualHeight / 2;
  SetDrawColour(0, 0, 0, 0.6f);
  platform::DrawRect(0, static_cast<float>(cy - 60), static_cast<float>(Display.VirtualWidth), 120);
  SelectFont(kFamilyA, kStep32);
  DrawLine(endLine_, cy - 18, 255, 255, 0);
  SelectFont(kFamilyA, kStep18);
  DrawLine("Score " + std::to_string(recording_.finalScore) + "    Level " +
               std::to_string(int64_t{recording_.finalLevel} + 1),
           cy + 22, 255, 255, 255);
  return ScreenStep::Drawn(kPointerHidden);
}

void WatchScreen::Resume(int result) {
  if (result == kPauseQuit) quit_ = true;
}

void WatchScreen::Pause() {
  if (play_) play_->Pause();
}

}  // namespace crownlift
