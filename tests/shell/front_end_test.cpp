// front_end_test.cpp - the title screen frame by frame: layout and slide-in,
// tabs, the start and Escape latches, the difficulty choice, the settings
// hint, and the whole loop ending in the farewell screen.
#include <gtest/gtest.h>

#include <set>     // Required for: held keys of a step
#include <string>  // Required for: texts
#include <vector>  // Required for: tables of steps

#include "controls/bindings.h"
#include "engine/frame_end.h"
#include "scores/scores.h"
#include "engine/backdrop.h"
#include "shell/front_end.h"
#include "shell/runner.h"
#include "tests/support/frames.h"
#include "engine/state.h"
#include "tests/support/started_program.h"

namespace {
using namespace frontend_testing;
using crownlift::FrontEndDriver;
using crownlift::FrontEndState;
using platform::headless::DrawsOfLastFrame;

// With the default 800 x 600 window: panel width 415, in place at x 860.
constexpr int kPanelWidth = 415, kPanelInPlace = 860, kCx = 432, kCy = 480;

// A stand-in for PlayGame that records how it was called.
struct GameLog {
  int games = 0;
  float pointerX = 0, pointerY = 0;
  bool holdEscapeOnReturn = false;
};
GameLog gameLog;

// A game that notes how it was opened and closes in its first frame.
class FakeGame : public crownlift::Screen {
 public:
  crownlift::ScreenStep Step() override {
    ++gameLog.games;
    gameLog.pointerX = platform::PointerX();
    gameLog.pointerY = platform::PointerY();
    if (gameLog.holdEscapeOnReturn) Press(platform::kKeyEscape);
    return crownlift::ScreenStep::Held().Closing(0);
  }
};
std::unique_ptr<crownlift::Screen> NewFakeGame() { return std::make_unique<FakeGame>(); }

class FrontEndTest : public StartedProgram {
 protected:
  void SetUp() override {
    StartedProgram::SetUp();
    gameLog = GameLog{};
  }
  // Runs n frames and returns whether the last one took Escape.
  bool Frames(int n) {
    bool quit = false;
    for (int i = 0; i < n; ++i) quit = frontEnd.Frame();
    return quit;
  }
  FrontEndDriver frontEnd{NewFakeGame};
  FrontEndState& state = frontEnd.state();
};

TEST_F(FrontEndTest, PanelPromptLogoAndDifficultySlideIntoPlace) {
  struct Case {
    int frame;  // frames since the screen was entered
    int off;    // expected slide offset
  };
  const Case cases[] = {{1, 775}, {2, 750}, {16, 400}, {31, 25}, {32, 0}, {40, 0}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    Frames(c.frame - run);
    run = c.frame;
    EXPECT_EQ(state.SlideIn, std::min(c.frame, 32));
    const auto frame = DrawsOfLastFrame();
    const int px = kPanelInPlace + c.off;

    bool panel = false, band = false;
    for (const DrawRecord& d : frame) {
      if (d.kind != DrawRecord::Kind::Rect || d.x != px || d.y != 5 || d.w != kPanelWidth) continue;
      if (d.r == 0 && d.g == 0 && d.b == 0 && d.alpha == 0.5f && d.h == 950) panel = true;
      if (d.r == 255 && d.alpha == 0.3f && d.h == 35) band = true;
    }
    EXPECT_TRUE(panel);
    EXPECT_TRUE(band);

    const auto hiscore = Texts(frame, "1.Hiscore");
    const auto about = Texts(frame, "3.About");
    ASSERT_EQ(hiscore.size(), 1u);
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(CentreX(hiscore[0]), px + 83);
    EXPECT_EQ(CentreX(about[0]), px + 332);
    EXPECT_EQ(MiddleY(hiscore[0]), 23);

    const auto title = Texts(frame, "Hiscores");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(CentreX(title[0]), px + 207);
    EXPECT_EQ(title[0].y, 50);

    const auto prompt = Texts(frame, "Press Start (Z) To Begin");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(CentreX(prompt[0]), kCx);
    EXPECT_EQ(MiddleY(prompt[0]), kCy + c.off);

    // The logo's lower edge rests on the prompt's centre line (the test logo is 200 high).
    const auto logo = Find(frame, DrawRecord::Kind::Image, "logo.png");
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0].x, kCx);
    EXPECT_EQ(logo[0].y, kCy - 100 + c.off);

