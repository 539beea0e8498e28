// game.h - what a game gives the engine: the engine's second link-time seam.
//
// The engine (shell/, engine/, controls/, audio/, settings/, scores/) never
// names a game's own code. A game is a library that defines every name below
// exactly once, and a program links the engine with one such library, the
// way it links one platform backend: Crownlift's definitions are in
// game/game.cpp and game/assets.cpp, the example's in examples/windfall/.
// Everything else a game needs it takes from the engine's own headers
// (FrameEnd, ControlHeld, PlayEffect, EnterName, RecordRun, ...).
//
// Which engine code uses what:
//   identity      start-up (window title, log banner, game folder), the series
//                 logo, screenshot names, the score-file key, the pause menu
//   GameTraits    start-up copies them into GameContext
//   ResetGameState  start-up, before anything runs; test fixtures
//   LoadGameAssets  ApplyDisplaySettings, after the common assets, every time
//                   the display is (re)created
//   TitleLogo     the front end draws it left of the score panel
//   PlayGame      the front end, when a fire binding starts a game
#pragma once

#include "platform/platform.h"  // Required for: platform::Image

namespace crownlift {

// ---- Identity ------------------------------------------------------------------
// The week number names the game folder: the last three digits of "000" and
// the number, so 270 gives Files/270/ and 31 gives Files/031/.
extern const int WeekNumber;
// Ends with a space; "Reelpack" anywhere in it picks logopack.png as the
// series logo, otherwise logo.png (both in Files/Common/).
extern const char* const TitlePrefix;
extern const char* const GameTitle;
// Part of the score-file key only: changing it makes older score files unreadable.
extern const char* const Subtitle;

// ---- Engine constants for this game ---------------------------------------------
struct GameTraits {
  bool MouseControlled = false;  // played with the pointer: the settings overlay lists no controls
  int PlayerCount = 4;           // players whose controls the settings overlay lists
  int BadgeCount = 16;           // badge kinds (cells of badges.png) the score table shows
};
extern const GameTraits ThisGameTraits;

// ---- What the engine calls ----------------------------------------------------------
// Puts the game's own tables back to their start (empty level, no score),
// without touching the platform: start-up step 3, and test fixtures.
void ResetGameState();

// Runs the performance calibration (EngineTest) and then (re)loads the game's
// images from the current folder, the game folder. Each image replaces the one
// of the previous call; a missing one ends the program through FailMissingImage.
void LoadGameAssets();

// The game's title image, drawn by the front end with its handle at its
// centre; null until LoadGameAssets ran (the front end then draws none).
extern platform::Image* TitleLogo;

// One game, from its start to its score record: called by the front end with
// GameState 1, it returns once RecordRun has added the run to LocalScores.
// Each frame ends with FrameEnd, whose result kPauseQuit means Quit in the
// pause menu.
void PlayGame();

}  // namespace crownlift
