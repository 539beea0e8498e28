// game.h - what a game gives the engine, and how the engine gets it.
//
// The engine (shell/, engine/, controls/, audio/, settings/, scores/) never
// names a game's own code. A game describes itself in one table, the
// GameExports below, and hands it to the engine when the program starts:
// the program's entry point (shell/main.cpp, compiled into each program)
// asks the game it was linked with for its table (GameTable, which the game
// defines, as sokol_main returns an application's description) and gives it
// to UseGame before the first frame. From then on the engine reads the game
// only through TheGame(). Crownlift's table is in game/game.cpp, the
// example's in examples/rainfall/rainfall.cpp; a test program's entry hands
// over the game it links the same way (tests/support/test_main.cpp). One
// CMake call declares a game and its program folder, for the desktop and the
// browser alike: crownlift_add_game (games.cmake), whose WEEK reaches the
// table as CROWNLIFT_GAME_WEEK. Everything else a game needs it takes from
// the engine's own headers (Screen, ControlHeld, PlayEffect,
// NameEntryScreen, RecordRun, ...).
//
// A game's duties, each of which the engine relies on:
//   1. Fill every entry. The game folder (WeekNumber) holds badges.png
//      (BadgeCount cells of 64 x 64) and the game's images; its effects are
//      001.wav to 200.wav, and the menus click with effect 98
//      (kMenuClickEffect).
//   2. LoadGameAssets unloads the images of its previous call and loads its
//      own, each missing one through FailMissingImage. (The calibration that
//      sets the draw budgets runs before it, aimed by GameTraits.)
//   3. NewGameScreen returns the game as a screen (engine/screen.h): each
//      Step is one frame, ClearFrame, ResetDrawState, draw, then returns
//      Drawn (kPointerShown to draw the pointer) and never loops or sleeps.
//      Resume(kPauseQuit) means Quit in the pause menu; Pause() silences
//      what plays by itself; Terminate() keeps a run the system cut short.
//   4. Its screen answers MayPause: true while play goes on (Escape then
//      opens the pause menu), false once play is over. It then opens
//      NameEntryScreen, calls RecordRun once (quit = whether the pause menu
//      ended it) and closes.
//   5. ResetGameState puts every piece of the game's own state back, without
//      touching the platform (a test fixture's earlier platform is gone).
#pragma once

#include <cstdint>  // Required for: a run's stamp and score
#include <memory>   // Required for: the game screen's owner
#include <string>   // Required for: the second-copy message

#include "engine/screen.h"      // Required for: Screen
#include "platform/platform.h"  // Required for: platform::Image

namespace crownlift {

// Engine constants for a game.
struct GameTraits {
  bool MouseControlled = false;  // played with the pointer: the settings overlay lists no controls
  int PlayerCount = 4;           // players whose controls the settings overlay lists
  int BadgeCount = 16;           // badge kinds (cells of badges.png) the score table shows
  int CalibrationFps = 60;       // the frame rate the calibration aims for
  int CalibrationSpriteScale = 1;  // the scale its test sprites are drawn at
};

// Each entry says what it is and which engine code uses it.
struct GameExports {
  // ---- Identity ----
  // Names the game folder: the last three digits of "000" and the number, so
  // 270 gives Files/270/ and 31 gives Files/031/. Start-up (the log banner,
  // the folder), the saves, screenshots, the score-file key.
  int WeekNumber;
  // Ends with a space; "Reelpack" anywhere in it picks logopack.png as the
  // series logo, otherwise the engine's own logo.png (both in Files/Common/).
  // The window title, screenshot names, the score-file key.
  const char* TitlePrefix;
  // The window title, the pause menu's swirl, the program's name on standard
  // error (lower case), the second-copy message's box.
  const char* GameTitle;
  // Part of the score-file key only: changing it makes older score files
  // unreadable.
  const char* Subtitle;

  // ---- Engine constants ----
  GameTraits Traits;  // start-up copies them into GameContext; the calibration's aim

  // ---- Texts the engine shows for the game ----
  const char* const* AboutLines;  // the About tab's lines, top to bottom
  int AboutLineCount;
  // What a second copy started from the same folder tells the player before
  // it ends, given that folder.
  std::string (*SecondCopyMessage)(const std::string& folder);

  // ---- What the engine calls ----
  // Puts the game's own tables back to their start (empty level, no score),
  // without touching the platform: start-up, right after the shared records;
  // test fixtures.
  void (*ResetGameState)();
  // (Re)loads the game's images from the current folder, the game folder:
  // the display set-up, after the common assets and the calibration, every
  // time the display is (re)created.
  void (*LoadGameAssets)();
  // The game's title image, drawn by the front end with its handle at its
  // centre, left of the score panel; null until LoadGameAssets ran (the
  // front end then draws none).
  platform::Image* const* TitleLogo;
  // One game, from its start to its score record, as a screen: opened by the
  // front end when a fire binding starts a game, it closes
  // once RecordRun has added the run to LocalScores.
  std::unique_ptr<Screen> (*NewGameScreen)();
  // Watching a recorded run again, or null for a game that keeps no replays
  // (the Hiscore tab then offers none). Given a run of the score list by its
  // Timestamp and Score, it returns the screen that plays the run's replay,
  // opened by the Hiscore tab; or null, having said why in the message log,
  // when the replay (scores/replays.h) cannot be played. The screen closes
  // when the replay has been watched, and leaves no input behind it.
  std::unique_ptr<Screen> (*WatchRun)(int64_t stamp, int64_t score);
};

// The game this program runs: handed over once by the program's entry point,
// before anything reads it. TheGame ends the program with a message when no
// game was handed over (a program built without an entry that does).
void UseGame(const GameExports& game);
const GameExports& TheGame();

// Defined by each game, called only by a program's entry point: the game's
// table, which lives as long as the program.
const GameExports& GameTable();

}  // namespace crownlift
