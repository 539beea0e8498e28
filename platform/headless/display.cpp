// display.cpp - the headless backend's display record and Present.
//
// Nothing is shown: the display is a record of what the program asked for
// (mode, title, pointer visibility; the logical size is kept by the draw
// recorder) that tests can read, with
// a list of modes a test can replace and an opening that a test can make
// fail. Present is the heartbeat of a headless run: it closes the frame's
// draw record, charges the simulated render cost to the clock, counts the
// frame and applies the input scripted for the new frame, which the program
// sees at its next poll.
#include "platform/headless/headless.h"
#include "platform/headless/headless_internal.h"

#include <cmath>  // Required for: std::floor

namespace platform {

namespace {

std::vector<DisplayMode> DefaultModes() {
  std::vector<DisplayMode> modes;
  const int sizes[][2] = {{640, 480},  {800, 600},   {1024, 768}, {1280, 720},
                          {1280, 960}, {1280, 1024}, {1920, 1080}};
  for (const auto& size : sizes) modes.push_back({size[0], size[1], 32, 60});
  return modes;
}

struct DisplayRecord {
  std::vector<DisplayMode> modes = DefaultModes();
  bool openFails = false;
  int shownWidth = 0, shownHeight = 0;  // the host's mode; 0: the one asked for
  headless::DisplayState state;
  bool lost = false;
  std::string lastError;
  int64_t presents = 0;
  double perFrameMs = 0, perQuadMicros = 0;
  double costCarriedMs = 0;  // render cost below 1 ms, kept for later frames
};

DisplayRecord display;

}  // namespace

// --- platform.h -------------------------------------------------------------

std::vector<DisplayMode> ListDisplayModes() { return display.modes; }

bool DisplayModeExists(int width, int height, int depth) {
  for (const DisplayMode& mode : display.modes) {
    if (mode.width == width && mode.height == height && mode.depth == depth) return true;
  }
  return false;
}

void FitDisplayMode(int& width, int& height) {
  if (display.shownWidth <= 0 || display.shownHeight <= 0) return;
  width = display.shownWidth;
  height = display.shownHeight;
}

bool OpenDisplay(int width, int height, int depth, int refresh) {
  CloseDisplay();
  if (display.lost) {
    display.lastError = "the display went away (simulated)";
    return false;
  }
  if (display.openFails) {
    display.lastError = "the display refused to open (simulated)";
    return false;
  }
  if (width <= 0 || height <= 0) {
    display.lastError = "no display of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  if (depth != 0 && !DisplayModeExists(width, height, depth)) {
    display.lastError = "no full-screen mode " + std::to_string(width) + "x" +
                        std::to_string(height) + " at " + std::to_string(depth) + " bits";
    return false;
  }
  headless::ForceFullFrame();
  display.state.open = true;
  display.state.width = width;
  display.state.height = height;
  display.state.depth = depth;
  display.state.refresh = refresh;
  display.lastError.clear();
  return true;
}

void CloseDisplay() {
  display.state.open = false;
  display.state.width = display.state.height = display.state.depth = display.state.refresh = 0;
}

bool DisplayIsOpen() { return display.state.open; }
bool DisplayLost() { return display.lost; }
std::string LastDisplayError() { return display.lastError; }
void SetWindowTitle(const std::string& title) { display.state.title = title; }

void ShowPointer() { display.state.pointerVisible = true; }

void ShowTouchControls(TouchControls controls) { display.state.touch = controls; }
void HidePointer() { display.state.pointerVisible = false; }

namespace {

// Moves the clock by a simulated rendering time, carrying what is below a
// whole millisecond over to the next charge.
void ChargeRenderTime(double ms) {
  double costMs = ms + display.costCarriedMs;
  if (!(costMs > 0)) costMs = 0;
  const double wholeMs = std::floor(costMs);
  display.costCarriedMs = costMs - wholeMs;
  headless::AdvanceClock(int64_t(wholeMs));
}

double PendingQuadsMs() {
  return display.perQuadMicros * double(headless::TakePendingQuads()) / 1000.0;
}

}  // namespace

// Every sync mode is the same here: the simulated clock has no display to
// wait for, and the frame-end service does its own pacing with sleeps.
// A frame that repeats the one shown last costs nothing and is not shown,
// as on the real backend; it still counts as a presented frame for scripts.
void Present(Sync) {
  const bool shown = !headless::FrameRepeats(true);
  headless::RecordPresent(display.presents);
  if (shown) {
    headless::NoteHandedOn();
    ChargeRenderTime(display.perFrameMs + PendingQuadsMs());
  } else {
    headless::TakePendingQuads();
  }
  headless::EndFrame(shown);
  ++display.presents;
}

// There is no second thread to rasterise on here, so the time is charged at
// once: a wait that follows (the frame pacing) is shortened by it, which is
// what overlapping the rasterising with that wait does on the real backend.
// A frame that so far repeats the one shown is held back, costing nothing yet.
void FlushDrawing() {
  if (headless::FrameRepeats(false)) return;
  headless::NoteHandedOn();
  ChargeRenderTime(PendingQuadsMs());
}

// --- headless.h -------------------------------------------------------------

namespace headless {

void SetRenderCost(double perFrameMs, double perQuadMicros) {
  display.perFrameMs = perFrameMs;
  display.perQuadMicros = perQuadMicros;
}

int64_t PresentCount() { return display.presents; }
int64_t CurrentFrame() { return display.presents; }

void SetDisplayModes(const std::vector<DisplayMode>& modes) { display.modes = modes; }
void SetDisplayOpenFails(bool fails) { display.openFails = fails; }

void SetShownMode(int width, int height) {
  display.shownWidth = width;
  display.shownHeight = height;
}

DisplayState Display() {
  // The logical size is drawing state, kept by the recorder; until it is
  // set, drawing is in the window's own pixels.
  DisplayState state = display.state;
  int width = 0, height = 0;
  LogicalSize(width, height);
  state.logicalWidth = width > 0 ? width : state.width;
  state.logicalHeight = height > 0 ? height : state.height;
  return state;
}

void ResetDisplay() { display = DisplayRecord{}; }

void LoseDisplay() {
  CloseDisplay();
  display.lost = true;
}

}  // namespace headless

}  // namespace platform
