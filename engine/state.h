// state.h - the engine-wide state that every subsystem shares.
//
// Start-up creates these records with their defaults; the subsystems
// that own a value write it, every screen may read it. Records owned by one
// subsystem (bindings, scores, ...) live in that subsystem's own header;
// this one holds only what is truly shared: the game's identity, the settings
// table, the display record and the game context; the log and the clock come
// with it from engine/log.h, and the common assets every screen draws with
// (fonts, icons, logos, the backdrop) from engine/common_assets.h.
#pragma once

#include <array>   // Required for: the fixed-size tables
#include <string>  // Required for: WindowTitle

#include "engine/common_assets.h"  // Required for: fonts, icons, logos
#include "engine/identity.h"       // Required for: the identity and the game folder
#include "engine/log.h"  // Required for: LogLine and Millisecs, which every subsystem uses

namespace crownlift {

// ---- Settings: integer slots, persisted in Setup.ini -------------------------
// A setting is its name here and its row in kSettingTable
// (settings/setting_table.h), which says everything else about it: its
// default, its line in Setup.ini, its overlay row. A slot is its row's index
// (the rows come in this order, which is also the order of the file's lines),
// and the table refuses to compile with a row missing or out of place.
enum SettingSlot {
  Fullscreen,    // 1 full screen requested, 0 window
  GfxEngine,     // 0 OpenGL (the only renderer), 1 DX9, 2 DX7 as named in the file
  Width,         // requested screen width
  Height,        // requested screen height
  SlowSystem,    // 1 draws and presents every other frame only
  MasterVolume,  // percent
  SoundVolume,   // percent, sound effects
  MusicVolume,   // percent, kept and saved; nothing plays music
  AudioDriver,   // index into the platform's audio driver names
  Widescreen,    // 1 while the opened mode is 16:9 or 16:10
  ModeIndex,     // position from 1 of the current size in the mode list, 0 if absent
  kSettingSlotCount
};
inline constexpr int kSettingCount = kSettingSlotCount;
extern std::array<int, kSettingCount> Settings;

// ---- Display: written only by the display set-up -----------------------------
inline constexpr int kModeTableSize = 2500;  // used from entry 1
struct DisplayRecord {
  int ScreenWidth = 800, ScreenHeight = 600;     // the opened mode
  int VirtualWidth = 1280, VirtualHeight = 960;  // the logical drawing area
  std::array<int, kModeTableSize> ModeWidths{};  // distinct offered sizes, from entry 1
  std::array<int, kModeTableSize> ModeHeights{};
  int ModeCount = 0;
  bool DisplayOpened = false;  // the first display set-up has finished
};
extern DisplayRecord Display;

// ---- Game context -------------------------------------------------------------
inline constexpr int kLevelResultCount = 31;  // used 1..30
struct GameContextRecord {
  int Difficulty = 0;    // 0 Easy, 1 Medium, 2 Hard
  int VariantLevel = 0;  // always 0 in this game
  int VariantFlags = 0;  // always 0 in this game
  std::array<int, kLevelResultCount> LevelResults{};
  bool MouseControlled = false;
  int PlayerCount = 4;
  int BadgeCount = 16;
};
extern GameContextRecord GameContext;

// The window title composed at start-up: "#270 : Reelpack -  Crownlift".
extern std::string WindowTitle;

// Start-up puts these records back to their start: ResetSharedState
// (shell/startup.h).

}  // namespace crownlift
