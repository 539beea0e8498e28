// keymap.h - browser keyboard events to the engine's virtual-key codes.
//
// A plain function of the event's two names, so the host's unit tests check
// it without a browser. The same rule as the SDL backend's keymap.cpp: a
// key that prints a character is named by that character (`key`, which
// follows the keyboard layout, so the name shown matches the key cap); every
// other key, and a printing key whose character has no engine code, by its
// physical position (`code`, the US layout's name for it).
#pragma once

#include <string>  // Required for: the event's key and code names

namespace platform::web {

// key: KeyboardEvent.key ("a", "Shift", "ArrowLeft", ...); code:
// KeyboardEvent.code ("KeyA", "ShiftLeft", ...). 0 when the key has no
// engine code.
int WebKeyCode(const std::string& key, const std::string& code);

// The character a key event types, as a code point: the key's one printed
// character, 8 for Backspace and 13 for Enter (line editing wants them); 0
// when it types nothing (a modifier, an arrow, or Control held).
int TypedCharacter(const std::string& key, bool controlOrMeta);

}  // namespace platform::web
