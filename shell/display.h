// display.h - display set-up and the loading of the engine's common assets
// (display.cpp); the asset tables themselves are in engine/common_assets.h.
#pragma once

#include <array>   // Required for: the font tables
#include <string>  // Required for: font family names

#include "platform/platform.h"
#include "engine/common_assets.h"  // Required for: the tables the set-up fills
#include "engine/screen.h"         // Required for: Screen

namespace crownlift {

// Font scale factors and family A's name for a screen width.
struct FontFactors {
  float m1 = 1, m2 = 1;
};
FontFactors FontFactorsFor(int screenWidth);
std::string FamilyAName(int screenWidth);
int FontPixelSize(int baseSize, float factor);  // truncated toward zero

// Turns the requested size and window mode in Settings into an open display
// and a logical drawing area, (re)loads the common assets, runs the
// calibration and then (re)loads the game's images: the display set-up as
// a screen, opened by start-up and by the overlay's Apply. Runs with the
// game folder current.
class DisplaySetUpScreen : public Screen {
 public:
  ScreenStep Step() override;

 private:
  bool calibrated_ = false;  // the display is open and the calibration opened
};
// Its two halves, either side of the calibration. A display that cannot be
// opened ends the process with status 1, unless the display went away
// (DisplayLost): then BeginDisplaySetUp returns false, nothing more is set
// up, and the program ends at its next frame as on a close request.
bool BeginDisplaySetUp();
void FinishDisplaySetUp();
// The host shows the open display at another mode now (a browser page was
// resized), and no set-up is under way: RefitDisplay reopens it at that
// mode and reloads the fonts, images and sounds for it, as a set-up does,
// without the calibration, leaving Settings and the mode list as they are.
// Screens go on where they were. Never true on a desktop.
bool DisplayRefitWanted();
void RefitDisplay();
// Removes crash.dat, where the set-up under way made it: at the set-up's end,
// and when the program ends in good order before that (shutdown). Does
// nothing while no set-up is under way.
void RemoveCrashMarker();

// The distinct 4:3, 16:9 and 16:10 sizes of the offered modes into Display,
// setting ModeIndex and the screen size when the requested size is among them.
void BuildDisplayModes();

// The colour depth to open: 0 (a window) unless full screen is requested and
// the screen size exists at 32, 24 or 16 bits; when it does not, a message
// says so and a window opens.
int ChooseDisplayDepth();

// Forgets every common asset without unloading it (the platform that held
// them is new or gone), and any set-up under way: start-up and test fixtures.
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
// The folder of the player's files could not be made (an installed program's
// ~/.local/share/crownlift/): says which and why, and ends like a missing one.
[[noreturn]] void FailFilesFolder(const std::string& folder, const std::string& reason);

}  // namespace crownlift