    const char* words[] = {"Easy", "Medium", "Hard"};
    for (int k = 0; k < 3; ++k) {
      const auto word = Texts(frame, words[k]);
      ASSERT_EQ(word.size(), 1u);
      EXPECT_EQ(word[0].x, kCx - 100);
      EXPECT_EQ(word[0].y, kCy + 200 + 50 * k - c.off);
      EXPECT_EQ(word[0].alpha, k == 0 ? 1.0f : 0.5f);
    }
  }
}

// The logo, the headings and the hiscore rows are opaque whatever came
// before them: the dimmed difficulty words of the previous frame (alpha 0.5
// unless Hard) and the graph's column lines (alpha 0.3).
TEST_F(FrontEndTest, LogoHeadingsAndRowsAreDrawnOpaque) {
  crownlift::LocalScores.clear();
  for (int i = 0; i < 6; ++i) {
    crownlift::Scores run;
    run.Name = "Runner " + std::to_string(i);
    run.Score = 1000 + 100 * i;
    run.GameMode = i % 3;
    crownlift::LocalScores.push_back(run);
  }
  for (int tab : {crownlift::kHiscoreTab, crownlift::kAboutTab}) {
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      SCOPED_TRACE("tab " + std::to_string(tab) + ", difficulty " + std::to_string(difficulty));
      crownlift::GameContext.Difficulty = difficulty;
      state = FrontEndState{};
      state.ActiveTab = tab;
      Frames(40);
      const std::vector<DrawRecord> frame = DrawsOfLastFrame();
      const std::vector<DrawRecord> logo = Find(frame, DrawRecord::Kind::Image, "logo.png");
      ASSERT_EQ(logo.size(), 1u);
      EXPECT_EQ(logo[0].alpha, 1.0f);
      const std::string heading = tab == crownlift::kHiscoreTab ? "Hiscores" : "About";
      ASSERT_EQ(Texts(frame, heading).size(), 1u);
      EXPECT_EQ(Texts(frame, heading)[0].alpha, 1.0f);
      if (tab != crownlift::kHiscoreTab) continue;
      // Two runs of each difficulty: both rows, after the graph's translucent lines.
      int rows = 0;
      for (const DrawRecord& d : frame) {
        if (d.kind != DrawRecord::Kind::Text) continue;
        if (d.text.rfind("Runner ", 0) == 0 || d.text.rfind("00000000", 0) == 0) {
          ++rows;
          EXPECT_EQ(d.alpha, 1.0f) << d.text;
        }
      }
      EXPECT_EQ(rows, 4);
    }
  }
}

