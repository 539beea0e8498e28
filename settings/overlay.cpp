// overlay.cpp - the settings overlay that slides down over any screen.
//
// It is not a screen: the frame runner (RunFrame, shell/runner.cpp) calls
// DrawSettingsOverlay once per drawn frame, whatever screen is on top, and
// the panel moves, draws and handles itself on top of that frame. Left: display mode, frame
// skipping and Apply. Middle: the four players' binding clusters. Right: audio driver, volumes,
// joysticks. Every control edits Settings, Bindings or Joysticks in place; the rows of Settings are
// placed by kSettingTable (settings/setting_table.h).
#include "settings/overlay.h"

#include <algorithm>  // Required for: stable_sort
#include <vector>     // Required for: a column's rows

#include "controls/bindings.h"        // Required for: Joysticks, JoystickCount, ControlSlot
#include "settings/binding_widget.h"  // Required for: BindingWidget
#include "engine/draw.h"              // Required for: draw state, MouseInRect, DrawCounts
#include "engine/frame_end.h"         // Required for: SettingsOpen, MouseHitLeft, MouseHitRight
#include "platform/platform.h"        // Required for: KeyHits, MouseHits, JoystickButtonDown
#include "settings/overlay_rows.h"    // Required for: OptionRow, VolumeSlider
#include "settings/setting_table.h"   // Required for: kSettingTable, where each row goes
#include "settings/setup_file.h"      // Required for: WriteSetupFile
#include "engine/state.h"             // Required for: Settings, Display, GameContext

