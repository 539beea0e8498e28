// identity.h - the window title and the game folder, composed from the
// identity the game provides (engine/game.h).
#pragma once

#include <string>  // Required for: the composed title

#include "engine/game.h"  // Required for: TheGame(), the identity

namespace crownlift {

// "#" + week + " : " + prefix + " " + title: "#270 : Reelpack -  Crownlift".
std::string ComposeWindowTitle();
// The game folder inside Files/: the last three digits of the week, then "/".
std::string GameFolderName(int weekNumber);
// The name that starts the engine's lines on standard error: the game's title
// in lower case, a dash for anything but a letter or a digit ("crownlift").
std::string ProgramName();

}  // namespace crownlift
