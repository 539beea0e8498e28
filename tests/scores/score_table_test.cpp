// score_table_test.cpp - the top 25, pruning, the graph, selection and
// scrolling, the details box, and the date and time of a stamp.
#include <gtest/gtest.h>

#include <algorithm>   // Required for: std::find
#include <cstdint>     // Required for: 64-bit scores
#include <filesystem>  // Required for: the replays on disk
#include <fstream>     // Required for: planting files
#include <limits>      // Required for: extreme scores
#include <list>        // Required for: score lists
#include <set>         // Required for: the keys held in a step
#include <string>      // Required for: names
#include <vector>      // Required for: tables

#include "engine/frame_end.h"
#include "scores/replays.h"
#include "scores/score_table.h"
#include "scores/scores.h"
#include "tests/support/started_program.h"

namespace {
using namespace frontend_testing;
using crownlift::DrawScoreTable;
using crownlift::KeepScoreTable;
using crownlift::Scores;
using crownlift::TablePlace;

constexpr int kPx = 860, kPw = 415;  // the panel in place, 800 x 600 window
constexpr int kVw = 1280, kVh = 960;
constexpr int kListTop = kVh - 589;     // row 1 of the list
constexpr int kFirstColumn = kVw - 24;  // the newest run's graph column, unscrolled

int64_t Stamp(int year, int month, int day, int hours, int minutes, int seconds) {
  return ((((int64_t{year} * 12 + month) * 31 + day) * 24 + hours) * 60 + minutes) * 60 + seconds;
}

// A list newest first: entry i gets the i-th score and an older stamp than entry i - 1.
std::list<Scores> ListOf(const std::vector<int64_t>& scores, int gameMode = 0) {
  std::list<Scores> list;
  int64_t stamp = Stamp(2010, 6, 1, 12, 0, 0);
  int n = 0;
  for (int64_t score : scores) {
    Scores record;
    record.Score = score;
    record.Timestamp = stamp--;
    record.GameMode = gameMode;
    record.Name = "Run" + std::to_string(++n);
    list.push_back(record);
  }
  return list;
}

std::vector<std::string> TopNames() {
  std::vector<std::string> names;
  for (int slot = 1; slot <= crownlift::kTopTableSize; ++slot) {
    if (crownlift::TopTable[slot]) names.push_back(crownlift::TopTable[slot]->Name);
  }
  return names;
}

class ScoreTableTest : public StartedProgram {
 protected:
  // One frame of the table with the pointer sampled at (x, y): kept, then
  // drawn when shown.
  void Draw(std::list<Scores>& list, int x, int y, bool draw = true) {
    crownlift::MouseX = x;
    crownlift::MouseY = y;
    platform::headless::ClearDraws();
    Keep(list, draw, kPx);
    DrawScoreTable();
  }
  crownlift::TableRequest Keep(std::list<Scores>& list, bool shown, int px = kPx) {
    return KeepScoreTable(list, TablePlace{px, kPw, 0, 0, 0}, shown, true, keyLatch);
  }
  bool keyLatch = false;
};

TEST_F(ScoreTableTest, TopTableRanksByScoreWithEqualScoresNewestFirst) {
  struct Case {
    const char* what;
    std::vector<int64_t> scores;  // newest first
    std::vector<std::string> top;
    int64_t maxScore;
  };
  std::vector<int64_t> thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back(i);
  std::vector<std::string> topOfThirty;
  for (int i = 30; i >= 6; --i) topOfThirty.push_back("Run" + std::to_string(i));
  const std::vector<Case> cases = {
      {"ties keep the newer above",
       {5, 9, 5, 7, 9, 1},
       {"Run2", "Run5", "Run4", "Run1", "Run3", "Run6"},
       9},
      {"only 25 enter", thirty, topOfThirty, 30},
      {"all zero scales by 1", {0, 0}, {"Run1", "Run2"}, 1},
      {"negative scores rank below zero", {-3, 0, -1}, {"Run2", "Run3", "Run1"}, 1},
      {"empty", {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = ListOf(c.scores);
    // Runs of another difficulty take no part.
    auto other = ListOf({1000}, 1);
    list.splice(list.begin(), other);
    Keep(list, false);
    EXPECT_EQ(TopNames(), c.top);
    EXPECT_EQ(crownlift::MaxScore, c.maxScore);
  }
}

TEST_F(ScoreTableTest, ShowingPrunesOldRunsOutsideTheTopOnly) {
  // 60 matching runs: the 49 newest score 101..149 and the 50th 1 (out of
  // the top, but among the 50 newest); of the ten oldest, every other one
  // scores 1051.. (in the top 25) or 1 (not in it). Three runs of another
  // difficulty lie among the old ones and are never touched.
  std::vector<int64_t> scores;
  for (int k = 1; k <= 49; ++k) scores.push_back(100 + k);
  scores.push_back(1);
  for (int k = 51; k <= 60; ++k) scores.push_back(k % 2 == 1 ? 1000 + k : 1);
  auto list = ListOf(scores);
  auto others = ListOf({7, 8, 9}, 2);
  list.splice(std::next(list.begin(), 52), others);

  Draw(list, 0, 0, false);
  EXPECT_EQ(list.size(), 63u) << "a hidden table prunes nothing";

  Draw(list, 0, 0, true);
  ASSERT_EQ(list.size(), 58u);
  int matching = 0, otherModes = 0;
  std::vector<std::string> lowKept;
  for (const Scores& record : list) {
    if (record.GameMode != 0) {
      ++otherModes;
      continue;
    }
    ++matching;
    if (record.Score == 1) lowKept.push_back(record.Name);
  }
  EXPECT_EQ(lowKept, std::vector<std::string>{"Run50"}) << "only the newest 50 keep low scores";
  EXPECT_EQ(matching, 55);
  EXPECT_EQ(otherModes, 3);

  Draw(list, 0, 0, true);
  EXPECT_EQ(list.size(), 58u) << "a second showing finds nothing more to prune";
}

// A run the table drops takes its replay with it in the save that leaves it
// out of the file, and start-up, once it has read the score file, removes
// the replays no run names; without a score file it removes none. Files in
// replays/ that are not replays are never touched.
TEST_F(ScoreTableTest, ARunDroppedFromTheTableTakesItsReplayInTheSameSave) {
  namespace fs = std::filesystem;
  std::vector<int64_t> scores;
  for (int k = 1; k <= 49; ++k) scores.push_back(100 + k);
  scores.push_back(1);
  for (int k = 51; k <= 60; ++k) scores.push_back(k % 2 == 1 ? 1000 + k : 1);
  crownlift::LocalScores = ListOf(scores);
  for (const Scores& run : crownlift::LocalScores) crownlift::KeepReplay(run.Timestamp, "run");
  std::ofstream(std::string(crownlift::kReplayFolder) + "/notes.txt") << "mine";
  const auto onDisk = [] {
    std::vector<int64_t> stamps;
    for (const Scores& run : ListOf(std::vector<int64_t>(60, 0))) {
      if (fs::exists(crownlift::ReplayPath(run.Timestamp))) stamps.push_back(run.Timestamp);
    }
    return stamps;
  };
  ASSERT_TRUE(crownlift::SaveScores());
  EXPECT_EQ(onDisk().size(), 60u) << "a save that drops no run removes no replay";

  Draw(crownlift::LocalScores, 0, 0, true);  // the Hiscore tab shown: five old low runs go
  ASSERT_EQ(crownlift::LocalScores.size(), 55u);
  EXPECT_EQ(onDisk().size(), 60u) << "nothing is removed before the save";
  ASSERT_TRUE(crownlift::SaveScores());
  std::vector<int64_t> listed;
  for (const Scores& run : crownlift::LocalScores) listed.push_back(run.Timestamp);
  EXPECT_EQ(onDisk(), listed);
  for (const Scores& run : ListOf(scores)) {
    EXPECT_EQ(crownlift::ReplayKept(run.Timestamp),
              std::find(listed.begin(), listed.end(), run.Timestamp) != listed.end());
  }

  // Start-up: a replay of no listed run goes once the score file is read...
  const int64_t stray = listed.front() + 1000;
  std::ofstream(crownlift::ReplayPath(stray)) << "stray";
  crownlift::CreateScoreLists();
  crownlift::ResetReplays();
  crownlift::LoadScores();
  crownlift::FindReplays();
  EXPECT_FALSE(fs::exists(crownlift::ReplayPath(stray)));
  EXPECT_EQ(onDisk(), listed);
  // ...and stays while there is no score file to read.
  std::ofstream(crownlift::ReplayPath(stray)) << "stray";
  fs::remove("nuscores.dat");
  crownlift::CreateScoreLists();
  crownlift::ResetReplays();
  crownlift::LoadScores();
  EXPECT_TRUE(fs::exists(crownlift::ReplayPath(stray)));
  EXPECT_EQ(onDisk(), listed);
  EXPECT_TRUE(fs::exists(std::string(crownlift::kReplayFolder) + "/notes.txt"));
}

TEST_F(ScoreTableTest, GraphPointsScaleToTheBestRunWithoutOverflow) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t score;
    int lift;  // expected height above the bottom line
  };
  const Case cases[] = {{kMax, 150}, {kMax / 2, 74}, {kMax / 150, 0}, {kMax / 150 + kMax / 150, 1},
                        {0, 0},      {-5, 0},        {kMin, 0}};
  std::vector<int64_t> scores;
  for (const Case& c : cases) scores.push_back(c.score);
  auto list = ListOf(scores);
  Draw(list, 0, 0);

  const auto points = Find(platform::headless::Draws(), DrawRecord::Kind::Image, "icons.png");
  ASSERT_EQ(points.size(), std::size(cases));
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("score " + std::to_string(cases[i].score));
    EXPECT_EQ(points[i].frame, 7);
    EXPECT_EQ(points[i].x, kFirstColumn - 18 * static_cast<int>(i));
    EXPECT_EQ(points[i].y, kVh - 10 - cases[i].lift);
    EXPECT_EQ(points[i].r, 255 - cases[i].lift);
  }
}

