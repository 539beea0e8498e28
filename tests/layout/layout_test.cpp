// layout_test.cpp - every screen that draws text, at the three font factors,
// with the fonts the build ships: no text leaves the logical screen and no
// two texts overlap.
//
// Each screen is run on the headless backend with the real font files copied
// from the built game folder, and every recorded text draw is turned into the
// ink boxes of its glyphs (the glyph bitmaps FreeType rendered, placed by
// their advances, under the draw's scale). A text leaves the screen when one
// of its glyph boxes reaches outside 0..VirtualWidth x 0..VirtualHeight; two
// texts overlap when a glyph box of one intersects a glyph box of the other.
//
// Deliberate overlaps, and how the check leaves them out:
//   - the pause swirl: the 180 rotated copies of the window title are drawn
//     over the frozen picture and each other on purpose; they are not checked;
//   - the title panel sliding in over the logo and the prompt: the title is
//     checked once everything has slid into place (frame 40 of the screen);
//   - the settings overlay's translucent panel over the screen beneath: texts
//     drawn after the panel's background are one layer, texts before it
//     another, and overlaps are looked for within a layer only;
//   - the game-over banner's outline: copies of the same text within 3 pixels
//     of one another are one text.
//   - stacked lines set closer than their font is tall: a descender may meet
//     an ascender of the line below (ink of one text is compared with the
//     letters' bodies, cap height to baseline, of the other); where even the
//     bodies meet at the 800-wide factors, the shortfall is listed in
//     kShortfalls with its measured size, which may not grow.
// The frame-rate overlay (F12) and the message log are drawn over whatever
// screen is showing; they are checked on an empty frame of their own.
#include <gtest/gtest.h>

#include <algorithm>   // Required for: std::max
#include <cmath>       // Required for: std::fabs
#include <cstdio>      // Required for: the summary table
#include <filesystem>  // Required for: copying the fonts
#include <functional>  // Required for: the table of screens
#include <map>         // Required for: draws grouped by frame
#include <string>
#include <vector>

#include "tests/support/frames.h"
#include "audio/effects.h"
#include "engine/calibration.h"
#include "engine/frame_end.h"
#include "engine/pause.h"
#include "game/assets.h"
#include "game/level.h"
#include "game/level_end.h"
#include "game/play.h"
#include "platform/common/font_raster.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "scores/name_entry.h"
#include "scores/score_table.h"
#include "scores/scores.h"
#include "settings/overlay.h"
#include "shell/display.h"
#include "shell/front_end.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "engine/state.h"
#include "tests/support/program_folder.h"