TEST_F(FrontEndTest, TabsFollowKeysAndClicksOncePerPress) {
  Frames(32);
  struct Step {
    const char* what;
    std::set<int> keys;  // held during the step
    float x, y;          // pointer
    bool button;         // left button held
    int tab;             // expected afterwards
    bool click;          // expected: the tab click sounded
  };
  const float header = 20, hiscoreX = 900, middleX = 1067, aboutX = 1200;
  const std::vector<Step> steps = {
      {"3 selects About", {platform::KeyOfDigit(3)}, 0, 0, false, 2, true},
      {"holding 3 acts once", {platform::KeyOfDigit(3)}, 0, 0, false, 2, false},
      {"1 straight after 3 waits for a release", {platform::KeyOfDigit(1)}, 0, 0, false, 2, false},
      {"release", {}, 0, 0, false, 2, false},
      {"1 selects Hiscore", {platform::KeyOfDigit(1)}, 0, 0, false, 0, true},
      {"3 while 1 is held is ignored",
       {platform::KeyOfDigit(1), platform::KeyOfDigit(3)},
       0,
       0,
       false,
       0,
       false},
      {"release", {}, 0, 0, false, 0, false},
      {"F3 selects About", {platform::kKeyF3}, 0, 0, false, 2, true},
      {"release", {}, 0, 0, false, 2, false},
      {"2 selects nothing", {platform::KeyOfDigit(2)}, 0, 0, false, 2, false},
      {"release", {}, 0, 0, false, 2, false},
      {"F2 selects nothing", {platform::kKeyF2}, 0, 0, false, 2, false},
      {"release", {}, 0, 0, false, 2, false},
      {"F1 selects Hiscore", {platform::kKeyF1}, 0, 0, false, 0, true},
      {"release", {}, 0, 0, false, 0, false},
      {"a click on the header's middle selects nothing", {}, middleX, header, true, 0, false},
      {"release", {}, middleX, header, false, 0, false},
      {"a click on About's label", {}, aboutX, header, true, 2, true},
      {"dragging onto Hiscore is latched", {}, hiscoreX, header, true, 2, false},
      {"releasing over Hiscore", {}, hiscoreX, header, false, 2, false},
      {"a fresh click on Hiscore", {}, hiscoreX, header, true, 0, true},
      {"release", {}, hiscoreX, header, false, 0, false},
      {"a click below the click area", {}, aboutX, 56, true, 0, false},
      {"release", {}, aboutX, 56, false, 0, false},
      {"a click just inside it", {}, aboutX, 54, true, 2, true},
      {"release", {}, aboutX, 54, false, 2, false},
      {"choosing the active tab sounds again", {platform::kKeyF3}, aboutX, 54, false, 2, true},
  };
  std::set<int> held;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    HoldExactly(held, step.keys);
    const auto before = CueCounts();
    // The pointer is sampled at the end of a frame: move it, then act.
    PointerTo(step.x, step.y);
    Frames(1);
    Button(1, step.button);
    Frames(1);
    EXPECT_EQ(state.ActiveTab, step.tab);
    const auto rates = RatesPlayedSince(before);
    EXPECT_EQ(rates.size(), step.click ? 1u : 0u);
    if (step.click && !rates.empty()) {
      EXPECT_FLOAT_EQ(rates[0], 2.0f);
    }

    // Labels are drawn before the tabs are read, so they change one frame later.
    Frames(1);
    const auto frame = DrawsOfLastFrame();
    const auto hiscore = Texts(frame, "1.Hiscore"), about = Texts(frame, "3.About");
    ASSERT_EQ(hiscore.size(), 1u);
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(hiscore[0].r, step.tab == 0 ? 255 : 0);
    EXPECT_EQ(about[0].r, step.tab == 2 ? 255 : 0);
  }
}

TEST_F(FrontEndTest, AboutPageListsItsLinesAndTurnsTheBackdrop) {
  Frames(32);
  Press(platform::KeyOfDigit(3));
  Frames(1);
  const auto frame = DrawsOfLastFrame();
  EXPECT_EQ(Texts(frame, "Hiscores").size(), 0u);
  const auto title = Texts(frame, "About");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].y, 50);
  ASSERT_EQ(crownlift::TheGame().AboutLineCount, 34);
  for (int i = 0; i < 34; ++i) {
    const std::string line = crownlift::TheGame().AboutLines[i];
    bool found = false;
    for (const DrawRecord& d : Texts(frame, line)) {
      if (d.y == 115 + 20 * i && CentreX(d) == kPanelInPlace + 207) found = true;
    }
    EXPECT_TRUE(found) << "line " << i << ": " << line;
  }
  EXPECT_EQ(crownlift::BackdropTarget.r, 0.0f);
  EXPECT_EQ(crownlift::BackdropTarget.g, 0.2f);
  // The score table is hidden: its black background is not drawn.
  for (const DrawRecord& d : frame) {
    EXPECT_FALSE(d.kind == DrawRecord::Kind::Rect && d.alpha == 0.6f && d.h == 575);
  }

  Release(platform::KeyOfDigit(3));
  Frames(2);  // a press reads held until the poll after it: one frame more
  Press(platform::KeyOfDigit(1));
  Frames(1);
  EXPECT_EQ(crownlift::BackdropTarget.r, 0.2f);
  EXPECT_EQ(crownlift::BackdropTarget.g, 0.0f);
  EXPECT_EQ(Texts(DrawsOfLastFrame(), "About").size(), 0u);
}