TEST_F(ScoreTableTest, OnlyPointsInsideThePanelAreDrawn) {
  std::vector<int64_t> scores(40, 10);
  auto list = ListOf(scores);
  // Columns step 18 pixels left from 1256 and stop at the panel's edge (x > 861).
  Draw(list, 0, 0);
  EXPECT_EQ(Find(platform::headless::Draws(), DrawRecord::Kind::Image, "icons.png").size(), 22u);
  // Sliding the panel in from the right shows fewer.
  platform::headless::ClearDraws();
  Keep(list, true, kPx + 300);
  DrawScoreTable();
  EXPECT_EQ(Find(platform::headless::Draws(), DrawRecord::Kind::Image, "icons.png").size(), 6u);
}

TEST_F(ScoreTableTest, HoverAndClickSelectAGraphColumnOrAListRow) {
  auto list = ListOf({10, 50, 30, 20, 40});
  const int column3 = kFirstColumn - 2 * 18;  // the third newest run, "Run3"
  const int graphY = kVh - 80;

  Draw(list, column3, graphY);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run3");
  EXPECT_EQ(crownlift::Selection, 0) << "hovering does not select";

  Draw(list, 0, 0);
  EXPECT_EQ(crownlift::Highlighted, nullptr) << "without a click the details go with the pointer";

  Button(1, true);
  Draw(list, column3, graphY);
  Button(1, false);
  EXPECT_EQ(crownlift::Selection, 3);
  Draw(list, 0, 0);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run3");
  EXPECT_EQ(Texts(platform::headless::Draws(), "Run3").size(), 2u) << "list row and details";

  // Row 2 of the list holds the second best score, Run5 (40).
  const int row2 = kListTop + 17 + 5;
  Button(1, true);
  Draw(list, kPx + 20, row2);
  Button(1, false);
  EXPECT_EQ(crownlift::Selection, 1002);
  Draw(list, 0, 0);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run5");

  // The pointer wins over the selection while it rests on another run.
  Draw(list, kPx + 20, kListTop + 5);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run2");
}

