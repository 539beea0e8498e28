// pause.h - the pause menu and screenshots, both started from FrameEnd.
#pragma once

#include <string>  // Required for: file names

namespace crownlift {

// Called as the pause menu opens, before its first frame: a game sets it to
// silence what it keeps playing by itself (an engine loop). nullptr for none.
extern void (*OnPause)();

// No game hook: OnPause back to nullptr.
void ResetPauseMenu();

// The pause menu over the frozen game picture; returns kPauseContinue or
// kPauseQuit (engine/frame_end.h).
int PauseMenu();

// Saves the frame in progress as a PNG in Files/ and reports it.
void SaveScreenshot();

// Removes # ' , ` . \ / : | * ? and the double quote.
std::string SanitiseFileName(const std::string& text);

}  // namespace crownlift