// Each step holds exactly the listed keys during one frame.
struct StartStep {
  const char* what;
  std::set<int> keys;
  int games;       // games started so far, after the frame
  int difficulty;  // after the frame
};

void RunStartSteps(FrontEndDriver& frontEnd, const std::vector<StartStep>& steps) {
  std::set<int> held;
  for (const StartStep& step : steps) {
    SCOPED_TRACE(step.what);
    HoldExactly(held, step.keys);
    frontEnd.Frame();
    EXPECT_EQ(gameLog.games, step.games);
    EXPECT_EQ(crownlift::GameContext.Difficulty, step.difficulty);
  }
}

TEST_F(FrontEndTest, FireStartsAGameOneFrameLaterAndUpDownNever) {
  Frames(32);
  RunStartSteps(frontEnd,
                {
                    {"Z is first seen", {platform::KeyOfLetter('Z')}, 0, 0},
                    {"the next frame starts the game", {platform::KeyOfLetter('Z')}, 1, 0},
                    {"holding Z does not repeat", {platform::KeyOfLetter('Z')}, 1, 0},
                    {"still held", {platform::KeyOfLetter('Z')}, 1, 0},
                    {"released", {}, 1, 0},
                    {"Return is a start input too", {platform::kKeyReturn}, 1, 0},
                    {"and starts the next frame", {platform::kKeyReturn}, 2, 0},
                    {"released", {}, 2, 0},
                    {"Up from Easy gives Hard", {platform::kKeyUp}, 2, 2},
                    {"held Up changes it once", {platform::kKeyUp}, 2, 2},
                    {"and never starts a game", {platform::kKeyUp}, 2, 2},
                    {"released", {}, 2, 2},
                    {"Down from Hard gives Easy", {platform::kKeyDown}, 2, 0},
                    {"held Down", {platform::kKeyDown}, 2, 0},
                    {"released", {}, 2, 0},
                    {"Down from Easy gives Medium", {platform::kKeyDown}, 2, 1},
                    {"Z while Down is held does not start",
                     {platform::kKeyDown, platform::KeyOfLetter('Z')},
                     2,
                     1},
                    {"nor later", {platform::KeyOfLetter('Z')}, 2, 1},
                    {"released", {}, 2, 1},
                });
}

// Taps that start and end between two frames (a quick press on a slow
// frame): the next frame sees each once, and the latches let each act once.
TEST_F(FrontEndTest, TapsBetweenTwoFramesActOnce) {
  Frames(32);
  auto tap = [](int key) {
    const int64_t next = platform::headless::PresentCount() + 1;  // during the next poll
    platform::headless::AtFrame(next, platform::headless::KeyPress(key));
    platform::headless::AtFrame(next, platform::headless::KeyRelease(key));
  };
  tap(platform::KeyOfDigit(3));
  Frames(1);  // the poll that takes the tap
  Frames(1);
  EXPECT_EQ(state.ActiveTab, 2);
  tap(platform::KeyOfDigit(1));
  Frames(3);
  EXPECT_EQ(state.ActiveTab, 0);
  tap(platform::kKeyDown);
  Frames(3);
  EXPECT_EQ(crownlift::GameContext.Difficulty, 1) << "one step per tap";
  tap(platform::KeyOfLetter('Z'));
  Frames(4);
  EXPECT_EQ(gameLog.games, 1);
  Frames(3);
  tap(platform::kKeyEscape);
  const bool first = Frames(1), second = Frames(1), third = Frames(1);
  EXPECT_EQ(first + second + third, 1) << first << second << third;
}