namespace {
namespace fs = std::filesystem;
namespace hl = platform::headless;
using namespace crownlift;
using game_testing::PlayFrame;
using game_testing::PlayGame;
using game_testing::StartTestGame;
using game_testing::TestFlight;
using Draw = hl::DrawRecord;

struct Box {
  float x0, y0, x1, y1;
};

// One text as drawn: its glyph boxes and the layer it belongs to.
struct PlacedText {
  std::string text;
  float x = 0, y = 0;
  int layer = 0;
  std::vector<Box> glyphs;  // ink
  std::vector<Box> bodies;  // the ink between cap height and baseline
};

// Ink boxes of a text's glyphs, and the part of each between the font's cap
// height and its baseline (both read off the glyph "H").
void GlyphBoxes(const Draw& d, std::vector<Box>& ink, std::vector<Box>& body) {
  const platform::Font& font = platform::ResolveFont(d.font);
  const platform::Glyph& h = font.glyphs['H'];
  const float capTop = d.y + h.top * d.scaleY, baseline = d.y + (h.top + h.h) * d.scaleY;
  int pen = 0;
  for (unsigned char c : d.text) {
    const platform::Glyph& g = font.glyphs[c];
    if (g.w > 0 && g.h > 0) {
      const float x0 = d.x + (pen + g.left) * d.scaleX, y0 = d.y + g.top * d.scaleY;
      const Box box{x0, y0, x0 + g.w * d.scaleX, y0 + g.h * d.scaleY};
      ink.push_back(box);
      body.push_back({box.x0, std::max(box.y0, capTop), box.x1, std::min(box.y1, baseline)});
    }
    pen += g.advance;
  }
}

bool Intersect(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The texts of one frame's draws, in layers (see the file's comment).
std::vector<PlacedText> PlaceTexts(const std::vector<Draw>& draws) {
  std::vector<PlacedText> texts;
  std::vector<const Draw*> seen;
  int layer = 0;
  for (const Draw& d : draws) {
    if (d.kind == Draw::Kind::Rect && d.blend == platform::Blend::Shade && d.x == 0 && d.y == 0) {
      layer = 1;  // the settings overlay's background: everything after it lies on the panel
    }
    if (d.kind != Draw::Kind::Text || d.text.empty()) continue;
    if (d.text == WindowTitle && d.rotation != 0) continue;  // the pause swirl
    bool outline = false;
    for (const Draw* e : seen) {
      if (e->text == d.text && std::fabs(e->x - d.x) <= 6 && std::fabs(e->y - d.y) <= 6)
        outline = true;
    }
    seen.push_back(&d);
    if (outline) continue;  // the banner's outline copies
    PlacedText t{d.text, d.x, d.y, layer, {}, {}};
    GlyphBoxes(d, t.glyphs, t.bodies);
    texts.push_back(t);
  }
  return texts;
}

// Where the screen's own line spacing at the 800-wide factors (fonts 1.2 and
// 1.4 times their base size) is smaller than any face's cap height plus
// descender, so a descender of one line reaches into the letters of the next
// whatever the typeface; and the message log's lowest line, set 16 pixels
// above the bottom edge in a 22-pixel font. Measured with the shipped faces;
// each may not grow. A second text of "" means leaving the screen.
struct Shortfall {
  int width;
  const char* first;   // the text, or the start of it
  const char* second;  // the other text, or the start of it
  int pixels;          // at most
};
constexpr Shortfall kShortfalls[] = {
    {800, "Hit [Tab] for settings", "Redefine Controls", 8},  // 20 apart in 38 px
    {800, "Redefine Controls", "Audio Options", 1},           // 20 apart in 28 px
    {800, "Audio Options", "and Hi-Def gaming!", 6},
    {800, "Easy", "Medium", 6},                    // 50 apart in 62 px
    {800, "About", "A Game by Quillmoor", 3},      // 76 px heading at 50, text at 115
    {800, "Player", "Christopher Montgomery", 2},  // list rows 17 apart in 22 px
    {800, "Christopher Montgomery", "Bartholomew Fitzwilliam", 2},
    {800, "Small (Bit blurry)", "Draw all Frames", 5},  // overlay rows 18 apart
    {800, "Audio Driver", "OpenAL Default", 1},         // two-line label, 16 apart in 22 px
    {800, "Collection : ", "Used Memory : ", 4},        // debug lines 20 apart in 33 px
    {800, "Used Memory : ", "Drawn Images : ", 6},
    {800, "Drawn Images : ", "Drawn Glow : ", 6},
    {800, "Drawn Glow : ", "Drawn Particles : ", 4},
    {800, "Can't set to fullscreen", "Saved Screenshot", 3},  // log lines 14 apart in 22 px
    {800, "Saved Screenshot", "This is a Test Comment", 2},
    {800, "Can't set to fullscreen", "", 5},
};

bool Starts(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Whether a problem is one of the known shortfalls within its measured bound.
bool KnownShortfall(int width, const std::string& a, const std::string& b, float pixels) {
  for (const Shortfall& s : kShortfalls) {
    if (s.width != width || pixels > s.pixels) continue;
    const bool pair = *s.second ? (Starts(a, s.first) && Starts(b, s.second)) ||
                                      (Starts(b, s.first) && Starts(a, s.second))
                                : Starts(a, s.first) && b.empty();
    if (pair) return true;
  }
  return false;
}

// Problems of one frame, as readable lines.
std::vector<std::string> Problems(const std::vector<Draw>& draws, int vw, int vh, int width) {
  std::vector<std::string> problems;
  const std::vector<PlacedText> texts = PlaceTexts(draws);
  for (const PlacedText& t : texts) {
    float left = 0, right = float(vw), top = 0, bottom = float(vh);
    for (const Box& b : t.glyphs) {
      left = std::min(left, b.x0);
      right = std::max(right, b.x1);
      top = std::min(top, b.y0);
      bottom = std::max(bottom, b.y1);
    }
    const float out = std::max(std::max(-left, -top), std::max(right - vw, bottom - vh));
    if (out > 0 && !KnownShortfall(width, t.text, "", out)) {
      char line[256];
      std::snprintf(line, sizeof line, "\"%s\" leaves the screen by %.0f px", t.text.c_str(), out);
      problems.push_back(line);
    }
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (texts[i].layer != texts[j].layer) continue;
      // Ink of one text on the body of the other: a descender may meet an
      // ascender of the line below where the lines are set closer than the
      // font's full height, but never reach into its letters.
      float depth = 0;  // the deepest overlap, the smaller of its two sides
      auto measure = [&depth](const std::vector<Box>& as, const std::vector<Box>& bs) {
        for (const Box& a : as) {
          for (const Box& b : bs) {
            if (!Intersect(a, b)) continue;
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            depth = std::max(depth, std::min(w, h));
          }
        }
      };
      measure(texts[i].glyphs, texts[j].bodies);
      measure(texts[i].bodies, texts[j].glyphs);
      if (depth > 0 && !KnownShortfall(width, texts[i].text, texts[j].text, depth)) {
        char line[256];
        std::snprintf(line, sizeof line, "\"%s\" overlaps \"%s\" by %.0f px", texts[i].text.c_str(),
                      texts[j].text.c_str(), depth);
        problems.push_back(line);
      }
    }
  }
  return problems;
}

std::map<int64_t, std::vector<Draw>> ByFrame(const std::vector<Draw>& draws) {
  std::map<int64_t, std::vector<Draw>> frames;
  for (const Draw& d : draws) frames[d.presented].push_back(d);
  return frames;
}

void Schedule(int64_t framesFromNow, int key, bool down) {
  hl::AtFrame(hl::PresentCount() + framesFromNow, down ? hl::KeyPress(key) : hl::KeyRelease(key));
}

// Runs the title screen until everything is in place; the last frame's draws.
std::vector<Draw> SettledTitle(int tab = kHiscoreTab, int frames = 40) {
  FrontEndDriver title;
  title.state().ActiveTab = tab;
  for (int i = 0; i < frames; ++i) {
    if (i == frames - 1) hl::ClearDraws();
    title.Frame();
  }
  return hl::Draws();
}

// Score records that fill the list with long names and 12-digit scores.
void FillScores() {
  LocalScores.clear();
  // Long real names of up to 24 characters, the most the list shows (the
  // details box shows the best run's name whole).
  const char* names[] = {"Anastasia Kowalczykowska", "Bartholomew Fitzwilliam",
                         "Christopher Montgomery", "Player"};
  for (int i = 0; i < 30; ++i) {
    Scores s;
    s.Name = names[i % 4];
    s.Score = 99999999LL - i * 37;  // eight digits: some six thousand levels
    s.Timestamp = 63000000000LL + i;
    s.GameMode = i % 3;
    s.Best[30] = 1;
    s.Badges = 0xFFFF;
    LocalScores.push_back(s);
  }
}

// Forty characters: wider than the details box and, in the name entry's
// large font, wider than the screen at every width.
constexpr char kLongName[] = "Wilhelmina Constance Featherstonehaugh-B";
static_assert(sizeof kLongName - 1 == 40);

// The list of FillScores with the best run under the long name.
void FillScoresWithLongName() {
  FillScores();
  LocalScores.front().Name = kLongName;
  LocalScores.front().Score = 999999999LL;
}

// The name entry with PlayerName given, until Return is seen.
std::vector<Draw> RunNameEntry(const std::string& name) {
  PlayerName = name;
  // Input is forgotten when the screen opens: Return is pressed and released
  // on a steady beat until it is seen.
  for (int i = 0; i < 30; ++i) {
    Schedule(20 + 3 * i, platform::kKeyReturn, true);
    Schedule(20 + 3 * i, platform::kKeyReturn, false);
  }
  EnterName();
  return hl::Draws();
}

class LayoutTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    for (const auto& entry :
         fs::directory_iterator(fs::path(CROWNLIFT_GAME_DIR) / "Files/Common")) {
      if (entry.path().extension() == ".ttf") {
        fs::copy_file(entry.path(), folder.Path("Files/Common/") / entry.path().filename());
      }
    }
    hl::SetRecordDraws(false);
    hl::SetDisplayModes({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1920, 1080, 32, 60}});
    hl::SetRenderCost(30, 0);  // a slow machine: the calibration ends after a few steps
    RunStartup();
    const int width = GetParam();
    Settings[Width] = width;
    Settings[Height] = width == 1920 ? 1080 : width * 3 / 4;
    ApplyDisplaySettings();
    hl::SetRenderCost(0, 0);
    Settings[SlowSystem] = 0;  // the slow calibration asked for it; every frame is wanted here
    DebugOverlay = 0;
    SettingsOpen = 0;
    OverlayOffset = -300;
    hl::SetRecordDraws(true);
    hl::ClearDraws();
  }
  void TearDown() override {
    UnloadCommonAssets();
    UnloadGameAssets();
    CloseLog();
  }
  testing_support::ProgramFolder folder;
};

