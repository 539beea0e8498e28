// state.cpp - storage for the engine-wide records declared in state.h.
#include "shell/state.h"

#include "settings/setting_table.h"  // Required for: the settings' defaults
#include "shell/game.h"              // Required for: ThisGameTraits
#include "shell/startup.h"           // Required for: InstallFrameEndHooks

namespace crownlift {

std::array<int, kSettingCount> Settings{};
DisplayRecord Display;
GameContextRecord GameContext;
std::string WindowTitle;

void ResetSharedState() {
  InstallFrameEndHooks();
  WindowTitle = ComposeWindowTitle();
  Settings.fill(0);
  for (const SettingEntry& entry : kSettingTable) Settings[entry.slot] = entry.defaultValue;
  Display = DisplayRecord{};
  GameContext = GameContextRecord{};
  GameContext.MouseControlled = ThisGameTraits.MouseControlled;
  GameContext.PlayerCount = ThisGameTraits.PlayerCount;
  GameContext.BadgeCount = ThisGameTraits.BadgeCount;
  GameContext.GameState = kNoGame;
}

}  // namespace crownlift
