// pause_test.cpp - the pause menu, screenshots and how the frame services
// start them.
//
// The menu is a screen that RunScreen steps; each of its frames presents
// once, so input scripted for presented frame base + k reaches the menu in
// its frame k + 1.
#include <gtest/gtest.h>

#include <filesystem>  // Required for: planting things at the screenshot's names
#include <fstream>     // Required for: a file outside the program's folders
#include <map>         // Required for: draws by frame
#include <sys/stat.h>  // Required for: mkfifo
#include <string>
#include <vector>

#include "tests/support/frames.h"
#include "engine/pause.h"
#include "engine/screenshot.h"
#include "engine/save_report.h"
#include "tests/support/engine_fixture.h"

namespace {
using namespace crownlift;
using namespace services_test;

class PauseMenuTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    WindowTitle = ComposeWindowTitle();
    base_ = hl::PresentCount();
    start_ = Millisecs();
  }
  // Input applied after the menu's k-th frame.
  void At(int k, const Event& event) { hl::AtFrame(base_ + k, event); }
  // Esc pressed after frame k, and let go later by the clock, while the menu
  // waits for it on the way out.
  void EscapeAfter(int k) {
    At(k, hl::KeyPress(platform::kKeyEscape));
    hl::AtTime(start_ + 5000, hl::KeyRelease(platform::kKeyEscape));
  }
  int Frames() const { return static_cast<int>(hl::PresentCount() - base_); }

  // The highlighted item of each menu frame: "Continue", "Quit" or "".
  std::vector<std::string> Highlights() {
    std::map<int64_t, std::string> byFrame;
    for (const auto& d : hl::Draws()) {
      if (d.kind != Kind::Text || (d.text != "Continue" && d.text != "Quit")) continue;
      byFrame.try_emplace(d.presented, "");
      if (d.b == 0) byFrame[d.presented] = d.text;  // yellow
    }
    std::vector<std::string> result;
    for (const auto& entry : byFrame) result.push_back(entry.second);
    return result;
  }

  int64_t base_ = 0;
  int start_ = 0;
};

TEST_F(PauseMenuTest, SelectionWrapsBothWaysAndMovesOncePerPress) {
  At(1, hl::KeyPress(platform::kKeyUp));    // frame 2: Continue -> wraps to Quit
  At(3, hl::KeyRelease(platform::kKeyUp));  // frame 3 still held: no move
  At(4, hl::KeyPress(platform::kKeyDown));  // frame 5: past Quit -> wraps to Continue
  At(6, hl::KeyRelease(platform::kKeyDown));
  At(7, hl::KeyPress(platform::kKeySpace));  // frame 8: choose
  EXPECT_EQ(PauseMenu(), 1);
  EXPECT_EQ(Frames(), 8);
  const std::vector<std::string> expected = {"Continue", "Quit",     "Quit",    "Quit",
                                             "",  // the frame in which the selection wraps
                                             "Continue", "Continue", "Continue"};
  EXPECT_EQ(Highlights(), expected);
}

TEST_F(PauseMenuTest, FireOnQuitQuitsAndTheHighlightIsIndented) {
  At(1, hl::KeyPress(platform::kKeyDown));
  At(2, hl::KeyRelease(platform::kKeyDown));
  At(3, hl::KeyPress(platform::kKeySpace));
  EXPECT_EQ(PauseMenu(), 99);
  const auto last = hl::DrawsOfLastFrame();
  const auto quit = Find(last, Kind::Text, "Quit");
  const auto cont = Find(last, Kind::Text, "Continue");
  ASSERT_EQ(quit.size(), 1u);
  ASSERT_EQ(cont.size(), 1u);
  // 0.1 of the width, plus 10, plus 20 for the highlighted item.
  EXPECT_EQ(quit[0].x, 128 + 20 + 10);
  EXPECT_EQ(quit[0].y, 360 + 120);
  EXPECT_EQ(cont[0].x, 128 + 10);
  EXPECT_EQ(cont[0].y, 360 + 60);
  EXPECT_EQ(cont[0].r, 255);
  EXPECT_EQ(cont[0].b, 255);  // white
}