// A tap of Up that spans one frame: pressed before it, let go after it. A
// frame-skipping system once polled only on the frames it showed, so a tap
// acted on in a frame it dropped was seen again at the next poll and moved
// the difficulty twice. Every frame polls now, shown or not.
TEST_F(FrontEndTest, ATapSpanningOneFrameMovesTheDifficultyOnceInBothModes) {
  struct Case {
    int slowSystem;
    int parity;  // of the frame the tap spans: 1 is a frame slow-system mode drops
  } cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  Frames(32);
  for (const Case& c : cases) {
    SCOPED_TRACE("slow system " + std::to_string(c.slowSystem) + ", parity " +
                 std::to_string(c.parity));
    crownlift::Settings[crownlift::SlowSystem] = c.slowSystem;
    crownlift::GameContext.Difficulty = 0;
    if (crownlift::FrameParity != c.parity) Frames(1);
    platform::headless::ApplyNow(platform::headless::KeyPress(platform::kKeyUp));
    Frames(1);
    platform::headless::ApplyNow(platform::headless::KeyRelease(platform::kKeyUp));
    Frames(6);
    EXPECT_EQ(crownlift::GameContext.Difficulty, 2) << "Up from Easy, once, gives Hard";
  }
  crownlift::Settings[crownlift::SlowSystem] = 0;
}

TEST_F(FrontEndTest, StartingAGameSetsItUpAndTheScreenSlidesInAgain) {
  Frames(40);
  crownlift::GraphScroll = 64;
  crownlift::Selection = 3;
  Press(platform::KeyOfLetter('Z'));
  Frames(1);
  const auto before = CueCounts();
  Frames(1);
  ASSERT_EQ(gameLog.games, 1);
  EXPECT_EQ(gameLog.pointerX, 1280);
  EXPECT_EQ(gameLog.pointerY, 960);
  const auto rates = RatesPlayedSince(before);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_FLOAT_EQ(rates[0], 1.5f);
  EXPECT_EQ(crownlift::GraphScroll, 0);
  EXPECT_EQ(crownlift::Selection, 0);
  EXPECT_EQ(state.SlideIn, 0);
  Frames(1);
  EXPECT_EQ(state.SlideIn, 1);
  const auto prompt = Texts(DrawsOfLastFrame(), "Press Start (Z) To Begin");
  ASSERT_EQ(prompt.size(), 1u);
  EXPECT_EQ(MiddleY(prompt[0]), kCy + 775);
}

TEST_F(FrontEndTest, AnOpenOverlayHoldsTheStartUntilItHasSlidAway) {
  Frames(32);
  Press(platform::KeyOfLetter('Z'));
  for (int offset : {0, -100, -250}) {
    crownlift::OverlayOffset = offset;
    Frames(1);
    EXPECT_EQ(gameLog.games, 0) << "overlay at " << offset;
  }
  crownlift::OverlayOffset = -251;
  Frames(1);
  EXPECT_EQ(gameLog.games, 1);
}

TEST_F(FrontEndTest, TabsAndDifficultyClicksStillWorkUnderTheOverlay) {
  Frames(32);
  crownlift::OverlayOffset = 0;
  crownlift::SettingsOpen = 1;
  Press(platform::KeyOfDigit(3));
  Frames(1);
  EXPECT_EQ(state.ActiveTab, 2);
  Release(platform::KeyOfDigit(3));
  PointerTo(kCx - 100 + 20, kCy + 250 + 20);  // inside "Medium"
  Frames(2);  // the tab key reads held until the poll after its press
  Button(1, true);
  Frames(1);
  EXPECT_EQ(crownlift::GameContext.Difficulty, 1);
  PointerTo(kCx - 100 + 20, kCy + 300 + 20);  // dragged onto "Hard": latched
  Frames(2);
  EXPECT_EQ(crownlift::GameContext.Difficulty, 1);
  Button(1, false);
  Frames(1);
  Button(1, true);
  Frames(1);
  EXPECT_EQ(crownlift::GameContext.Difficulty, 2);
}

