// state.cpp - storage for the engine-wide records declared in state.h.
#include "shell/state.h"

#include "shell/game.h"     // Required for: ThisGameTraits
#include "shell/startup.h"  // Required for: InstallFrameEndHooks

namespace crownlift {

std::array<int, kSettingCount> Settings{};
DisplayRecord Display;
GameContextRecord GameContext;
std::string WindowTitle;

void ResetSharedState() {
  InstallFrameEndHooks();
  WindowTitle = ComposeWindowTitle();
  Settings.fill(0);
  Settings[Width] = 800;
  Settings[Height] = 600;
  Settings[Fullscreen] = 0;
  Settings[SlowSystem] = 0;
  Settings[MasterVolume] = 50;
  Settings[SoundVolume] = 50;
  Settings[MusicVolume] = 50;
  Display = DisplayRecord{};
  GameContext = GameContextRecord{};
  GameContext.MouseControlled = ThisGameTraits.MouseControlled;
  GameContext.PlayerCount = ThisGameTraits.PlayerCount;
  GameContext.BadgeCount = ThisGameTraits.BadgeCount;
  GameContext.GameState = 0;
}

}  // namespace crownlift