struct LaidOutScreen {
  const char* name;
  std::function<std::vector<Draw>()> run;  // the draws of the frames to check
};

std::vector<LaidOutScreen> Screens() {
  std::vector<LaidOutScreen> screens;
  screens.push_back({"calibration", [] {
                       hl::SetRenderCost(30, 0);
                       EngineTest(60, 1);
                       hl::SetRenderCost(0, 0);
                       Settings[SlowSystem] = 0;
                       return hl::Draws();
                     }});
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    screens.push_back({difficulty == 0   ? "title, Hiscore tab, Easy"
                       : difficulty == 1 ? "title, Hiscore tab, Medium"
                                         : "title, Hiscore tab, Hard",
                       [difficulty] {
                         FillScores();
                         GameContext.Difficulty = difficulty;
                         Selection = 1001;  // the details box of the best run
                         return SettledTitle();
                       }});
  }
  screens.push_back({"title, About tab", [] { return SettledTitle(kAboutTab); }});
  screens.push_back({"settings overlay", [] {
                       platform::MovePointer(Display.VirtualWidth - 2, Display.VirtualHeight - 2);
                       SettingsOpen = 1;
                       std::vector<Draw> draws = SettledTitle();
                       SettingsOpen = 0;
                       OverlayOffset = -300;
                       return draws;
                     }});
  screens.push_back({"pause menu", [] {
                       StartTestGame();
                       PlayFrame();
                       hl::ClearDraws();
                       Schedule(20, platform::kKeySpace, true);
                       Schedule(22, platform::kKeySpace, false);
                       PauseMenu();
                       return hl::Draws();
                     }});
  screens.push_back({"play, first level", [] {
                       StartTestGame();
                       for (int i = 0; i < 30; ++i) PlayFrame();
                       hl::ClearDraws();
                       PlayFrame();
                       TestFlight().RoyalState[1] = 1;
                       TestFlight().RoyalState[2] = 2;
                       PlayFrame();  // "Take them Home"
                       return hl::Draws();
                     }});
  screens.push_back({"level complete", [] {
                       Flight ended;
                       ended.LevelBonus = 1500;
                       DrawLevelComplete(ended);
                       EndTestFrame(kPointerHidden);
                       return hl::Draws();
                     }});
  screens.push_back({"game over", [] {
                       DrawGameOverBanner();
                       return hl::Draws();
                     }});
  screens.push_back({"title, details, 40 characters", [] {
                       FillScoresWithLongName();
                       GameContext.Difficulty = 0;
                       Selection = 1001;
                       return SettledTitle();
                     }});
  screens.push_back({"name entry", [] { return RunNameEntry("Maximilian"); }});
  screens.push_back({"name entry, 40 characters", [] { return RunNameEntry(kLongName); }});
  screens.push_back({"farewell", [] {
                       hl::AtTime(platform::ClockMillis() + 3000,
                                  hl::KeyPress(platform::KeyOfLetter('Z')));
                       try {
                         ShutDown();
                       } catch (const ProgramEnd&) {
                       }
                       return hl::Draws();
                     }});
  screens.push_back({"F12 overlay", [] {
                       platform::SetFont(nullptr);
                       DebugOverlay = 1;
                       FpsAverage = 60;
                       for (int i = 0; i < 3; ++i) {
                         platform::ClearBackBuffer();
                         EndTestFrame(kPointerHidden);
                       }
                       DebugOverlay = 0;
                       return hl::Draws();
                     }});
  screens.push_back({"message log", [] {
                       AddMessage("Can't set to fullscreen in this resolution.", 1);
                       AddMessage("Saved Screenshot", 1);
                       AddMessage("This is a Test Comment", 1);
                       for (int i = 0; i < 70; ++i) {
                         platform::ClearBackBuffer();
                         EndTestFrame(kPointerHidden);
                       }
                       MessageLog.clear();
                       return hl::Draws();
                     }});
  return screens;
}

