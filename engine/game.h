// game.h - what a game gives the engine: the engine's second link-time seam.
//
// The engine (shell/, engine/, controls/, audio/, settings/, scores/) never
// names a game's own code. A game is a library that defines every name below
// exactly once, and a program links the engine with one such library, the
// way it links one platform backend: Crownlift's definitions are in
// game/game.cpp, game/assets.cpp and game/play.cpp, the example's in
// examples/rainfall/rainfall.cpp. One CMake call declares a game and its
// program folder: crownlift_add_game (top CMakeLists.txt). Everything else a
// game needs it takes from the engine's own headers (Screen, ControlHeld,
// PlayEffect, NameEntryScreen, RecordRun, ...).
//
// Which engine code uses what:
//   identity      start-up (window title, log banner, game folder), the series
//                 logo, screenshot names, the score-file key, the pause menu,
//                 the program's name on standard error
//   GameTraits    start-up copies them into GameContext
//   ResetGameState  start-up, right after the shared records; test fixtures
//   LoadGameAssets  the display set-up, after the common assets and the
//                   calibration, every time the display is (re)created
//   TitleLogo     the front end draws it left of the score panel
//   NewGameScreen the front end, when a fire binding starts a game
//
// A game's duties, each of which the engine relies on:
//   1. Define every name below; WeekNumber names the folder the build fills
//      (WEEK of crownlift_add_game). The folder holds badges.png (BadgeCount
//      cells of 64 x 64) and the game's images; its effects are 001.wav to
//      200.wav, and the menus click with effect 98 (kMenuClickEffect).
//   2. LoadGameAssets unloads the images of its previous call and loads its
//      own, each missing one through FailMissingImage. (The calibration that
//      sets the draw budgets runs before it, aimed by GameTraits.)
//   3. NewGameScreen returns the game as a screen (engine/screen.h): each
//      Step is one frame, ClearFrame, ResetDrawState, draw, then returns
//      Drawn (kPointerShown to draw the pointer) and never loops or sleeps.
//      Resume(kPauseQuit) means Quit in the pause menu; Pause() silences
//      what plays by itself; Terminate() keeps a run the system cut short.
//   4. When play is over it sets GameContext.GameState = kNoGame before it
//      opens NameEntryScreen, so Escape in the name entry cannot open the
//      pause menu, then calls RecordRun once (quit = whether the pause menu
//      ended it) and closes.
//   5. ResetGameState puts every piece of the game's own state back, without
//      touching the platform (a test fixture's earlier platform is gone).
#pragma once

#include <memory>  // Required for: the game screen's owner

#include "engine/screen.h"      // Required for: Screen
#include "platform/platform.h"  // Required for: platform::Image

namespace crownlift {

// ---- Identity ------------------------------------------------------------------
// The week number names the game folder: the last three digits of "000" and
// the number, so 270 gives Files/270/ and 31 gives Files/031/.
extern const int WeekNumber;
// Ends with a space; "Reelpack" anywhere in it picks logopack.png as the
// series logo, otherwise the engine's own logo.png (both in Files/Common/,
// both made by the build).
extern const char* const TitlePrefix;
extern const char* const GameTitle;
// Part of the score-file key only: changing it makes older score files unreadable.
extern const char* const Subtitle;

// ---- Engine constants for this game ---------------------------------------------
struct GameTraits {
  bool MouseControlled = false;  // played with the pointer: the settings overlay lists no controls
  int PlayerCount = 4;           // players whose controls the settings overlay lists
  int BadgeCount = 16;           // badge kinds (cells of badges.png) the score table shows
  int CalibrationFps = 60;       // the frame rate the calibration aims for
  int CalibrationSpriteScale = 1;  // the scale its test sprites are drawn at
};
extern const GameTraits ThisGameTraits;

// ---- What the engine calls ----------------------------------------------------------
// Puts the game's own tables back to their start (empty level, no score),
// without touching the platform: start-up step 3, and test fixtures.
void ResetGameState();

// (Re)loads the game's images from the current folder, the game folder. Each
// image replaces the one of the previous call; a missing one ends the program
// through FailMissingImage.
void LoadGameAssets();

// The game's title image, drawn by the front end with its handle at its
// centre; null until LoadGameAssets ran (the front end then draws none).
extern platform::Image* TitleLogo;

// One game, from its start to its score record, as a screen: opened by the
// front end with GameState 1, it closes once RecordRun has added the run to
// LocalScores.
std::unique_ptr<Screen> NewGameScreen();

}  // namespace crownlift
