// runner_test.cpp - the frame runner: the order of a frame, the screen
// stack, and what the frame services open over a screen.
#include <gtest/gtest.h>

#include <memory>   // Required for: the screens
#include <string>   // Required for: the notes
#include <utility>  // Required for: std::move
#include <vector>   // Required for: the notes

#include "engine/draw.h"       // Required for: ClearFrame
#include "engine/frame_end.h"  // Required for: MouseX, MouseHitLeft, kPauseContinue
#include "engine/state.h"      // Required for: GameContext
#include "platform/headless/headless.h"
#include "shell/runner.h"
#include "tests/support/started_program.h"

namespace {
using namespace crownlift;
namespace hl = platform::headless;
using frontend_testing::StartedProgram;

// A screen that writes down what the runner asks of it, and does what the
// test tells it to in its next step.
std::vector<std::string> notes;
struct Recorder : Screen {
  explicit Recorder(std::string label) : name(std::move(label)) {}
  ScreenStep Step() override {
    notes.push_back(name + " step");
    ++steps;
    ClearFrame();
    ScreenStep step = held ? ScreenStep::Held() : ScreenStep::Drawn(kPointerHidden);
    if (open) step.open = std::move(open);
    if (closeWith) {
      step.close = true;
      step.result = *closeWith;
    }
    return step;
  }
  void Resume(int result) override { notes.push_back(name + " resume " + std::to_string(result)); }
  void Pause() override { notes.push_back(name + " pause"); }
  bool MayPause() const override { return pausable; }
  std::string name;
  bool pausable = false;  // a game while it plays
  int steps = 0;
  bool held = false;
  std::unique_ptr<Screen> open;
  const int* closeWith = nullptr;
};

class RunnerTest : public StartedProgram {
 protected:
  void SetUp() override {
    StartedProgram::SetUp();
    notes.clear();
    ResetRunner();
  }
  Recorder* Open(const std::string& name) {
    auto screen = std::make_unique<Recorder>(name);
    Recorder* raw = screen.get();
    OpenScreen(std::move(screen));
    return raw;
  }
};

TEST_F(RunnerTest, AnOpenedScreenStepsFromTheNextFrameAndHandsItsResultDown) {
  Recorder* below = Open("below");
  auto above = std::make_unique<Recorder>("above");
  Recorder* aboveRaw = above.get();
  below->open = std::move(above);
  RunFrame();
  EXPECT_EQ(notes, (std::vector<std::string>{"below step"}));
  ASSERT_EQ(TopScreen(), aboveRaw);
  RunFrame();
  static const int kSeven = 7;
  aboveRaw->closeWith = &kSeven;
  RunFrame();
  EXPECT_EQ(notes,
            (std::vector<std::string>{"below step", "above step", "above step", "below resume 7"}));
  EXPECT_EQ(TopScreen(), below);
  EXPECT_EQ(OpenScreenCount(), 1u);
}

TEST_F(RunnerTest, AHeldFrameShowsNothingNewAndIsStillPaced) {
  Recorder* screen = Open("held");
  screen->held = true;
  const int64_t presents = hl::PresentCount();
  const int64_t start = platform::ClockMillis();
  for (int frame = 0; frame < 60; ++frame) RunFrame();
  EXPECT_EQ(hl::PresentCount(), presents);
  // About a second: a held frame waits out its 1/60 s like a drawn one.
  EXPECT_NEAR(static_cast<double>(platform::ClockMillis() - start), 1000, 150);
  screen->held = false;
  RunFrame();
  EXPECT_EQ(hl::PresentCount(), presents + 1);
}

TEST_F(RunnerTest, EscapeInARunningGameOpensThePauseMenuOverTheScreenOnTop) {
  Recorder* game = Open("game");
  game->pausable = true;
  RunFrame();
  hl::ApplyNow(hl::KeyPress(platform::kKeyEscape));
  RunFrame();  // the game's frame runs, then the menu opens over it
  EXPECT_EQ(notes, (std::vector<std::string>{"game step", "game step", "game pause"}));
  ASSERT_NE(TopScreen(), game);
  EXPECT_FALSE(TopScreen()->MayPause()) << "the menu's own frames could open it again";
  hl::ApplyNow(hl::KeyRelease(platform::kKeyEscape));
  // Space on Continue, let go: the menu closes and hands its choice down.
  for (int frame = 0; frame < 5; ++frame) RunFrame();
  hl::ApplyNow(hl::KeyPress(platform::kKeySpace));
  RunFrame();
  hl::ApplyNow(hl::KeyRelease(platform::kKeySpace));
  for (int frame = 0; frame < 5 && TopScreen() != game; ++frame) RunFrame();
  ASSERT_EQ(TopScreen(), game);
  EXPECT_EQ(game->steps, 2) << "the game stood still under the menu";
  EXPECT_EQ(notes.back(), "game resume " + std::to_string(kPauseContinue));
  // Escape again, once the menu is gone: the game pauses again.
  hl::ApplyNow(hl::KeyPress(platform::kKeyEscape));
  RunFrame();
  EXPECT_NE(TopScreen(), game);
}

TEST_F(RunnerTest, EscapeOutsideAGameOpensNothing) {
  Recorder* screen = Open("title");
  hl::ApplyNow(hl::KeyPress(platform::kKeyEscape));
  for (int frame = 0; frame < 3; ++frame) RunFrame();
  EXPECT_EQ(TopScreen(), screen);
  EXPECT_EQ(screen->steps, 3);
}

// A page hidden in the browser asks for a pause: in a running game the menu
// opens as for Escape; elsewhere the request is used up and nothing opens.
TEST_F(RunnerTest, TheHostsPauseRequestPausesOnlyARunningGame) {
  hl::InputEvent pauseRequest;
  pauseRequest.kind = hl::InputEvent::Kind::PauseRequest;
  Recorder* title = Open("title");
  hl::ApplyNow(pauseRequest);
  RunFrame();
  RunFrame();
  EXPECT_EQ(TopScreen(), title);

  Recorder* game = Open("game");
  game->pausable = true;
  RunFrame();
  EXPECT_EQ(TopScreen(), game) << "a request taken outside the game came back in it";
  hl::ApplyNow(pauseRequest);
  RunFrame();
  EXPECT_NE(TopScreen(), game);
  EXPECT_EQ(notes.back(), "game pause");
}

// The touch buttons follow the screen on top: a screen's own choice, after
// the frame in which it came to the top.
TEST_F(RunnerTest, TheTouchButtonsFollowTheScreenOnTop) {
  struct Flight : Recorder {
    Flight() : Recorder("flight") {}
    platform::TouchControls Touch() const override { return platform::TouchControls::kFlight; }
  };
  Open("title");
  RunFrame();
  EXPECT_EQ(hl::Display().touch, platform::TouchControls::kMenu);
  auto flight = std::make_unique<Flight>();
  Flight* raw = flight.get();
  OpenScreen(std::move(flight));
  RunFrame();
  EXPECT_EQ(hl::Display().touch, platform::TouchControls::kFlight);
  const int back = 0;
  raw->closeWith = &back;
  RunFrame();
  EXPECT_EQ(hl::Display().touch, platform::TouchControls::kMenu);
}

// The pointer and its clicks are taken after the frame's poll: what a step
// reads of the pointer's place agrees with what it reads of its buttons.
TEST_F(RunnerTest, ThePointersPlaceAndItsClicksComeFromTheSamePoll) {
  struct Reader : Screen {
    ScreenStep Step() override {
      seen.push_back({MouseX, MouseY, MouseHitLeft, platform::MouseDown(platform::kMouseLeft)});
      ClearFrame();
      return ScreenStep::Drawn(kPointerShown);
    }
    struct Seen {
      int x, y, hits;
      bool down;
    };
    std::vector<Seen> seen;
  };
  auto reader = std::make_unique<Reader>();
  Reader* raw = reader.get();
  OpenScreen(std::move(reader));
  RunFrame();
  hl::InputEvent move;
  move.kind = hl::InputEvent::Kind::PointerTo;
  move.x = 300;
  move.y = 200;
  hl::ApplyNow(move);
  hl::InputEvent click;
  click.kind = hl::InputEvent::Kind::MouseDown;
  click.code = platform::kMouseLeft;
  hl::ApplyNow(click);
  RunFrame();
  ASSERT_EQ(raw->seen.size(), 2u);
  EXPECT_EQ(raw->seen[1].x, static_cast<int>(platform::PointerX()));
  EXPECT_EQ(raw->seen[1].y, static_cast<int>(platform::PointerY()));
  EXPECT_TRUE(raw->seen[1].down);
  EXPECT_EQ(raw->seen[1].hits, 1);
  EXPECT_NE(raw->seen[1].x, raw->seen[0].x) << "the move reached this frame";
}

TEST_F(RunnerTest, WhenTheLastScreenClosesTheProgramEndsThroughTheFarewell) {
  static const int kZero = 0;
  Open("only")->closeWith = &kZero;
  EXPECT_TRUE(RunFrame());  // it closes
  int frames = 0;
  while (frames < 1000 && RunFrame()) {
    if (frames++ == 2) hl::ApplyNow(hl::KeyPress(platform::KeyOfLetter('A')));
  }
  EXPECT_LT(frames, 1000) << "the program did not end";
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_FALSE(RunFrame()) << "a frame ran after the end";
  EXPECT_TRUE(platform::PathExists(folder.Path("Files/Setup.ini")));
}

}  // namespace