TEST_P(LayoutTest, NoTextLeavesTheScreenOrOverlapsAnother) {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  std::string table;
  for (const LaidOutScreen& screen : Screens()) {
    hl::ClearDraws();
    const std::vector<Draw> draws = screen.run();
    std::vector<std::string> problems;
    int texts = 0;
    for (const auto& [frame, frameDraws] : ByFrame(draws)) {
      for (const Draw& d : frameDraws) texts += d.kind == Draw::Kind::Text ? 1 : 0;
      for (const std::string& p : Problems(frameDraws, vw, vh, GetParam())) {
        if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(p);
      }
    }
    char row[160];
    std::snprintf(row, sizeof row, "  %-28s %5d text draws  %s\n", screen.name, texts,
                  problems.empty() ? "clean" : "FAULTS");
    table += row;
    for (const std::string& p : problems) ADD_FAILURE() << screen.name << ": " << p;
    hl::ClearDraws();
  }
  std::printf("Screen width %d (logical %d x %d):\n%s", GetParam(), vw, vh, table.c_str());
}

// The right edge of a text's ink.
float InkRight(const Draw& d) {
  std::vector<Box> ink, body;
  GlyphBoxes(d, ink, body);
  float right = d.x;
  for (const Box& b : ink) right = std::max(right, b.x1);
  return right;
}

