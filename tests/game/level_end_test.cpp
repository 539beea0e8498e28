// level_end_test.cpp - the level-complete display, the game-over banner and
// the score record a finished game leaves.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::count_if

#include "engine/frame_end.h"
#include "game/level.h"
#include "game/level_end.h"
#include "game/play.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "shell/display.h"
#include "engine/state.h"
#include "shell/runner.h"
#include "tests/game/game_fixture.h"

namespace {
using namespace crownlift;
using game_testing::TestFlight;
namespace hl = platform::headless;
using Kind = hl::DrawRecord::Kind;
using game_testing::GameTest;
using game_testing::PlayFrame;
using game_testing::PlayGame;
using game_testing::StartTestGame;

// The tests compare text positions with widths and heights measured in this font, so SetUp asserts
// that it loads instead of letting later checks fail for unclear reasons.
constexpr char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LevelEndTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    font = platform::LoadFont(kFontFile, 40, true);
    ASSERT_NE(font, nullptr) << "the tests measure text in " << kFontFile;
  }
  void TearDown() override {
    // Tests store this font in Fonts and FontLadder, so both tables are emptied before it is
    // unloaded; otherwise later tests would find a pointer to a freed font.
    Fonts.fill(nullptr);
    FontLadder.fill(nullptr);
    platform::UnloadFont(font);
    GameTest::TearDown();
  }
  // Where DrawTextAligned puts text centred on both axes at (x, y) in font.
  void ExpectCentred(const hl::DrawRecord& d, int x, int y) {
    // TextWidth and TextHeight measure in the current font, so it is set first. For example, a
    // 200-wide text centred at x 640 must start at 540.
    platform::SetFont(font);
    EXPECT_EQ(d.x, x - platform::TextWidth(d.text) / 2) << d.text;
    EXPECT_EQ(d.y, y - platform::TextHeight() / 2) << d.text;
    EXPECT_EQ(d.font, font) << d.text;
  }
  platform::Font* font = nullptr;
};

TEST_F(LevelEndTest, LevelCompleteShowsTheBonusForNinetyFrames) {
  FontLadder[6] = font;  // SelectFont(kFamilyA, kStep52)
  for (int bonus : {1234, 0}) {
    PlayScreen* game = StartTestGame();
    // Both royals carried out of the top of the screen: the level is done.
    TestFlight().CraftY = -200;
    TestFlight().RoyalState[1] = 1;
    TestFlight().RoyalState[2] = 2;
    TestFlight().LevelBonus = bonus;
    const int level = TestFlight().LevelNumber;
    hl::ClearDraws();
    const int64_t before = hl::PresentCount();
    // The level-complete display holds for 90 frames. Flying stays false on frames 1 to 89 and is
    // true only after the 90th, with one present per frame.
    for (int frame = 1; frame <= 90; ++frame) {
      RunFrame();
      if (frame < 90) {
        ASSERT_FALSE(game->Flying()) << frame;
      }
    }
    EXPECT_TRUE(game->Flying()) << "the next level after 90 frames";
    EXPECT_EQ(TestFlight().LevelNumber, level + 1);
    EXPECT_EQ(hl::PresentCount() - before, 90);
    std::vector<hl::DrawRecord> texts;
    // These are the 90th frame's draws. Only the two texts appear, because the display replaces
    // the scenery.
    for (const auto& d : LastFrame()) {
      if (d.kind == Kind::Text) texts.push_back(d);
      EXPECT_NE(d.kind, Kind::Image);  // the scenery is not drawn
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Level Complete!");
    ExpectCentred(texts[0], 640, 380);
    EXPECT_EQ(std::tie(texts[0].r, texts[0].g, texts[0].b), std::make_tuple(255, 255, 0));
    EXPECT_EQ(texts[1].text, "Bonus : " + std::to_string(bonus));
    ExpectCentred(texts[1], 640, 580);
    EXPECT_EQ(std::tie(texts[1].r, texts[1].g, texts[1].b), std::make_tuple(255, 100, 0));
    EXPECT_EQ(texts[1].alpha, 1);
  }
}

TEST_F(LevelEndTest, TheGameOverBannerIsDrawnOverTheLastPictureThenTheNameIsAsked) {
  Fonts[kFontBanner] = font;
  platform::DrawRect(0, 0, 10, 10);  // the last picture of play, still in the back buffer
  hl::ClearDraws();
  ScheduleNameConfirm();
  const int start = Millisecs();
  // An empty Flight is enough, since the banner and the name entry do not read the flight's
  // fields.
  std::unique_ptr<PlayScreen> ending = PlayScreen::Ending(kGameOver, Flight{});
  EXPECT_FALSE(ending->MayPause()) << "Escape at the banner or the name would pause";
  RunScreen(std::move(ending));
  const auto& draws = hl::Draws();
  ASSERT_GE(draws.size(), 77u);
  EXPECT_EQ(draws[0].kind, Kind::Present);  // shown as it is, without clearing
  // Draws 1 to 49 form a 7 x 7 white grid offset -3 to 3 around the centre (i 1 gives -3,-3; i 49
  // gives 3,3). Draws 50 to 74 form a 5 x 5 grid of (8,8,8) offset -2 to 2. Draw 75 is the yellow
  // text itself at the centre.
  for (int i = 1; i <= 75; ++i) {
    const hl::DrawRecord& d = draws[i];
    ASSERT_EQ(d.kind, Kind::Text) << i;
    EXPECT_EQ(d.text, "Game Over");
    EXPECT_EQ(d.scaleX, 1);
    EXPECT_EQ(d.alpha, 1);
    int dx = 0, dy = 0, rgb = 255255000;
    if (i <= 49) {
      dx = (i - 1) / 7 - 3, dy = (i - 1) % 7 - 3, rgb = 255255255;
    } else if (i <= 74) {
      dx = (i - 50) / 5 - 2, dy = (i - 50) % 5 - 2, rgb = 8008008;
    }
    ExpectCentred(d, 640 + dx, 480 + dy);
    // The colour is packed as r*1000000 + g*1000 + b to make one comparison, so (8,8,8) becomes
    // 8008008.
    EXPECT_EQ(d.r * 1000000 + d.g * 1000 + d.b, rgb) << i;
  }
  EXPECT_EQ(draws[76].kind, Kind::Present);
  // The name entry's frames come after a 1.5 s pause.
  const auto frames = std::count_if(draws.begin() + 77, draws.end(), [](const hl::DrawRecord& d) {
    return d.kind == Kind::Present;
  });
  // Each name-entry frame after the first is taken to cost at least 15 ms of clock on top of the
  // 1.5 s pause.
  EXPECT_GE(Millisecs() - start, 1500 + 15 * (frames - 1));
  const auto sounds = CuedSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "096.wav"), 1);
}