TEST_F(ScoreTableTest, SelectionIsAPositionNotARecord) {
  auto list = ListOf({10, 20, 30});
  crownlift::Selection = 2;
  Draw(list, 0, 0);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run2");
  auto newer = ListOf({99});
  newer.front().Name = "Newest";
  newer.front().Timestamp = Stamp(2011, 1, 1, 0, 0, 0);
  list.splice(list.begin(), newer);
  Draw(list, 0, 0);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run1");
}

TEST_F(ScoreTableTest, SelectedRunPrunedInTheSameFrameStillShowsItsDetails) {
  std::vector<int64_t> scores(60, 100);
  scores.back() = 1;  // the oldest: outside the top 25, pruned when shown
  auto list = ListOf(scores);
  list.back().Name = "Oldest";
  crownlift::Selection = 60;
  Draw(list, 0, 0);
  EXPECT_EQ(list.size(), 50u);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Oldest");
  EXPECT_EQ(Texts(platform::headless::Draws(), "Oldest").size(), 1u);
}

TEST_F(ScoreTableTest, HoveringAtEitherEndScrollsTheGraphWithinItsRange) {
  auto list = ListOf({1, 2, 3});
  const int left = kVw - kPw - 32 + 10, right = kVw - 10, y = kVh - 80;
  struct Step {
    int x, calls, scroll;
  };
  const Step steps[] = {{left, 1, 8},    {left, 10, 88},  {left, 200, 1000}, {0, 5, 1000},
                        {right, 1, 992}, {right, 124, 0}, {right, 3, 0}};
  for (const Step& step : steps) {
    for (int i = 0; i < step.calls; ++i) Draw(list, step.x, y);
    EXPECT_EQ(crownlift::GraphScroll, step.scroll) << "x " << step.x;
  }
  // A hidden table does not scroll.
  Draw(list, left, y, false);
  EXPECT_EQ(crownlift::GraphScroll, 0);
  // Scrolled by 8 pixels, the newest run's point moves right with it.
  Draw(list, left, y);
  Draw(list, 0, 0);
  const auto points = Find(platform::headless::Draws(), DrawRecord::Kind::Image, "icons.png");
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points[0].x, kFirstColumn + 8);
}