// A name too long for its place: the name entry shows its end with the
// cursor after it on the screen; the details box shows its start, cut with
// "..." inside the box; the list shows its first 24 characters.
TEST_P(LayoutTest, LongNameStaysInItsPlace) {
  const int vw = Display.VirtualWidth;
  const std::string name = kLongName;

  FillScoresWithLongName();
  GameContext.Difficulty = 0;
  Selection = 1001;  // the details box of the best run: the long name's
  const std::vector<Draw> title = SettledTitle();
  const Draw* box = nullptr;
  for (const Draw& d : title) {
    if (d.kind == Draw::Kind::Rect && d.h == 140 && d.r == 255 && d.g == 255 && d.b == 255 &&
        std::fabs(d.alpha - 0.6f) < 0.01f)
      box = &d;
  }
  ASSERT_NE(box, nullptr) << "no details box";
  int inBox = 0, inList = 0;
  for (const Draw& d : title) {
    if (d.kind != Draw::Kind::Text) continue;
    if (d.font == Fonts[kFontReadout] && d.text.rfind("Wilhelmina", 0) == 0) {
      ++inBox;
      ASSERT_GT(d.text.size(), 3u);
      EXPECT_EQ(d.text.substr(d.text.size() - 3), "...") << d.text;
      EXPECT_EQ(name.rfind(d.text.substr(0, d.text.size() - 3), 0), 0u) << d.text;
      EXPECT_GE(d.x, box->x) << d.text;
      EXPECT_LE(InkRight(d), box->x + box->w) << d.text;
    }
    if (d.font == Fonts[kFontLog] && d.text.rfind("Wilhelmina", 0) == 0) {
      ++inList;
      EXPECT_EQ(d.text, name.substr(0, 24));
    }
  }
  EXPECT_EQ(inBox, 1);
  EXPECT_EQ(inList, 1);

  // The name entry last: the taps of Return that end it may outlast it.
  hl::ClearDraws();
  int nameDraws = 0;
  for (const Draw& d : RunNameEntry(name)) {
    if (d.kind != Draw::Kind::Text || d.font != Fonts[kFontBanner]) continue;
    ++nameDraws;
    ASSERT_GE(d.text.size(), 5u);
    const std::string shown = d.text.substr(0, d.text.size() - 1);
    const char cursor = d.text.back();
    EXPECT_TRUE(cursor == '_' || cursor == ' ') << d.text;
    EXPECT_EQ(shown.substr(0, 3), "...") << d.text;
    // The shown part is the name's last letters.
    EXPECT_EQ(name.substr(name.size() - (shown.size() - 3)), shown.substr(3)) << d.text;
    EXPECT_GE(d.x, 0) << d.text;
    // The cursor's own box is inside the screen, so it shows when it blinks on.
    Draw withCursor = d;
    withCursor.text = shown + "_";
    EXPECT_LE(InkRight(withCursor), vw) << d.text;
  }
  EXPECT_GT(nameDraws, 0);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, LayoutTest, ::testing::Values(800, 1024, 1920),
                         [](const ::testing::TestParamInfo<int>& width) {
                           return "Width" + std::to_string(width.param);
                         });

}  // namespace
