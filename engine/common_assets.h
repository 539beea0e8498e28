// common_assets.h - what every screen draws with: the fonts, the font ladder,
// the icon strips, the logos, the badges, the start-up jingle (loaded by the
// display set-up, shell/display.cpp) and the menus' backdrop
// (engine/backdrop.cpp). Part of the shared state: engine/state.h includes it.
#pragma once

#include <array>  // Required for: the font tables

#include "platform/platform.h"  // Required for: Font, Image, Sound

namespace crownlift {

inline constexpr int kFontCount = 20;         // entries 1..13 in use
inline constexpr int kFontLadderCount = 100;  // (family - 1) * 10 + step
extern std::array<platform::Font*, kFontCount> Fonts;
// Fonts entries by what draws with them (their families and sizes are in the
// table of display.cpp); entries 8..13 are loaded but drawn by no screen.
enum FontSlot {
  kFontReadout = 1,  // family A, 24: the frame-rate read-out, score tables
  kFontPanel = 2,    // family A, 16: the settings overlay, the debug overlay
  kFontLog = 3,      // family A, 16: the message log, score tables
  kFontTable = 4,    // family A, 20: score tables
  kFontBanner = 5,   // family B, 96: front end, screenshots, play, name entry
  kFontHeading = 6,  // family B, 72: screenshots, name entry
  kFontPrompt = 7,   // family B, 32: the start prompt, the pause menu
};
extern std::array<platform::Font*, kFontLadderCount> FontLadder;
extern platform::Image* Icons;       // 64 frames of 16 x 16, filtered
extern platform::Image* IconsSharp;  // the same cells, not filtered
extern platform::Image* SeriesLogo;
extern platform::Image* SiteLogo;
extern platform::Image* BadgeImages;
extern platform::Sound* StartupJingle;

// SelectFont's families (A the text face, B the display face, C the pixel
// face) and steps, each named after its base size in pixels before the
// screen's size factor.
inline constexpr int kFamilyA = 1, kFamilyB = 2, kFamilyC = 3;
inline constexpr int kStep8 = 0, kStep12 = 1, kStep18 = 2, kStep24 = 3, kStep32 = 4, kStep40 = 5,
                     kStep52 = 6, kStep64 = 7, kStep96 = 8;

// Makes FontLadder entry (family - 1) * 10 + step current; a family outside
// 1..3 counts as 1 and a step outside 0..8 as 0. Unloaded entries give the
// platform's built-in font.
void SelectFont(int family, int step);

}  // namespace crownlift