TEST_F(PauseMenuTest, InputsHeldAsItOpensChooseNothingUntilLetGo) {
  // Esc that opened the menu is waited out first; Space and a player's Up
  // binding are still down when the first frame runs.
  Press(platform::kKeyEscape);
  hl::AtTime(start_ + 40, hl::KeyRelease(platform::kKeyEscape));
  Press(platform::kKeySpace);
  Press(platform::kKeyUp);
  At(5, hl::KeyRelease(platform::kKeySpace));
  At(5, hl::KeyRelease(platform::kKeyUp));
  At(7, hl::KeyPress(platform::kKeySpace));
  EXPECT_EQ(PauseMenu(), 1);  // Up never moved the highlight
  EXPECT_EQ(Frames(), 8);
  EXPECT_GE(Millisecs() - start_, 40);
}

TEST_F(PauseMenuTest, PlayerBindingsDriveTheMenu) {
  // Player 3's Down on W and Action2 on a joystick button-less key: Return.
  Bindings[40 + Down] = platform::KeyOfLetter('W');
  Bindings[40 + Action2] = 13;
  At(1, hl::KeyPress(platform::KeyOfLetter('W')));
  At(2, hl::KeyRelease(platform::KeyOfLetter('W')));
  At(3, hl::KeyPress(13));
  EXPECT_EQ(PauseMenu(), 99);
}

struct EscapeCase {
  const char* name;
  int downPresses;  // before Esc
  int result;
};

class PauseEscape : public PauseMenuTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(PauseEscape, EscapeContinuesUnlessQuitIsHighlighted) {
  const EscapeCase& c = GetParam();
  int k = 1;
  for (int i = 0; i < c.downPresses; ++i, k += 2) {
    At(k, hl::KeyPress(platform::kKeyDown));
    At(k + 1, hl::KeyRelease(platform::kKeyDown));
  }
  EscapeAfter(k + 1);
  EXPECT_EQ(PauseMenu(), c.result);
  EXPECT_EQ(Frames(), k + 1);
  EXPECT_FALSE(platform::KeyDown(platform::kKeyEscape));  // returned only once Esc was let go
}

