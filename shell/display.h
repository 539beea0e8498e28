// display.h - display set-up and the engine's common assets: fonts, the font
// ladder, icons, logos, badges and the start-up jingle (display.cpp).
#pragma once

#include <array>   // Required for: the font tables
#include <string>  // Required for: font family names

#include "platform/platform.h"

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

// Font scale factors and family A's name for a screen width.
struct FontFactors {
  float m1 = 1, m2 = 1;
};
FontFactors FontFactorsFor(int screenWidth);
std::string FamilyAName(int screenWidth);
int FontPixelSize(int baseSize, float factor);  // truncated toward zero

// Turns the requested size and window mode in Settings into an open display
// and a logical drawing area, then (re)loads every asset that depends on it.
// Called with the game folder current; returns with it current.
void ApplyDisplaySettings();

// The distinct 4:3, 16:9 and 16:10 sizes of the offered modes into Display,
// setting ModeIndex and the screen size when the requested size is among them.
void BuildDisplayModes();

// The colour depth to open: 0 (a window) unless full screen is requested and
// the screen size exists at 32, 24 or 16 bits; when it does not, a message
// says so and a window opens.
int ChooseDisplayDepth();

// Forgets every common asset without unloading it (the platform that held
// them is new or gone): start-up and test fixtures.
void ResetCommonAssets();

// Unloads every common asset (fonts, images, sounds).
void UnloadCommonAssets();
// The same without the fonts, which a reload keeps where it can (one copy per
// file and pixel size, shared by the table entries that ask for it).
void UnloadCommonImagesAndSounds();

// A required image that failed to load: a clear message naming the file,
// in the log and on standard error, then an orderly exit.
[[noreturn]] void FailMissingImage(const std::string& file);
// The same for one of the program's folders (Files/ or the game folder).
[[noreturn]] void FailMissingFolder(const std::string& folder);

}  // namespace crownlift
