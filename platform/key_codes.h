// key_codes.h - names for the engine's virtual-key codes.
//
// KeyDown, KeyHits, the bindings (controls/bindings.h) and Setup.ini all use
// these codes; both backends translate their keys into them (the SDL backend
// in platform/sdl/keymap.cpp, the headless one takes them from the test's
// script as they are). Letters and digits are their upper-case ASCII codes.
#pragma once

namespace platform {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF11 = 122;
inline constexpr int kKeyF12 = 123;
inline constexpr int kKeyLeftShift = 160;
inline constexpr int kKeyRightShift = 161;
inline constexpr int kKeyLeftControl = 162;
inline constexpr int kKeyRightControl = 163;
inline constexpr int kKeyLeftAlt = 164;
inline constexpr int kKeyRightAlt = 165;

// The code of a digit key, 0..9 (48..57), and of a letter key, 'A'..'Z' (65..90).
constexpr int KeyOfDigit(int digit) { return 48 + digit; }
constexpr int KeyOfLetter(char letter) { return letter; }

// The code of the key that prints character c (either case for a letter),
// 0 when no key has it as its own: how both real backends name a key by what
// it prints on the player's layout.
constexpr int KeyOfCharacter(int c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 65;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 65;
  if (c >= '0' && c <= '9') return c - '0' + 48;
  switch (c) {
    case ' ':
      return 32;
    case ';':
      return 186;
    case '=':
      return 187;
    case ',':
      return 188;
    case '-':
      return 189;
    case '.':
      return 190;
    case '/':
      return 191;
    case '\'':
      return 192;
    case '[':
      return 219;
    case '\\':
      return 220;
    case ']':
      return 221;
    case '#':
      return 222;
    case '`':
      return 223;
    default:
      return 0;
  }
}

}  // namespace platform