TEST_F(ScoreTableTest, ListCutsLongNamesButTheDetailsShowThemWhole) {
  auto list = ListOf({1234});
  list.front().Name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  list.front().Timestamp = Stamp(2010, 12, 31, 23, 59, 7);
  list.front().Best[30] = 1;
  list.front().Badges = 0b101;
  Draw(list, kPx + 20, kListTop + 5);
  const auto& draws = platform::headless::Draws();

  const auto cut = Texts(draws, "ABCDEFGHIJKLMNOPQRSTUVWX");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].x, kPx + 9);
  EXPECT_EQ(cut[0].y, kListTop);
  const auto padded = Texts(draws, "000000001234");
  ASSERT_EQ(padded.size(), 1u);
  EXPECT_EQ(static_cast<int>(padded[0].x + padded[0].w), kPx + kPw + 1);

  const auto whole = Texts(draws, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].y, kListTop - 136);
  EXPECT_EQ(whole[0].r, 80);
  const auto score = Texts(draws, "1234");
  ASSERT_EQ(score.size(), 1u);
  EXPECT_EQ(static_cast<int>(score[0].x + score[0].w), kPx + kPw + 1);
  EXPECT_EQ(Texts(draws, "Complete!").size(), 1u);
  const auto when = Texts(draws, "31-12-2010, 23:59:07");
  ASSERT_EQ(when.size(), 1u);
  EXPECT_EQ(static_cast<int>(when[0].y + when[0].h), kListTop - 4);

  // Badges 1 and 3, a fifth of a cell wide apart, at a small scale.
  const auto badges = Find(draws, DrawRecord::Kind::Image, "badges.png");
  ASSERT_EQ(badges.size(), 2u);
  EXPECT_EQ(badges[0].frame, 0);
  EXPECT_EQ(badges[1].frame, 2);
  EXPECT_FLOAT_EQ(badges[0].scaleX, 0.28f);
  EXPECT_FLOAT_EQ(badges[1].x - badges[0].x, 40);
}

TEST_F(ScoreTableTest, EmptyListDrawsOnlyTheBackgroundAndTheGraphLine) {
  std::list<Scores> list;
  Draw(list, kPx + 20, kListTop + 5);
  const auto& draws = platform::headless::Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, DrawRecord::Kind::Rect);
  EXPECT_EQ(draws[0].x, kPx + 7);
  EXPECT_EQ(draws[0].y, kVh - 585);
  EXPECT_EQ(draws[0].w, kPw + 2);
  EXPECT_EQ(draws[0].h, 575);
  EXPECT_FLOAT_EQ(draws[0].alpha, 0.6f);
  EXPECT_EQ(draws[1].kind, DrawRecord::Kind::Line);
  EXPECT_EQ(draws[1].b, 80);
  EXPECT_EQ(draws[1].y, kVh - 160);
  EXPECT_EQ(draws[1].w, kVw - 8);
  EXPECT_EQ(crownlift::Highlighted, nullptr);
}

