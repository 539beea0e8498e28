// runner.cpp - the frame runner: the screen stack and the frame's order.
//
// The order of a frame is fixed here, and only here (runner.h). The screens
// and services below it never call up: what they want of the frame (a
// screen to open, the pause menu, the display set-up) they return as a value.
#include "shell/runner.h"

#include <utility>  // Required for: std::move
#include <vector>   // Required for: the stack

#include "engine/frame_end.h"     // Required for: BeginFrame, ReadFrameKeys, EndDrawnFrame
#include "engine/pause.h"         // Required for: PauseScreen
#include "engine/save_report.h"   // Required for: SavePending
#include "platform/platform.h"    // Required for: RunFrameLoop, TerminationRequested
#include "scores/replays.h"       // Required for: SaveReplays on Tab
#include "scores/scores.h"        // Required for: SaveScores on Tab
#include "settings/overlay.h"     // Required for: DrawSettingsOverlay
#include "settings/setup_file.h"  // Required for: WriteSetupFile on Tab
#include "shell/display.h"        // Required for: DisplaySetUpScreen on Apply, RefitDisplay
#include "shell/front_end.h"      // Required for: FrontEndScreen
#include "shell/shutdown.h"       // Required for: ShutDown
#include "shell/startup.h"        // Required for: StartUpScreen
#include "engine/state.h"         // Required for: GameContext

namespace crownlift {
namespace {

std::vector<std::unique_ptr<Screen>> stack;
bool shuttingDown = false;
const Screen* pauseMenu = nullptr;  // the pause menu while it is open
int exitStatus = -1;                // the status the program ended with, -1 while it goes on

}  // namespace

// The open screens go (told first when the system asked the program to
// end), the files are saved, and the farewell screen takes their place.
void BeginShutDown() {
  shuttingDown = true;
  if (platform::TerminationRequested()) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) (*it)->Terminate();
  }
  std::unique_ptr<Screen> farewell = ShutDown();
  stack.clear();
  pauseMenu = nullptr;
  if (farewell) stack.push_back(std::move(farewell));  // none: the program has ended
}

namespace {

// What the frame services of a drawn frame ask for, opened after the frame.
struct ServiceRequests {
  std::unique_ptr<Screen> pause;
  bool displaySetUpWanted = false;
};

ServiceRequests RunFrameServices(Screen& top, bool pointer) {
  ServiceRequests requests;
  const FrameKeys keys = ReadFrameKeys(top.MayPause());
  if (keys.settingsToggled) {
    WriteSetupFile();
    // Scores and replays that could not be saved after a run get another
    // chance on Tab.
    if (SavePending(SavedFile::Scores)) SaveScores();
    if (SavePending(SavedFile::Replays)) SaveReplays();
  }
  if (keys.pauseWanted) {
    top.Pause();
    requests.pause = std::make_unique<PauseScreen>();  // grabs the frame as drawn so far
  }
  requests.displaySetUpWanted = DrawSettingsOverlay();
  EndDrawnFrame(pointer);
  return requests;
}

}  // namespace

void ResetRunner() {
  stack.clear();
  shuttingDown = false;
  pauseMenu = nullptr;
  exitStatus = -1;
}

void OpenScreen(std::unique_ptr<Screen> screen) { stack.push_back(std::move(screen)); }

size_t OpenScreenCount() { return stack.size(); }

Screen* TopScreen() { return stack.empty() ? nullptr : stack.back().get(); }

bool ScreenIsOpen(const Screen* screen) {
  for (const std::unique_ptr<Screen>& open : stack) {
    if (open.get() == screen) return true;
  }
  return false;
}

namespace {

void StepFrame() {
  // Before the frame reads the pointer or draws: both follow the new mode.
  if (!shuttingDown && DisplayRefitWanted()) RefitDisplay();
  BeginFrame();
  if (!shuttingDown && (CloseWanted() || stack.empty())) BeginShutDown();
  if (exitStatus >= 0 || stack.empty()) return;  // ended at once: nobody to see a farewell

  Screen& top = *stack.back();
  ScreenStep step = top.Step();
  ServiceRequests requests;
  if (step.shown == FrameShown::kDrawn) {
    requests = RunFrameServices(top, step.pointer);
  } else {
    EndHeldFrame();
  }

  if (step.close) {
    if (stack.back().get() == pauseMenu) pauseMenu = nullptr;
    stack.pop_back();
    if (!stack.empty()) stack.back()->Resume(step.result);
  }
  if (step.open) stack.push_back(std::move(step.open));
  // A screen that closed in the frame in which Escape asked for the pause
  // menu takes the request with it: the screen below never saw that frame.
  if (requests.pause && !step.close) {
    pauseMenu = requests.pause.get();
    stack.push_back(std::move(requests.pause));
  }
  if (requests.displaySetUpWanted) stack.push_back(std::make_unique<DisplaySetUpScreen>());
  if (!stack.empty()) platform::ShowTouchControls(stack.back()->Touch());
}

}  // namespace

bool RunFrame() {
  if (exitStatus >= 0) return false;
  try {
    StepFrame();
  } catch (const ProgramEnd& end) {
    exitStatus = end.status;
  }
  return exitStatus < 0;
}

int ExitStatus() { return exitStatus; }

void RequestProgramEnd(int status) { exitStatus = status; }

std::unique_ptr<Screen> MakeFirstScreen(std::unique_ptr<Screen> (*make)()) {
  try {
    return make();
  } catch (const ProgramEnd& end) {
    exitStatus = end.status;
  }
  return nullptr;
}

namespace {

// Stands below a screen that RunScreen drives, to take its result.
class ResultCatcher : public Screen {
 public:
  ScreenStep Step() override { return ScreenStep::Held(); }
  void Resume(int value) override {
    result = value;
    closed = true;
  }
  int result = 0;
  bool closed = false;
};

}  // namespace

int RunScreen(std::unique_ptr<Screen> screen) {
  auto catcher = std::make_unique<ResultCatcher>();
  ResultCatcher* caught = catcher.get();
  stack.push_back(std::move(catcher));
  stack.push_back(std::move(screen));
  while (!caught->closed && !shuttingDown && RunFrame()) {
  }
  if (shuttingDown || exitStatus >= 0) return 0;  // the catcher went with the rest
  const int result = caught->result;
  for (auto it = stack.begin(); it != stack.end(); ++it) {
    if (it->get() == caught) {
      stack.erase(it);
      break;
    }
  }
  return result;
}

int RunProgram() {
  // Making start-up resets every module, this one included: it comes first,
  // and the front end goes under it.
  std::unique_ptr<Screen> startUp = MakeFirstScreen(
      []() -> std::unique_ptr<Screen> { return std::make_unique<StartUpScreen>(); });
  if (!startUp) return ExitStatus();
  OpenScreen(std::make_unique<FrontEndScreen>());
  OpenScreen(std::move(startUp));
  return platform::RunFrameLoop([] { return RunFrame() ? platform::kFramesGoOn : ExitStatus(); });
}

}  // namespace crownlift
