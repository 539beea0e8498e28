// keymap.cpp - browser key names to the engine's virtual-key codes.
//
// Depends on: nothing (plain strings in, numbers out).
#include "platform/web/keymap.h"

#include "platform/key_codes.h"  // Required for: KeyOfCharacter

namespace platform::web {
namespace {

struct NamedCode {
  const char* name;
  int code;
};

// Physical keys by KeyboardEvent.code; the letters KeyA..KeyZ and digits
// Digit0..Digit9 follow a pattern and are not listed.
constexpr NamedCode kPhysicalCodes[] = {
    {"Backspace", 8},
    {"Tab", 9},
    {"NumpadClear", 12},
    {"Enter", 13},
    {"NumpadEnter", 13},
    {"Pause", 19},
    {"CapsLock", 20},
    {"Escape", 27},
    {"Space", 32},
    {"PageUp", 33},
    {"PageDown", 34},
    {"End", 35},
    {"Home", 36},
    {"ArrowLeft", 37},
    {"ArrowUp", 38},
    {"ArrowRight", 39},
    {"ArrowDown", 40},
    {"Select", 41},
    {"PrintScreen", 44},
    {"Insert", 45},
    {"Delete", 46},
    {"MetaLeft", 91},
    {"MetaRight", 92},
    {"OSLeft", 91},
    {"OSRight", 92},
    {"Numpad0", 96},
    {"Numpad1", 97},
    {"Numpad2", 98},
    {"Numpad3", 99},
    {"Numpad4", 100},
    {"Numpad5", 101},
    {"Numpad6", 102},
    {"Numpad7", 103},
    {"Numpad8", 104},
    {"Numpad9", 105},
    {"NumpadMultiply", 106},
    {"NumpadAdd", 107},
    {"NumpadSubtract", 109},
    {"NumpadDecimal", 110},
    {"NumpadDivide", 111},
    {"F1", 112},
    {"F2", 113},
    {"F3", 114},
    {"F4", 115},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
    {"NumLock", 144},
    {"ScrollLock", 145},
    {"ShiftLeft", 160},
    {"ShiftRight", 161},
    {"ControlLeft", 162},
    {"ControlRight", 163},
    {"AltLeft", 164},
    {"AltRight", 165},
    {"AudioVolumeMute", 173},
    {"AudioVolumeDown", 174},
    {"AudioVolumeUp", 175},
    {"Semicolon", 186},
    {"Equal", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Quote", 192},
    {"BracketLeft", 219},
    {"Backslash", 220},
    {"BracketRight", 221},
    {"Backquote", 223},
    {"IntlBackslash", 226},
};

// The engine code of a printed character, 0 when it has none.
int CharacterCode(const std::string& key) { return key.size() == 1 ? KeyOfCharacter(key[0]) : 0; }

int PhysicalCode(const std::string& code) {
  if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') {
    return code[3];
  }
  if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9') {
    return code[5];
  }
  for (const NamedCode& entry : kPhysicalCodes) {
    if (code == entry.name) return entry.code;
  }
  return 0;
}

// Keys whose position, not their character, names them: the keypad prints
// digits and operators, but the engine has codes of its own for those keys.
bool NamedByPosition(const std::string& code) { return code.compare(0, 6, "Numpad") == 0; }

}  // namespace

int WebKeyCode(const std::string& key, const std::string& code) {
  // The extra key beside left Shift prints a backslash on most layouts too.
  if (code == "IntlBackslash") return 226;
  if (!NamedByPosition(code)) {
    if (int fromCharacter = CharacterCode(key)) return fromCharacter;
  }
  return PhysicalCode(code);
}

int TypedCharacter(const std::string& key, bool controlOrMeta) {
  if (key == "Backspace") return 8;
  if (key == "Enter") return 13;
  if (controlOrMeta || key.empty()) return 0;
  // One code point of UTF-8, or a named key ("Shift", "F1") which types nothing.
  const auto* p = reinterpret_cast<const unsigned char*>(key.data());
  const unsigned lead = p[0];
  const size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
  if (length == 0 || key.size() != length) return 0;
  unsigned cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  return cp < 32 ? 0 : int(cp);
}

}  // namespace platform::web