TEST_F(FrontEndTest, EscapeQuitsAtOnceButNotWhileHeldFromAGame) {
  Press(platform::kKeyEscape);
  EXPECT_TRUE(Frames(1)) << "Escape held in the first frame quits";
  Release(platform::kKeyEscape);

  FrontEndState fresh;
  state = fresh;
  Frames(32);
  gameLog.holdEscapeOnReturn = true;  // the player leaves the game with Escape still down
  Press(platform::KeyOfLetter('Z'));
  Frames(1);
  EXPECT_FALSE(Frames(1));
  ASSERT_EQ(gameLog.games, 1);
  Release(platform::KeyOfLetter('Z'));
  EXPECT_FALSE(Frames(5)) << "Escape still held from the game";
  Release(platform::kKeyEscape);
  EXPECT_FALSE(Frames(1));
  Press(platform::kKeyEscape);
  EXPECT_TRUE(Frames(1));
}

TEST_F(FrontEndTest, SettingsHintBlinksOnlyAtTheDefaultWidth) {
  struct Case {
    int width;
    int phase;  // Millisecs modulo 800 when the frame is drawn
    bool yellow;
  };
  const Case cases[] = {{800, 0, true},    {800, 399, true},   {800, 400, false},
                        {800, 799, false}, {1024, 100, false}, {1024, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width) + " at " + std::to_string(c.phase));
    crownlift::Settings[crownlift::Width] = c.width;
    const int now = crownlift::Millisecs();
    platform::headless::AdvanceClock(((c.phase - now % 800) + 800) % 800);
    Frames(1);
    const auto frame = DrawsOfLastFrame();
    const auto hint = Texts(frame, "Hit [Tab] for settings");
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].x, 4);
    EXPECT_EQ(hint[0].y, 4);
    EXPECT_EQ(hint[0].b, c.yellow ? 0 : 255);
    EXPECT_EQ(hint[0].r, 255);
    EXPECT_EQ(hint[0].g, 255);
    const char* lines[] = {"Redefine Controls", "Audio Options", "and Hi-Def gaming!"};
    for (int i = 0; i < 3; ++i) {
      const auto line = Texts(frame, lines[i]);
      ASSERT_EQ(line.size(), 1u);
      EXPECT_EQ(line[0].y, 35 + 20 * i);
      EXPECT_EQ(line[0].r, 180);
      EXPECT_EQ(line[0].b, 180);
    }
  }
}

TEST_F(FrontEndTest, PromptNamesPlayerOnesFireBinding) {
  Frames(1);
  EXPECT_EQ(Texts(DrawsOfLastFrame(), "Press Start (Z) To Begin").size(), 1u);
  crownlift::Bindings[crownlift::Action1] = platform::KeyOfLetter('X');
  Frames(1);
  EXPECT_EQ(Texts(DrawsOfLastFrame(), "Press Start (X) To Begin").size(), 1u);
}

TEST_F(FrontEndTest, LoopEndsThroughTheFarewellScreenOnEscape) {
  // Escape comes with the 40th frame and stays down: the farewell screen's
  // release wait gives up on it, and the held key then ends the program.
  const int64_t first = platform::headless::PresentCount();
  platform::headless::AtFrame(first + 40, platform::headless::KeyPress(platform::kKeyEscape));
  // The front end alone on the runner, as the program has it after
  // start-up: its closing leaves no screen, and the runner shuts down.
  crownlift::OpenScreen(std::make_unique<crownlift::FrontEndScreen>(NewFakeGame));
  while (crownlift::RunFrame()) {
  }
  EXPECT_EQ(crownlift::ExitStatus(), 0);
  // Forty frames of the title screen, then the one farewell frame.
  EXPECT_EQ(platform::headless::PresentCount() - first, 41);
  EXPECT_EQ(Texts(DrawsOfLastFrame(), "Thanks for Playing").size(), 1u);
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/Setup.ini")));
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/nuscores.dat")));
  EXPECT_FALSE(platform::headless::Display().open);
}

}  // namespace