INSTANTIATE_TEST_SUITE_P(Escape, PauseEscape,
                         ::testing::Values(EscapeCase{"on_continue", 0, 1},
                                           EscapeCase{"on_quit", 1, 99},
                                           EscapeCase{"wrapped_back_to_continue", 2, 1}),
                         [](const ::testing::TestParamInfo<EscapeCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(PauseMenuTest, TheTitleSwirlKeepsItsPlacesAndColoursEveryFrame) {
  At(3, hl::KeyPress(platform::kKeySpace));
  PauseMenu();
  std::map<int64_t, std::vector<hl::DrawRecord>> titles;
  for (const auto& d : hl::Draws()) {
    if (d.kind == Kind::Text && d.text == WindowTitle) titles[d.presented].push_back(d);
  }
  ASSERT_EQ(titles.size(), 4u);
  const auto& first = titles.begin()->second;
  const auto& last = titles.rbegin()->second;
  ASSERT_EQ(first.size(), 180u);
  ASSERT_EQ(last.size(), 180u);
  bool coloursVary = false;
  for (size_t i = 0; i < 180; ++i) {
    EXPECT_EQ(first[i].x, last[i].x) << "copy " << i;
    EXPECT_EQ(first[i].y, last[i].y) << "copy " << i;
    EXPECT_EQ(first[i].r, last[i].r) << "copy " << i;
    EXPECT_EQ(first[i].g, last[i].g) << "copy " << i;
    EXPECT_EQ(first[i].b, last[i].b) << "copy " << i;
    EXPECT_EQ(first[i].r % 50, 0);
    EXPECT_FLOAT_EQ(first[i].alpha, 0.4f);
    coloursVary = coloursVary || first[i].r != first[0].r || first[i].g != first[0].g;
    // Each copy turns 2 degrees further; the whole swirl turns 0.1 per frame.
    EXPECT_NEAR(first[i].rotation, 0.1f + 2.0f * (i + 1), 0.01f);
    EXPECT_NEAR(last[i].rotation, 0.4f + 2.0f * (i + 1), 0.01f);
  }
  EXPECT_TRUE(coloursVary);
  EXPECT_NE(first[0].scaleX, last[0].scaleX);  // only the wobble moves
}

TEST_F(PauseMenuTest, TheFrozenPictureAndThePanelAreDrawnEachFrame) {
  At(1, hl::KeyPress(platform::kKeySpace));
  PauseMenu();
  int pictures = 0, panels = 0;
  for (const auto& d : hl::DrawsOfLastFrame()) {
    if (d.kind == Kind::Image && d.image != Icons && d.x == 640 && d.y == 480) {
      ++pictures;
      EXPECT_EQ(d.w, 800);  // the screen's size, not the logical one
      EXPECT_EQ(d.h, 600);
    }
    if (d.kind == Kind::Rect && d.x == 128 && d.y == 360 && d.w == 213 && d.h == 240) {
      ++panels;
      EXPECT_FLOAT_EQ(d.alpha, 0.5f);
    }
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(panels, 1);
}

TEST_F(PauseMenuTest, TheGeneratorIsSeededFromTheClockAfterwards) {
  At(1, hl::KeyPress(platform::kKeySpace));
  const int opened = Millisecs();
  PauseMenu();
  // Seeded as it closes, then its last frame is paced out: the seed is a
  // time between the opening and now, and not the swirl's.
  std::vector<int> after;
  for (int i = 0; i < 8; ++i) after.push_back(platform::RandomInt(0, 1000000));
  int matches = 0, seed = -1;
  for (int t = opened; t <= Millisecs(); ++t) {
    platform::SeedRandom(t);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(platform::RandomInt(0, 1000000));
    if (expected == after) ++matches, seed = t;
  }
  EXPECT_EQ(matches, 1);
  EXPECT_GT(seed, opened) << "seeded on the way out, after the menu's frames";
}

// ---- The frame services start the menu ------------------------------------------

TEST_F(PauseMenuTest, EscapeDuringAGameOpensTheMenuAndTheFrameServicesHandOnItsResult) {
  Press(platform::kKeyEscape);
  hl::AtTime(start_ + 30, hl::KeyRelease(platform::kKeyEscape));
  At(2, hl::KeyPress(platform::kKeyDown));
  At(3, hl::KeyRelease(platform::kKeyDown));
  At(4, hl::KeyPress(platform::kKeySpace));
  EXPECT_EQ(EndTestFrame(kPointerHidden, true), 99);
  EXPECT_EQ(Frames(), 5 + 1);  // the menu's frames, then the game's own
  EXPECT_EQ(EndTestFrame(kPointerHidden, true), 0);
}

TEST_F(PauseMenuTest, EscapeOverAScreenThatMayNotPauseDoesNothing) {
  for (int i = 0; i < 2; ++i) {
    Press(platform::kKeyEscape);
    EXPECT_EQ(EndTestFrame(kPointerHidden, false), 0);
    Release(platform::kKeyEscape);
  }
  EXPECT_EQ(Frames(), 2);
}

// One tap of Down, however it falls among the menu's frames and in either
// mode, moves the highlight from Continue to Quit once: Escape then quits.
// (A frame-skipping system once polled only on the frames it showed, and a
// tap seen on a dropped frame moved the choice twice, back to Continue.)
TEST_F(PauseMenuTest, OneTapMovesTheChoiceOnceInBothModes) {
  for (int slow : {0, 1}) {
    for (int startMs : {3, 9, 17, 24}) {
      for (int lengthMs : {1, 8, 16, 30}) {
        SCOPED_TRACE("slow system " + std::to_string(slow) + ", Down at " +
                     std::to_string(startMs) + " ms for " + std::to_string(lengthMs) + " ms");
        Settings[SlowSystem] = slow;
        start_ = Millisecs();
        hl::AtTime(start_ + 40 + startMs, hl::KeyPress(platform::kKeyDown));
        hl::AtTime(start_ + 40 + startMs + lengthMs, hl::KeyRelease(platform::kKeyDown));
        hl::AtTime(start_ + 300, hl::KeyPress(platform::kKeyEscape));
        hl::AtTime(start_ + 400, hl::KeyRelease(platform::kKeyEscape));
        EXPECT_EQ(PauseMenu(), kPauseQuit);
      }
    }
  }
  Settings[SlowSystem] = 0;
}

TEST_F(PauseMenuTest, ASlowSystemLooksAtEscapeOnlyOnPresentedFrames) {
  Settings[SlowSystem] = 1;
  FrameParity = 1;
  Press(platform::kKeyEscape);
  hl::AtTime(start_ + 200, hl::KeyRelease(platform::kKeyEscape));
  hl::AtTime(start_ + 300, hl::KeyPress(platform::kKeySpace));
  EXPECT_EQ(EndTestFrame(kPointerHidden, true), 0);  // a dropped frame: Esc waits
  EXPECT_EQ(Frames(), 0);
  EXPECT_EQ(EndTestFrame(kPointerHidden, true), 1);  // the next one opens the menu; Space continues
  EXPECT_GE(Millisecs() - start_, 300);
}

// On a slow system a tap of Esc that only a dropped frame saw held (the
// frame skips the look) still opens the menu on the next presented frame,
// through its hit count, and only once.
TEST_F(PauseMenuTest, ASlowSystemOpensTheMenuForATapOnlyADroppedFrameSaw) {
  Settings[SlowSystem] = 1;
  FrameParity = 1;
  hl::ApplyNow(hl::KeyPress(platform::kKeyEscape));
  hl::ApplyNow(hl::KeyRelease(platform::kKeyEscape));
  platform::PollInput();  // the poll before the dropped frame
  hl::AtTime(start_ + 300, hl::KeyPress(platform::kKeySpace));
  hl::AtTime(start_ + 350, hl::KeyRelease(platform::kKeySpace));
  EXPECT_EQ(EndTestFrame(kPointerHidden, true), 0);  // dropped: Esc is not looked at
  EXPECT_EQ(EndTestFrame(kPointerHidden, true), kPauseContinue)
      << "the next presented frame opens the menu";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(EndTestFrame(kPointerHidden, true), 0) << "once";
}

// ---- Screenshots -----------------------------------------------------------------

struct SanitiseCase {
  const char* text;
  const char* expected;
};

TEST(SanitiseFileNameTest, RemovesEveryReservedCharacter) {
  const SanitiseCase cases[] = {
      {"", ""},
      {"plain name (1)", "plain name (1)"},
      {"#'.,`\\/:|*?\"", ""},
      {"a#b'c,d`e.f\\g/h:i|j*k?l\"m", "abcdefghijklm"},
      {"14:03:22", "140322"},
      {"../../etc/passwd", "etcpasswd"},
      {"Reelpack -  Crownlift (Screenshot_05 Mar 2010_14:03:22)",
       "Reelpack -  Crownlift (Screenshot_05 Mar 2010_140322)"},
      {"<>-_ []!", "<>-_ []!"},
  };
  for (const SanitiseCase& c : cases) EXPECT_EQ(SanitiseFileName(c.text), c.expected) << c.text;
}

class ScreenshotTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    OpenLog(folder.Path("Files/Debug.txt"));
    hl::SetDateTime("05 Mar 2010", "14:03:22");
  }
  std::vector<std::string> LogLines() {
    CloseLog();
    return testing_support::SplitCrLfLines(
        testing_support::ReadFile(folder.Path("Files/Debug.txt")));
  }
  const std::string kStem = "Reelpack -  Crownlift (Screenshot_05 Mar 2010_140322)";
  const std::string kName = kStem + ".png";
};

TEST_F(ScreenshotTest, SavesAPngOfTheScreenInFilesAndReturnsToTheGameFolder) {
  SaveScreenshot();
  platform::Pixmap saved;
  ASSERT_TRUE(platform::LoadPng(folder.Path("Files/") + kName, saved));
  EXPECT_EQ(saved.width, 800);
  EXPECT_EQ(saved.height, 600);
  EXPECT_EQ(platform::CurrentFolder(), folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
  ASSERT_EQ(MessageLog.size(), 1u);
  EXPECT_EQ(MessageLog.front().txt, "Saved Screenshot");
  EXPECT_EQ(MessageLog.front().c, 1);
  const std::vector<std::string> expected = {"",
                                             "\tScreenshot",
                                             "\tGrabbing Screenshot",
                                             "\tSaving Screenshot : " + kName,
                                             "\tSaved Screenshot 1",
                                             ""};
  EXPECT_EQ(LogLines(), expected);

  // The notice is presented while the file is written.
  const auto notice = Find(hl::DrawsOfLastFrame(), Kind::Text, "Saving Screenshot");
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_NEAR(notice[0].x + platform::TextWidth("Saving Screenshot") / 2, 640, 1);
  EXPECT_EQ(Find(hl::DrawsOfLastFrame(), Kind::Text, "Sometimes, this takes a while!").size(), 1u);
}

// A link, a second hard link and a FIFO planted at the next names: each name
// is passed over without following, opening or emptying what is there, and
// the shot takes the first free name.
TEST_F(ScreenshotTest, PlantedNamesArePassedOverAndNothingOutsideIsWritten) {
  namespace fs = std::filesystem;
  const std::string files = folder.Path("Files/");
  fs::create_directories(folder.Path("outside"));
  const std::string secret = folder.Path("outside/secret");
  std::ofstream(secret) << "private bytes";
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(secret, files + kName);
  fs::create_hard_link(secret, files + kStem + " 2.png");
  ASSERT_EQ(mkfifo((files + kStem + " 3.png").c_str(), 0644), 0);

  SaveScreenshot();  // returns: a FIFO without a reader is never opened

  EXPECT_EQ(testing_support::ReadFile(secret), "private bytes");
  EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::symlink_status(files + kName).type(), fs::file_type::symlink);
  EXPECT_EQ(fs::hard_link_count(secret), 2u);
  EXPECT_EQ(fs::symlink_status(files + kStem + " 3.png").type(), fs::file_type::fifo);
  platform::Pixmap saved;
  ASSERT_TRUE(platform::LoadPng(files + kStem + " 4.png", saved));
  EXPECT_EQ(saved.width, 800);
  ASSERT_EQ(MessageLog.size(), 1u);
  EXPECT_EQ(MessageLog.front().txt, "Saved Screenshot");
  const std::vector<std::string> lines = LogLines();
  const std::vector<std::string> expected = {
      "\tSaving Screenshot : " + kName, "\tSaving Screenshot : " + kStem + " 2.png",
      "\tSaving Screenshot : " + kStem + " 3.png", "\tSaving Screenshot : " + kStem + " 4.png",
      "\tSaved Screenshot 1"};
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 8), expected);
}

