// game.cpp - Crownlift's side of the engine's game seam (engine/game.h): the
// one table the engine reads, with the game's identity, its engine
// constants, its About text and the reset of its own tables. The images,
// LoadGameAssets and TitleLogo are in assets.cpp; NewGameScreen is in
// play.cpp. The week number comes from the build (crownlift_add_game's WEEK).
#include "engine/game.h"

#include <iterator>  // Required for: std::size
#include <string>    // Required for: the second-copy message

#include "game/assets.h"  // Required for: LoadGameAssets, TitleLogo
#include "game/play.h"    // Required for: NewGameScreen
#include "game/thrust.h"  // Required for: ResetThrust
#include "game/watch.h"   // Required for: WatchRun

namespace crownlift {

namespace {

const char* const kAboutLines[] = {
    "A Game by Quillmoor",
    "quill.example.org | brass.example.org",  // short enough for the About panel
    "",
    "-=-=--=-=-=-=-=-=-=-=-",
    "Instructions",
    "",
    "This is a test engine.",
    "As such, it has no rules.",
    "but it's nice to know",
    "that this will shortly be",
    "another new game.",
    "-=-=--=-=-=-=-=-=-=-=-",
    "",
    "Credits",
    "",
    "Game",
    "A Reelpack Remix",
    "",
    "Made with Kettlecode",
    "using Quillmoor's Framework",
    "",
    "Graphics",
    "Font : SVBasicManual by Pellamar",
    "Font : November by Grubwhistle",
    "Font : Blue Highway by Torvane Type",
    "Font : Acknowledge TT by Oskerby",
    "All other graphics by Quillmoor",
    "",
    "Music/SFX by Quillmoor",
    "",
    "Additional Sound Effects",
    "created using",
    "Bleepforge",
    "https://bleepforge.example.org",
};

std::string SecondCopyMessage(const std::string& folder) {
  return "Crownlift is already running from " + folder +
         "\nThis copy has changed nothing and ends now.";
}

// A game's world lives in its play screen; between games the program keeps
// only the loaded images and the engine loop.
void ResetGameState() { ResetThrust(); }

const GameExports kCrownlift{
    /*WeekNumber=*/CROWNLIFT_GAME_WEEK,
    /*TitlePrefix=*/"Reelpack - ",
    /*GameTitle=*/"Crownlift",
    /*Subtitle=*/"Rescue the game from the pits of doom!",
    /*Traits=*/GameTraits{/*MouseControlled=*/false, /*PlayerCount=*/4, /*BadgeCount=*/16},
    /*AboutLines=*/kAboutLines,
    /*AboutLineCount=*/static_cast<int>(std::size(kAboutLines)),
    /*SecondCopyMessage=*/SecondCopyMessage,
    /*ResetGameState=*/ResetGameState,
    /*LoadGameAssets=*/LoadGameAssets,
    /*TitleLogo=*/&TitleLogo,
    /*NewGameScreen=*/NewGameScreen,
    /*WatchRun=*/WatchRun,
};

}  // namespace

const GameExports& GameTable() { return kCrownlift; }

}  // namespace crownlift