// The table is kept whether or not it is drawn: the pointer's press, Left
// and Right, and the pruning all act through KeepScoreTable, which draws
// nothing.
TEST_F(ScoreTableTest, KeepingAloneSelectsStepsAndPrunes) {
  std::vector<int64_t> scores(60, 100);
  scores.back() = 1;  // the oldest, out of the top 25 (equal scores rank newest first)
  auto list = ListOf(scores);
  const int row2 = kListTop + 17 + 5;

  crownlift::MouseX = kPx + 20;
  crownlift::MouseY = row2;
  Button(1, true);
  Keep(list, true);
  Button(1, false);
  EXPECT_EQ(crownlift::Selection, 1002);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, "Run2");
  EXPECT_EQ(list.size(), 50u) << "the runs past the 50 newest and out of the top are pruned";

  crownlift::MouseX = crownlift::MouseY = 0;
  struct Step {
    const char* what;
    std::set<int> keys;  // held during the keeping
    int step;            // the request's step
    int selection;       // afterwards
  };
  const std::vector<Step> steps = {
      {"Right moves down a row", {platform::kKeyRight}, 1, 1003},
      {"held, it acts once", {platform::kKeyRight}, 0, 1003},
      {"Left while Right is held waits", {platform::kKeyRight, platform::kKeyLeft}, 0, 1003},
      {"all let go", {}, 0, 1003},
      {"Left moves up a row", {platform::kKeyLeft}, -1, 1002},
  };
  std::set<int> held;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    HoldExactly(held, step.keys);
    EXPECT_EQ(Keep(list, true).step, step.step);
    EXPECT_EQ(crownlift::Selection, step.selection);
  }
  HoldExactly(held, {});
  EXPECT_TRUE(platform::headless::Draws().empty()) << "keeping drew";

  // A hidden table keeps its top 25 but takes no input.
  Press(platform::kKeyRight);
  EXPECT_EQ(Keep(list, false).step, 0);
  EXPECT_EQ(crownlift::Selection, 1002);
  EXPECT_EQ(TopNames().size(), 25u);
}