TEST_F(ScreenshotTest, TwoShotsInOneSecondLeaveTwoFiles) {
  SaveScreenshot();
  SaveScreenshot();
  platform::Pixmap saved;
  EXPECT_TRUE(platform::LoadPng(folder.Path("Files/") + kName, saved));
  EXPECT_TRUE(platform::LoadPng(folder.Path("Files/") + kStem + " 2.png", saved));
  EXPECT_EQ(MessageLog.size(), 2u);
}

// No free name (or any other failure): said like a failed save, in the
// message log, the log and on standard error; the game goes on, and a lost
// shot is not a reason to end with a failure status.
TEST_F(ScreenshotTest, AShotThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  std::filesystem::create_directory(folder.Path("Files/") + kName);
  for (int n = 2; n <= 100; ++n) {
    std::filesystem::create_directory(folder.Path("Files/") + kStem + " " + std::to_string(n) +
                                      ".png");
  }
  SaveScreenshot();
  EXPECT_EQ(platform::CurrentFolder(), folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
  ASSERT_EQ(MessageLog.size(), 1u);
  EXPECT_EQ(MessageLog.front().txt, "Screenshot not saved: name taken (Files)");
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 106u);
  EXPECT_EQ(lines[102], "\tSaving Screenshot : " + kStem + " 100.png");
  EXPECT_EQ(lines[103], "\tSaved Screenshot 0");
  EXPECT_EQ(lines[105], "Screenshot not saved: name taken (Files)");
  EXPECT_TRUE(UnsavedNotes().empty());
  EndTestFrame(kPointerHidden);  // and the next frame runs as usual
}

TEST_F(ScreenshotTest, TheFrameServicesTakeOneOnF11AndASlowSystemOnItsNextPresentedFrame) {
  Settings[SlowSystem] = 1;
  FrameParity = 1;
  Press(platform::kKeyF11);
  EndTestFrame(kPointerHidden);
  EXPECT_FALSE(platform::PathExists(folder.Path("Files/") + kName));
  EndTestFrame(kPointerHidden);
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/") + kName));
  EXPECT_EQ(MessageLog.size(), 1u);
  EndTestFrame(kPointerHidden);
  EXPECT_EQ(MessageLog.size(), 1u);  // one press, one screenshot
}

}  // namespace
