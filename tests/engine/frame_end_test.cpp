// frame_end_test.cpp - pacing, the message log, the overlays and the close request.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::find_if

#include "tests/support/frames.h"
#include "shell/runner.h"
#include "engine/draw.h"
#include "engine/frame_end.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/display.h"
#include "engine/state.h"
#include "shell/startup.h"  // Required for: ResetSharedState
#include "tests/support/program_folder.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;
using Kind = hl::DrawRecord::Kind;

class FrameEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ChangeFolder(folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/"));
    ResetSharedState();
    ResetCommonAssets();
    ResetFrameServices();
    DebugOverlay = 0;
    platform::OpenDisplay(800, 600, 0, 60);
    platform::SetLogicalSize(1280, 960);
    Icons = platform::LoadStrip("../Common/icons.png", 16, 16, 0, 64, platform::kImageMasked);
    ASSERT_NE(Icons, nullptr);
    hl::ClearDraws();
  }
  void TearDown() override {
    platform::UnloadImage(Icons);
    Icons = nullptr;
  }
  // The draws of the frame that was presented last.
  std::vector<hl::DrawRecord> Drawn() { return hl::DrawsOfLastFrame(); }

  testing_support::ProgramFolder folder;
};

TEST_F(FrameEndTest, PacesFramesToNoLessThanFifteenMilliseconds) {
  EndTestFrame(kPointerHidden);
  const int first = Millisecs();
  EndTestFrame(kPointerHidden);
  EXPECT_GE(Millisecs() - first, 15);
  EXPECT_EQ(FrameMillis, 15);
  // The integer running average: 1000 / 15 = 66, then (66 + 2 x 22) / 3.
  EXPECT_EQ(FpsAverage, 36);
}

TEST_F(FrameEndTest, MessagesStackUpwardsAndTurnFromYellowToWhiteThenGo) {
  AddMessage("first", 1);
  AddMessage("second", 1);
  AddMessage("third", 1);
  EndTestFrame(kPointerHidden);
  std::vector<hl::DrawRecord> texts, rects;
  for (const auto& d : Drawn()) {
    if (d.kind == Kind::Text) texts.push_back(d);
    if (d.kind == Kind::Rect) rects.push_back(d);
  }
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "first");
  EXPECT_EQ(texts[0].y, 960 - 16);
  EXPECT_EQ(texts[1].y, 960 - 30);
  EXPECT_EQ(texts[2].y, 960 - 44);
  EXPECT_EQ(texts[0].x, 0);
  EXPECT_EQ(texts[0].r, 0);  // black on yellow while fresh
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].r, 255);
  EXPECT_EQ(rects[0].g, 255);
  EXPECT_EQ(rects[0].b, 0);
  EXPECT_FLOAT_EQ(rects[0].alpha, 0.7f);
  EXPECT_EQ(rects[0].w, platform::TextWidth("first"));
  EXPECT_EQ(MessageLog.front().tick, 1);

  for (int frame = 2; frame <= 60; ++frame) EndTestFrame(kPointerHidden);
  EXPECT_EQ(MessageLog.front().tick, 60);
  auto firstText = [&] {
    const auto drawn = Drawn();
    return *std::find_if(drawn.begin(), drawn.end(),
                         [](const auto& d) { return d.kind == Kind::Text; });
  };
  EXPECT_EQ(firstText().r, 255);  // white from the 60th frame on

  for (int frame = 61; frame < 180; ++frame) EndTestFrame(kPointerHidden);
  EXPECT_EQ(MessageLog.size(), 3u);
  EndTestFrame(kPointerHidden);
  EXPECT_TRUE(MessageLog.empty());
  // Drawn in its 180th frame, then removed.
  EXPECT_EQ(firstText().text, "first");
  EndTestFrame(kPointerHidden);
  for (const auto& d : Drawn()) EXPECT_NE(d.kind, Kind::Text);
}

TEST_F(FrameEndTest, F12TogglesTheDebugOverlay) {
  DrawCounts[kMainSprites] = 12;
  DrawBudgets[kMainSprites] = 2000;
  hl::ApplyNow(hl::KeyPress(123));
  platform::PollInput();  // the previous frame's poll
  EndTestFrame(kPointerHidden);
  EXPECT_EQ(DebugOverlay, 1);
  bool sawImages = false;
  for (const auto& d : Drawn()) {
    if (d.kind == Kind::Text && d.text == "Drawn Images : 12/2000") {
      sawImages = true;
      EXPECT_EQ(d.x, 2);
      EXPECT_EQ(d.y, 80);
      EXPECT_FLOAT_EQ(d.scaleX, 1.5f);
    }
  }
  EXPECT_TRUE(sawImages);
  hl::ApplyNow(hl::KeyRelease(123));
  hl::ApplyNow(hl::KeyPress(123));
  EndTestFrame(kPointerHidden);
  EXPECT_EQ(DebugOverlay, 1) << "pressed after the poll: the next frame's";
  EndTestFrame(kPointerHidden);
  EXPECT_EQ(DebugOverlay, 0);
}