// endCode is passed to PlayScreen::Ending, and quit is the Quit value the saved record must then
// hold.
struct RecordCase {
  int endCode;
  int quit;
};

class RecordTest : public GameTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, TheRunIsRecordedWithEveryField) {
  StartTestGame();
  TestFlight().GameScore = 4321;
  GameContext.Difficulty = 2;
  GameContext.VariantLevel = 3;  // 0 in this game; distinct here to see each reach its field
  GameContext.VariantFlags = 5;
  for (int i = 1; i <= 30; ++i) GameContext.LevelResults[i] = 100 + i;
  PlayerName = "Ada";
  // A fixed date and time make the record's Timestamp and StampNow read the same moment.
  hl::SetDateTime("05 Mar 2010", "14:03:22");
  hl::SetRecordDraws(false);
  ScheduleNameConfirm();
  RunScreen(PlayScreen::Ending(GetParam().endCode, TestFlight()));
  ASSERT_EQ(LocalScores.size(), 1u);
  const Scores& r = LocalScores.front();
  EXPECT_EQ(r.Score, 4321);
  EXPECT_EQ(r.Timestamp, StampNow());
  EXPECT_EQ(r.Badges, 0);
  EXPECT_EQ(r.Name, "Ada");
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(r.Best[i], 100 + i) << i;
  // The distinct values 3, 2 and 5 show VariantLevel reaching Level, Difficulty reaching GameMode
  // and VariantFlags reaching GameFlags, with none swapped.
  EXPECT_EQ(r.Level, 3);
  EXPECT_EQ(r.GameMode, 2);
  EXPECT_EQ(r.GameFlags, 5);
  EXPECT_EQ(r.Quit, GetParam().quit);
}

// Each case gets a readable name for the test listing, chosen from whether it quits.
INSTANTIATE_TEST_SUITE_P(EndCodes, RecordTest,
                         ::testing::Values(RecordCase{kGameOver, 0}, RecordCase{kQuit, 1}),
                         [](const ::testing::TestParamInfo<RecordCase>& p) {
                           return std::string(p.param.quit ? "QuitFromThePauseMenu" : "GameOver");
                         });

TEST_F(LevelEndTest, AGameStartsWithClearedLevelResultsAndNoScore) {
  StartTestGame();  // a game before, left with a score, no lives, on level 6
  TestFlight().GameScore = 99;
  TestFlight().Lives = 0;
  TestFlight().LevelNumber = 5;
  for (int i = 1; i <= 30; ++i) GameContext.LevelResults[i] = 7;
  // A second StartTestGame must clear the lives, level, score and level results that the first
  // game left behind.
  PlayScreen* game = StartTestGame();
  EXPECT_EQ(game->World().Lives, 3);
  EXPECT_EQ(game->World().LevelNumber, 0);
  hl::SetRecordDraws(false);
  ScheduleNameConfirm();
  // Quitting from the pause menu runs the ending and name entry. Frames are run until no screen is
  // open, so the record gets saved.
  game->Resume(kPauseQuit);  // quit on the first level before completing it
  while (OpenScreenCount() > 0) RunFrame();
  ASSERT_EQ(LocalScores.size(), 1u);
  EXPECT_EQ(LocalScores.front().Score, 0);
  EXPECT_EQ(LocalScores.front().Quit, 1);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(LocalScores.front().Best[i], 0) << i;
}

}  // namespace