namespace crownlift {

int OverlayOffset = -300;

void ResetSettingsOverlay() { OverlayOffset = -300; }

namespace {

constexpr int kHidden = -300, kOpen = 0, kSlideStep = 32;  // the overlay's top
// Where the columns of setting rows start: the display column at the left
// edge, the audio column this far left of the right edge.
constexpr int kDisplayColumnX = 20, kAudioColumnInset = 280;

void Slide() {
  if (SettingsOpen == 1 && OverlayOffset < kOpen) OverlayOffset += kSlideStep;
  if (SettingsOpen == 0 && OverlayOffset > kHidden) OverlayOffset -= kSlideStep;
}

void DrawBackground() {
  const int o = OverlayOffset;
  const float vw = static_cast<float>(Display.VirtualWidth);
  platform::SetFont(Fonts[kFontPanel]);
  ResetDrawState();
  SetEngineBlend(kBlendShade);
  SetDrawColour(40, 40, 40, 0.8f);
  platform::DrawRect(0, 0, vw, static_cast<float>(o + 300));
  SetEngineBlend(kBlendAlpha);
  SetDrawColour(80, 80, 80, 0.4f);
  platform::DrawRect(0, 0, vw, static_cast<float>(o + 298));
  SetDrawColour(180, 255, 180, 1);
  platform::DrawRect(0, static_cast<float>(o + 298), vw, 2);
  // The panel's icons must never be cut by what the frame already drew.
  DrawCounts[kMainSprites] = 0;
  DrawCounts[kGlowSprites] = 0;
}

int Snapped(int volume) {
  if (volume < 6) return 0;
  if (volume > 94) return 100;
  return volume;
}

OptionLabels Labels(const SettingEntry& entry) {
  OptionLabels labels;
  for (int k = 0; k < kOptionLabelCount && k < kSettingLabelCount; ++k) {
    if (entry.labels[k]) labels[k] = entry.labels[k];
  }
  return labels;
}

// Both keys of a direction are asked, so neither keeps a stale press.
bool KeysHit(int first, int second) {
  const int hits = platform::KeyHits(first) + platform::KeyHits(second);
  return hits > 0;
}

void StepMode(int step) {
  int index = Settings[ModeIndex] + step;
  if (index > Display.ModeCount) index = 1;
  if (index < 1) index = Display.ModeCount;
  Settings[ModeIndex] = index;
  const bool listed = index >= 0 && index < kModeTableSize;
  Settings[Width] = listed ? Display.ModeWidths[index] : 0;
  Settings[Height] = listed ? Display.ModeHeights[index] : 0;
}

// The size class of the chosen mode, its text at (x, y).
void DrawSizeClass(int x, int y) {
  const int height = Settings[Height];
  std::string text = "Native (Crisp, Clear)";
  if (height < 900) {
    SetDrawColour(255, 180, 80);
    text = "Small (Bit blurry)";
  } else if (height > 960) {
    SetDrawColour(180, 255, 80);
    text = "Bigger! (High-Definition!)";
  } else {
    SetDrawColour(255, 255, 80);
  }
  DrawTextAligned(x, y, text, kAlignLeft, kAlignTop);
}

// The resolution row: the mode list's option row, then beneath it the mode
// and its size class. The whole area of the row and the two lines below is
// hot: there the arrow keys and the buttons step through the modes.
void RunModeList(const SettingEntry& entry, int x) {
  const int o = OverlayOffset;
  bool hot = OptionRow(entry.slot, x, entry.y, entry.icon, Labels(entry));
  if (!hot) hot = MouseInRect(x, o + entry.y, 200, 70);
  // The arrow keys are asked for (and so consumed) only while the area is
  // hot; elsewhere they stay available to the screen underneath.
  if (hot) {
    if (KeysHit(platform::kKeyRight, platform::kKeyUp) || MouseHitLeft != 0) StepMode(+1);
    if (KeysHit(platform::kKeyLeft, platform::kKeyDown) || MouseHitRight != 0) StepMode(-1);
  }

  SetDrawScale(1);
  DrawTextAligned(x, o + entry.y + 38,
                  std::to_string(Settings[Width]) + "x" + std::to_string(Settings[Height]),
                  kAlignLeft, kAlignTop);
  DrawSizeClass(x + 60, o + entry.y + 58);
  SetDrawColour(80, 255, 80, 1);
}

// The audio driver row, and beneath it the note that a change needs a restart.
void RunDriverList(const SettingEntry& entry, int x) {
  OptionRow(entry.slot, x, entry.y, entry.icon, Labels(entry));
  SetDrawScale(1);
  SetDrawColour(255, 180, 180, 1);
  DrawTextAligned(x, OverlayOffset + entry.y + 30, "Changes require a Restart", kAlignLeft,
                  kAlignTop);
}

void RunSettingRow(const SettingEntry& entry, int x) {
  switch (entry.widget) {
    case OverlayWidget::Option:
      OptionRow(entry.slot, x, entry.y, entry.icon, Labels(entry));
      break;
    case OverlayWidget::ModeList:
      RunModeList(entry, x);
      break;
    case OverlayWidget::DriverList:
      RunDriverList(entry, x);
      break;
    case OverlayWidget::Slider:
      Settings[entry.slot] =
          Snapped(VolumeSlider(Settings[entry.slot], x, OverlayOffset + entry.y, entry.labels[0]));
      break;
    case OverlayWidget::None:
      break;
  }
}

// The rows of one column of kSettingTable, top to bottom.
void RunSettingRows(OverlayColumn column, int x) {
  std::vector<const SettingEntry*> rows;
  for (const SettingEntry& entry : kSettingTable) {
    if (entry.widget != OverlayWidget::None && entry.column == column) rows.push_back(&entry);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SettingEntry* a, const SettingEntry* b) { return a->y < b->y; });
  for (const SettingEntry* entry : rows) RunSettingRow(*entry, x);
}

void DrawDisplayColumn() {
  SetDrawColour(80, 255, 80, 1);
  DrawTextAligned(kDisplayColumnX, OverlayOffset + 4, "Graphics", kAlignLeft, kAlignTop);
  RunSettingRows(OverlayColumn::Graphics, kDisplayColumnX);
}

bool RunApplyButton() {
  bool applied = false;
  const int o = OverlayOffset;
  SetDrawScale(1);
  SetDrawColour(0, 120, 0, 0.5f);
  const int w = platform::TextWidth("Apply"), h = platform::TextHeight();
  if (MouseInRect(18, o + 258, w + 4, h + 4)) {
    platform::DrawRect(18, static_cast<float>(o + 258), static_cast<float>(w + 4),
                       static_cast<float>(h + 4));
    if (MouseHitLeft != 0) {
      MouseHitLeft = 0;
      SettingsOpen = 0;
      WriteSetupFile();
      applied = true;
    }
  }
  SetDrawColour(80, 255, 80, 1);
  DrawTextAligned(20, o + 260, "Apply", kAlignLeft, kAlignTop);
  return applied;
}

struct ClusterWidget {
  int slot, dx, dy, r, g, b;
};
constexpr ClusterWidget kCluster[] = {
    {Up, 50, 0, 80, 255, 80},        {Left, 0, 50, 80, 255, 80},
    {Right, 100, 50, 80, 255, 80},   {Down, 50, 50, 80, 255, 80},
    {Action4, 190, 0, 255, 255, 80}, {Action3, 155, 30, 80, 80, 255},
    {Action2, 225, 30, 255, 80, 80}, {Action1, 190, 60, 80, 255, 80},
};

void DrawBindingClusters() {
  int x = 250, y = OverlayOffset + 10;
  for (int p = 1; p <= GameContext.PlayerCount && p <= kMaxPlayers; ++p) {
    if (!GameContext.MouseControlled) {
      for (const ClusterWidget& w : kCluster) {
        SetDrawColour(w.r, w.g, w.b);
        BindingWidget((p - 1) * kSlotsPerPlayer + w.slot, x + w.dx, y + w.dy, OverlayOffset);
      }
    }
    y += 150;
    if (p == 2) {
      y = OverlayOffset + 10;
      x += 400;
    }
  }
}

void DrawJoystickList(int x) {
  int y = OverlayOffset + 230;
  for (int j = 1; j <= JoystickCount && j <= kMaxJoysticks; ++j) {
    JoystickRecord& pad = Joysticks[j];
    // Button 0 is asked of the platform directly, so a switched-off pad still
    // shows that it is alive.
    if (platform::JoystickButtonDown(j - 1, 0)) {
      SetDrawColour(255, 255, 80, 1);
    } else {
      SetDrawColour(80, 255, 80, 1);
    }
    if (!pad.enabled) platform::SetAlpha(0.2f);
    if (MouseInRect(x, y, platform::TextWidth(pad.name), 14) && MouseHitLeft != 0) {
      MouseHitLeft = 0;
      pad.enabled = !pad.enabled;
    }
    DrawTextAligned(x, y, pad.name, kAlignLeft, kAlignTop);
    y += 15;
  }
}

void DrawAudioColumn() {
  const int x = Display.VirtualWidth - kAudioColumnInset;
  RunSettingRows(OverlayColumn::Audio, x);
  DrawJoystickList(x);
}

}  // namespace

bool DrawSettingsOverlay() {
  Slide();
  if (OverlayOffset <= kHidden) return false;

  DrawBackground();
  DrawDisplayColumn();
  const bool applied = RunApplyButton();
  DrawBindingClusters();
  DrawAudioColumn();
  return applied;
}

}  // namespace crownlift
