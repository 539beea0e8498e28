// pause_test.cpp - Quit and Continue in the pause menu, during play and
// during the level-complete display.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::count_if

#include "game/level.h"
#include "game/play.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "engine/state.h"
#include "tests/game/game_fixture.h"
#include "tests/support/program_folder.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;
using game_testing::GameTest;
using game_testing::PlayFrame;
using game_testing::PlayGame;
using game_testing::StartTestGame;

// Esc from clock time `at` for 30 ms (the menu opens once it is let go),
// then, on the menu's frames, Up to move to "Quit" if quitting, and Space.
void ChooseInPauseMenu(int64_t at, bool quit) {
  hl::AtTime(at, hl::KeyPress(platform::kKeyEscape));
  hl::AtTime(at + 30, hl::KeyRelease(platform::kKeyEscape));
  if (quit) {
    hl::AtTime(at + 100, hl::KeyPress(platform::kKeyUp));
    hl::AtTime(at + 150, hl::KeyRelease(platform::kKeyUp));
  }
  hl::AtTime(at + 200, hl::KeyPress(platform::kKeySpace));
  hl::AtTime(at + 250, hl::KeyRelease(platform::kKeySpace));
}

using PauseTest = GameTest;

TEST_F(PauseTest, QuitDuringPlayEndsTheGameWithARecordMarkedQuit) {
  // A second into the first level's start hold: nothing scored yet.
  ChooseInPauseMenu(1000, true);
  ScheduleNameConfirm(2500);  // long enough for a game that ran on to crash out
  hl::SetRecordDraws(false);
  PlayScreen* game = StartTestGame();
  while (OpenScreenCount() > 0 && game->EndCode() == kPlaying) RunFrame();
  EXPECT_EQ(game->World().Lives, 3);
  while (OpenScreenCount() > 0) RunFrame();
  EXPECT_LT(Millisecs(), 1000 + 250 + 1500 + 2000);  // ended at once, not by crashing
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Score, 0);
  EXPECT_EQ(LocalScores.front().Quit, 1);
}

// ---- The system ending the program during a game (logging out) ----------------------------

struct TerminationCase {
  const char* name;
  bool quitFirst;    // Quit in the pause menu first, so the name prompt is up
  bool menuOpen;     // the pause menu is open when the signal comes
  int64_t signalAt;  // clock time of the signal
  // A termination signal, or the display going away (which ends the
  // program the same way, with nothing left to show).
  hl::InputEvent::Kind kind = hl::InputEvent::Kind::Terminate;
};

void PrintTo(const TerminationCase& c, std::ostream* os) { *os << c.name; }

class TerminationTest : public GameTest, public ::testing::WithParamInterface<TerminationCase> {};

// Wherever the game stands, the run is recorded as quit under the name
// entered last, both files are written, and the program ends at once with
// status 0: no farewell screen waits for a key nobody will press.
TEST_P(TerminationTest, RecordsTheRunAsQuitUnderTheLastNameAndEndsAtOnce) {
  const TerminationCase& c = GetParam();
  PlayerName = "Apple";
  hl::InputEvent terminate;
  terminate.kind = c.kind;
  if (c.quitFirst) {
    ChooseInPauseMenu(1000, true);
    hl::AtTime(c.signalAt - 400, hl::Typed("Zed"));  // typed at the prompt, never entered
  } else if (c.menuOpen) {
    hl::AtTime(1000, hl::KeyPress(platform::kKeyEscape));
    hl::AtTime(1030, hl::KeyRelease(platform::kKeyEscape));
  }
  hl::AtTime(c.signalAt, terminate);
  hl::SetRecordDraws(false);
  PlayGame();
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_LT(Millisecs(), c.signalAt + 200);  // the farewell's waits take seconds
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Name, "Apple");
  EXPECT_EQ(LocalScores.front().Quit, 1);
  const auto lines = testing_support::SplitCrLfLines(
      testing_support::ReadFile(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Unscramble(lines[1], "").rfind("0|Apple|0|", 0), 0u) << Unscramble(lines[1], "");
  EXPECT_NE(testing_support::ReadFile(folder.Path("Files/Setup.ini")).find("[Controls]"),
            std::string::npos);
  EXPECT_EQ(platform::CurrentFolder(), folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
}

constexpr auto kDisplayLost = hl::InputEvent::Kind::LoseDisplay;
INSTANTIATE_TEST_SUITE_P(
    PauseTest, TerminationTest,
    ::testing::Values(TerminationCase{"DuringPlay", false, false, 1500},
                      TerminationCase{"InThePauseMenu", false, true, 1500},
                      TerminationCase{"AtTheNamePrompt", true, false, 4500},
                      TerminationCase{"DisplayLostDuringPlay", false, false, 1500, kDisplayLost},
                      TerminationCase{"DisplayLostInThePauseMenu", false, true, 1500, kDisplayLost},
                      TerminationCase{"DisplayLostAtTheNamePrompt", true, false, 4500,
                                      kDisplayLost}),
    [](const ::testing::TestParamInfo<TerminationCase>& param) {
      return std::string(param.param.name);
    });

struct LevelCompleteCase {
  const char* name;
  bool quit;
  int endCode;
  bool allNinetyFrames;
};

class LevelCompletePauseTest : public GameTest,
                               public ::testing::WithParamInterface<LevelCompleteCase> {};

TEST_P(LevelCompletePauseTest, TheChoiceIsHonouredDuringTheDisplay) {
  const LevelCompleteCase& c = GetParam();
  StartTestGame();
  Flight& flight = game_testing::TestFlight();
  flight.CraftY = -200;  // out of the top with both royals: this frame completes the level
  flight.RoyalState = {0, 1, 2};
  flight.LevelBonus = 700;
  hl::ClearDraws();
  ChooseInPauseMenu(platform::ClockMillis(), c.quit);
  EXPECT_EQ(PlayFrame(), c.endCode);
  const auto& draws = hl::Draws();
  const auto shown = std::count_if(draws.begin(), draws.end(), [](const hl::DrawRecord& d) {
    return d.text == "Level Complete!";
  });
  EXPECT_EQ(shown == 90, c.allNinetyFrames) << shown;
  EXPECT_GE(shown, 1);
  EXPECT_EQ(flight.GameScore, 700);
  EXPECT_EQ(flight.LevelNumber, 1);
  if (!c.quit) {
    EXPECT_TRUE(game_testing::CurrentTestGame()->MayPause()) << "back from the menu, the game runs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LevelCompletePauseTest,
    ::testing::Values(LevelCompleteCase{"QuitEndsTheGameAtOnce", true, kQuit, false},
                      LevelCompleteCase{"ContinueShowsAllNinetyFrames", false, kPlaying, true}),
    [](const ::testing::TestParamInfo<LevelCompleteCase>& p) { return std::string(p.param.name); });

}  // namespace
