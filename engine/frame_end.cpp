// frame_end.cpp - the frame-end service and the message log.
#include "engine/frame_end.h"

#include "engine/draw.h"        // Required for: ResetDrawState, SetDrawColour, DrawCounts
#include "engine/screenshot.h"  // Required for: SaveScreenshot on F11
#include "platform/platform.h"  // Required for: input, clock, present
#include "engine/state.h"       // Required for: Settings, Display, GameContext, Fonts, Icons

namespace crownlift {

int FrameParity = 0;
int LastFrameTime = 0;
int FrameMillis = 0;
int FpsAverage = 0;
int DebugOverlay = 1;
int SettingsOpen = 0;
int LastCollectionBytes = 0;
int MouseX = 0, MouseY = 0;
int PrevMouseX = 0, PrevMouseY = 0;
int MouseHitLeft = 0, MouseHitRight = 0;
std::list<ment> MessageLog;
bool RasteriseDroppedFrames = false;

void ResetFrameServices() {
  FrameParity = 0;
  LastFrameTime = Millisecs();
  FrameMillis = 0;
  FpsAverage = 0;
  DebugOverlay = 1;  // the calibration switches it off at every display set-up
  SettingsOpen = 0;
  LastCollectionBytes = 0;
  MouseX = MouseY = 0;
  PrevMouseX = PrevMouseY = 0;
  MouseHitLeft = MouseHitRight = 0;
  MessageLog.clear();
  RasteriseDroppedFrames = false;
}

namespace {

void DrawDebugOverlay() {
  auto budgetLine = [](const char* label, int slot) {
    return std::string(label) + std::to_string(DrawCounts[slot]) + "/" +
           std::to_string(DrawBudgets[slot]);
  };
  platform::SetFont(Fonts[kFontReadout]);
  DrawTextAligned(2, 2, std::to_string(FpsAverage), kAlignLeft, kAlignTop);
  platform::SetFont(Fonts[kFontPanel]);
  DrawTextAligned(2, 40, "Collection : " + std::to_string(LastCollectionBytes), kAlignLeft,
                  kAlignTop);
  DrawTextAligned(2, 60, "Used Memory : " + std::to_string(platform::MemoryInUse()), kAlignLeft,
                  kAlignTop);
  DrawTextAligned(2, 80, budgetLine("Drawn Images : ", kMainSprites), kAlignLeft, kAlignTop);
  DrawTextAligned(2, 100, budgetLine("Drawn Glow : ", kGlowSprites), kAlignLeft, kAlignTop);
  DrawTextAligned(2, 120, budgetLine("Drawn Particles : ", kParticles), kAlignLeft, kAlignTop);
  DrawTextAligned(2, 150, "Hit F12 to remove this", kAlignLeft, kAlignTop);
}

// Sleep-and-poll pacing against a 16.67 ms period with 2 ms of slack; at
// least one 1 ms sleep always happens. Where the host's frame callback
// paces the frames (the browser), a frame never sleeps.
void PaceFrame() {
  if (platform::HostPacesFrames()) return;
  const double due = LastFrameTime - 2 + 1000.0 / 60.0;
  do {
    platform::SleepMillis(1);
  } while (Millisecs() < due);
}

}  // namespace

void AddMessage(const std::string& text, int c) { MessageLog.push_back(ment{0, text, c}); }

void DrawMessageLog() {
  int y = Display.VirtualHeight - 16;
  SetDrawScale(1);
  platform::SetFont(Fonts[kFontLog]);
  for (auto it = MessageLog.begin(); it != MessageLog.end();) {
    ment& entry = *it;
    ++entry.tick;
    const bool fresh = entry.tick < 60;
    if (fresh) {
      SetDrawColour(255, 255, 0, 0.7f);
    } else {
      SetDrawColour(0, 0, 0, 0.7f);
    }
    platform::DrawRect(0, static_cast<float>(y), static_cast<float>(platform::TextWidth(entry.txt)),
                       static_cast<float>(platform::TextHeight()));
    if (fresh) {
      SetDrawColour(0, 0, 0, 1);
    } else {
      SetDrawColour(255, 255, 255, 1);
    }
    platform::DrawText(entry.txt, 0, static_cast<float>(y));
    y -= 14;
    it = entry.tick == 180 ? MessageLog.erase(it) : std::next(it);
  }
}

void BeginFrame() {
  platform::PollInput();
  platform::UpdateAudio();
  PrevMouseX = MouseX;
  PrevMouseY = MouseY;
  MouseX = static_cast<int>(platform::PointerX());
  MouseY = static_cast<int>(platform::PointerY());
  MouseHitLeft = platform::MouseHits(platform::kMouseLeft);
  MouseHitRight = platform::MouseHits(platform::kMouseRight);
}

bool CloseWanted() {
  const bool altF4 =
      platform::KeyDown(platform::kKeyF4) &&
      (platform::KeyDown(platform::kKeyLeftAlt) || platform::KeyDown(platform::kKeyRightAlt));
  return altF4 || platform::CloseRequested();
}

bool FramePresented() { return Settings[SlowSystem] == 0 || FrameParity == 0; }

FrameKeys ReadFrameKeys(bool pausable) {
  FrameKeys keys;
  ResetDrawState();
  platform::SetFont(Fonts[kFontLog]);

  if (platform::KeyHits(platform::kKeyTab) > 0) {
    SettingsOpen = 1 - SettingsOpen;
    keys.settingsToggled = true;
  }

  if (FrameParity == 1) {
    LastCollectionBytes = static_cast<int>(platform::CollectMemory());
  }

  // Esc counts when held or hit since the last look (the count is read, and
  // so used up, whatever the game state): a tap that only a dropped frame
  // saw held still opens the menu, once.
  if (FramePresented()) {
    if (platform::KeyHits(platform::kKeyF11) > 0) SaveScreenshot();
    const bool escapeHit = platform::KeyHits(platform::kKeyEscape) > 0;
    // A page hidden in the browser pauses the game as Escape does.
    const bool hostPause = platform::TakePauseRequest();
    keys.pauseWanted =
        (escapeHit || hostPause || platform::KeyDown(platform::kKeyEscape)) && pausable;
  }
  return keys;
}

void EndDrawnFrame(bool showPointer) {
  ResetDrawState();
  SetDrawScale(1.5f);
  platform::SetFont(Fonts[kFontReadout]);
  if (platform::KeyHits(platform::kKeyF12) > 0) DebugOverlay = 1 - DebugOverlay;
  if (DebugOverlay == 1) DrawDebugOverlay();

  if ((showPointer || SettingsOpen == 1) && Icons) {
    platform::DrawImage(Icons, platform::PointerX() + 12, platform::PointerY() + 12, 63);
  }

  // Everything drawn so far goes to the rasteriser before the wait, so it
  // fills pixels while this thread sleeps; the message log, drawn after the
  // wait, follows at the present.
  const bool presented = FramePresented();
  if (presented || RasteriseDroppedFrames) platform::FlushDrawing();

  PaceFrame();

  DrawMessageLog();

  if (presented) platform::Present(platform::Sync::None);

  FrameMillis = Millisecs() - LastFrameTime;
  if (FrameMillis > 0) FpsAverage = (1000 / FrameMillis + 2 * FpsAverage) / 3;
  LastFrameTime = Millisecs();
  FrameParity = 1 - FrameParity;
}

void EndHeldFrame() {
  PaceFrame();
  LastFrameTime = Millisecs();
}

}  // namespace crownlift