// A run's replay is asked for by its row's mark or the details box's Watch
// button (the click is the table's then: no later reader sees it), or by W
// on the highlighted run; the run asked for is selected. Nothing is asked
// while the settings overlay is over the table.
TEST_F(ScoreTableTest, KeepingAsksForAReplayByClickOrW) {
  auto list = ListOf({10, 50, 30});  // rows: Run2, Run3, Run1
  for (const Scores& run : list) crownlift::KeepReplay(run.Timestamp, "replay");
  platform::SetFont(crownlift::Fonts[crownlift::kFontLog]);
  const int markX = kPx + kPw + 1 - platform::TextWidth("000000000030") - 12;
  const int row2 = kListTop + 17;
  const int buttonX = kPx + kPw - 4, buttonY = kListTop - 14;

  struct Case {
    const char* what;
    int x, y;           // the pointer
    bool click;         // a left click this frame
    bool w;             // W held
    bool free;          // no overlay over the table
    const char* asked;  // the run asked for, or null
    bool taken;         // the click was taken from the frame
  };
  const Case cases[] = {
      {"a click on row 2's mark", markX + 3, row2 + 8, true, false, true, "Run3", true},
      {"the pointer on the mark without a click", markX + 3, row2 + 8, false, false, true, nullptr,
       false},
      {"a click on row 2 beside its mark", kPx + 20, row2 + 8, true, false, true, nullptr, false},
      {"a click on the mark under the overlay", markX + 3, row2 + 8, true, false, false, nullptr,
       true},
      {"W on the row under the pointer", kPx + 20, row2 + 8, false, true, true, "Run3", false},
      {"W with nothing highlighted", 0, 0, false, true, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    crownlift::Selection = 0;
    keyLatch = false;
    if (c.w) Press(platform::KeyOfLetter('W'));
    crownlift::MouseX = c.x;
    crownlift::MouseY = c.y;
    crownlift::MouseHitLeft = c.click ? 1 : 0;
    const crownlift::TableRequest asked =
        KeepScoreTable(list, TablePlace{kPx, kPw, 0, 0, 0}, true, c.free, keyLatch);
    if (c.w) Release(platform::KeyOfLetter('W'));
    if (c.asked) {
      ASSERT_NE(asked.watch, nullptr);
      EXPECT_EQ(asked.watch->Name, c.asked);
      EXPECT_EQ(crownlift::Selection, 1002) << "the run asked for is selected";
    } else {
      EXPECT_EQ(asked.watch, nullptr);
    }
    EXPECT_EQ(crownlift::MouseHitLeft, c.click && !c.taken ? 1 : 0);
  }

  // The details box's Watch button: the selected run's details, the pointer on it.
  crownlift::Selection = 1001;
  crownlift::MouseX = buttonX;
  crownlift::MouseY = buttonY;
  crownlift::MouseHitLeft = 1;
  const crownlift::TableRequest asked = Keep(list, true);
  ASSERT_NE(asked.watch, nullptr);
  EXPECT_EQ(asked.watch->Name, "Run2");
  EXPECT_EQ(crownlift::MouseHitLeft, 0);
}

// Drawing shows what the keeping left: the pointer moved, the button pressed
// and a click made after the keeping change nothing, and drawing again draws
// the same again.
TEST_F(ScoreTableTest, DrawingTwiceDrawsTheSameAndChangesNothing) {
  std::vector<int64_t> scores(60, 100);
  auto list = ListOf(scores);
  for (const Scores& run : list) crownlift::KeepReplay(run.Timestamp, "replay");
  const int column3 = kFirstColumn - 2 * 18;
  crownlift::MouseX = column3;
  crownlift::MouseY = kVh - 80;
  Keep(list, true);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  const std::string highlighted = crownlift::Highlighted->Name;
  const auto top = TopNames();
  const size_t kept = list.size();
  const int scroll = crownlift::GraphScroll;

  crownlift::MouseX = kPx + 20;  // on row 1, pressed and clicked
  crownlift::MouseY = kListTop + 5;
  crownlift::MouseHitLeft = 1;
  Button(1, true);
  auto drawn = [] {
    platform::headless::ClearDraws();
    DrawScoreTable();
    std::vector<std::string> lines;
    for (const DrawRecord& d : platform::headless::Draws()) {
      lines.push_back(std::to_string(static_cast<int>(d.kind)) + " " + d.text + " " +
                      std::to_string(d.x) + "," + std::to_string(d.y) + " " + std::to_string(d.w) +
                      "x" + std::to_string(d.h) + " " + std::to_string(d.r) + "," +
                      std::to_string(d.g) + "," + std::to_string(d.b) + "," +
                      std::to_string(d.alpha));
    }
    return lines;
  };
  const auto first = drawn();
  const auto second = drawn();
  Button(1, false);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  ASSERT_NE(crownlift::Highlighted, nullptr);
  EXPECT_EQ(crownlift::Highlighted->Name, highlighted);
  EXPECT_EQ(crownlift::Selection, 0);
  EXPECT_EQ(crownlift::MouseHitLeft, 1) << "drawing took the click";
  EXPECT_EQ(crownlift::GraphScroll, scroll);
  EXPECT_EQ(TopNames(), top);
  EXPECT_EQ(list.size(), kept);
  // The details are the kept highlight's, not the row under the pointer now.
  EXPECT_EQ(Texts(platform::headless::Draws(), "Run3").size(), 2u) << "list row and details";
}

TEST(ScoreTableTexts, DateAndTimeComeBackFromTheStamp) {
  struct Case {
    int year, month, day, hours, minutes, seconds;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {2010, 12, 31, 23, 59, 59, "31-12-2010", "23:59:59"},
      {2011, 1, 1, 0, 0, 0, "01-01-2011", "00:00:00"},
      {2010, 2, 31, 12, 5, 9, "31-02-2010", "12:05:09"},  // every month has 31 days here
      {999, 6, 9, 7, 5, 3, "09-06-0999", "07:05:03"},
  };
  for (const Case& c : cases) {
    const int64_t stamp = Stamp(c.year, c.month, c.day, c.hours, c.minutes, c.seconds);
    EXPECT_EQ(crownlift::DateText(stamp), c.date);
    EXPECT_EQ(crownlift::TimeText(stamp), c.time);
  }
}

TEST_F(ScoreTableTest, StampOfTheLastAndFirstDayOfTheYearReadsBack) {
  struct Case {
    const char* date;
    const char* time;
    const char* shown;
  };
  const Case cases[] = {{"31 Dec 2010", "23:59:58", "31-12-2010, 23:59:58"},
                        {"01 Jan 2011", "00:00:01", "01-01-2011, 00:00:01"}};
  for (const Case& c : cases) {
    platform::headless::SetDateTime(c.date, c.time);
    const int64_t stamp = crownlift::StampNow();
    EXPECT_EQ(crownlift::DateText(stamp) + ", " + crownlift::TimeText(stamp), c.shown);
  }
}

TEST(ScoreTableTexts, HasBadgeReadsBitBMinusOne) {
  struct Case {
    int32_t bits;
    int badge;
    bool set;
  };
  const Case cases[] = {{0b101, 1, true},    {0b101, 2, false}, {0b101, 3, true}, {0, 16, false},
                        {1 << 15, 16, true}, {-1, 32, true},    {-1, 0, false},   {-1, 33, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(crownlift::HasBadge(c.bits, c.badge), c.set) << c.bits << " badge " << c.badge;
  }
}

}  // namespace
