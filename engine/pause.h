// pause.h - the pause menu, opened by FrameEnd on Escape during a game.
#pragma once

namespace crownlift {

// Called as the pause menu opens, before its first frame: a game sets it to
// silence what it keeps playing by itself (an engine loop). nullptr for none.
extern void (*OnPause)();

// No game hook: OnPause back to nullptr.
void ResetPauseMenu();

// The pause menu over the frozen game picture; returns kPauseContinue or
// kPauseQuit (engine/frame_end.h).
int PauseMenu();

}  // namespace crownlift