TEST_F(FrameEndTest, PointerIsDrawnOnlyWhenAskedOrWithSettingsOpen) {
  hl::InputEvent pointer;
  pointer.kind = hl::InputEvent::Kind::PointerTo;
  pointer.x = 300;
  pointer.y = 200;
  hl::ApplyNow(pointer);
  auto pointers = [&] {
    int n = 0;
    for (const auto& d : Drawn()) {
      if (d.kind == Kind::Image && d.frame == 63) {
        ++n;
        EXPECT_EQ(d.x, 312);
        EXPECT_EQ(d.y, 212);
        EXPECT_FLOAT_EQ(d.scaleX, 1.5f);
      }
    }
    return n;
  };
  EndTestFrame(kPointerHidden);
  EXPECT_EQ(pointers(), 0);
  EndTestFrame(kPointerShown);
  EXPECT_EQ(pointers(), 1);
  EXPECT_EQ(MouseX, 300);
  EXPECT_EQ(MouseY, 200);
}

TEST_F(FrameEndTest, SlowSystemPresentsEveryOtherFrame) {
  Settings[SlowSystem] = 1;
  const int64_t before = hl::PresentCount();
  for (int i = 0; i < 10; ++i) EndTestFrame(kPointerHidden);
  EXPECT_EQ(hl::PresentCount() - before, 5);
  EXPECT_EQ(FrameParity, 0);
}

// The frame's drawing goes to the rasteriser before the wait, so the two
// overlap: a frame whose pixels take 10 ms still ends 15 ms after the last,
// one that takes 30 ms ends after those 30 and the one sleep. A frame that
// slow-system mode drops is rasterised, and so costs its drawing, only while
// the calibration asks for it; otherwise it is cleared away unrasterised.
// Either way nothing of it is left to be paid by the next frame.
TEST_F(FrameEndTest, DrawingIsRasterisedWhileTheFrameWaits) {
  struct Case {
    const char* name;
    int slowSystem, parity;
    bool rasteriseDropped;
    int rects;  // at 100 us each
    int frameMs;
  };
  const Case cases[] = {
      {"presented, cheaper than the wait", 0, 0, false, 100, 15},
      {"presented, dearer than the wait", 0, 0, false, 300, 31},
      {"presented in slow-system mode", 1, 0, false, 300, 31},
      {"dropped while the calibration measures", 1, 1, true, 300, 31},
      {"dropped, nobody measuring", 1, 1, false, 300, 15},
  };
  hl::SetRenderCost(0, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings[SlowSystem] = c.slowSystem;
    FrameParity = c.parity;
    // As the calibration does: dropped frames rasterised, no frame taken for a repeat.
    RasteriseDroppedFrames = c.rasteriseDropped;
    platform::SetRepeatedFramesSkipped(!c.rasteriseDropped);
    ClearFrame();
    LastFrameTime = Millisecs();
    for (int i = 0; i < c.rects; ++i) platform::DrawRect(0, 0, 8, 8);
    EndTestFrame(kPointerHidden);
    EXPECT_EQ(FrameMillis, c.frameMs);
    ClearFrame();
    EndTestFrame(kPointerHidden);
    EXPECT_EQ(FrameMillis, 15) << "the next, empty frame";
  }
  RasteriseDroppedFrames = false;
  platform::SetRepeatedFramesSkipped(true);
}

TEST_F(FrameEndTest, CloseRequestShutsDownWithStatusZero) {
  hl::InputEvent close;
  close.kind = hl::InputEvent::Kind::CloseRequest;
  hl::ApplyNow(close);
  // A screen that would go on for ever: the runner's close check ends it,
  // the farewell screen taking a close request as the press it waits for.
  struct Forever : Screen {
    ScreenStep Step() override { return ScreenStep::Drawn(kPointerHidden); }
  };
  OpenScreen(std::make_unique<Forever>());
  int frames = 0;
  while (frames < 1000 && RunFrame()) ++frames;
  EXPECT_LT(frames, 1000) << "the runner went on after a close request";
  EXPECT_EQ(ExitStatus(), 0);
  // Settings were written on the way out.
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/Setup.ini")));
}

// A screen that ends on a press waits for it to be let go before the next
// screen reads held keys. A press that went down and up since the last poll
// reads down at the next poll: the screen must let that poll pass, or the
// next screen sees the key held (after a name entry confirmed on a frame
// slow-system mode dropped, that started a new game).
TEST_F(FrameEndTest, AScreenClosedByAPressLeavesNoPressForTheNextScreen) {
  struct Case {
    const char* label;
    bool releasedBeforeTheNextPoll;
    int64_t releaseAfterMs;  // when not released before
  };
  const Case cases[] = {
      {"tapped since the last poll", true, 0},
      {"still held, let go later", false, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto naming = std::make_unique<NameEntryScreen>();  // flushes what came before
    const int64_t start = platform::ClockMillis();
    // Escape confirms the name; it goes down a few frames in.
    hl::AtTime(start + 50, hl::KeyPress(27));
    if (c.releasedBeforeTheNextPoll) {
      hl::AtTime(start + 50, hl::KeyRelease(27));
    } else {
      hl::AtTime(start + 50 + c.releaseAfterMs, hl::KeyRelease(27));
    }
    RunScreen(std::move(naming));
    EXPECT_GE(platform::ClockMillis(), start + 50 + c.releaseAfterMs);
    // What the next screen reads, frame after frame.
    for (int frame = 0; frame < 3; ++frame) {
      BeginFrame();
      EXPECT_FALSE(platform::KeyDown(27)) << "frame " << frame;
    }
  }
}

}  // namespace
