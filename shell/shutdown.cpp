// shutdown.cpp - saving, the farewell screen and the end of the process.
#include "shell/shutdown.h"

#include <cstdio>   // Required for: the exit line on standard error
#include <string>   // Required for: the notes of unsaved files
#include <utility>  // Required for: std::move
#include <vector>

#include "controls/bindings.h"  // Required for: FirstHeldInput
#include "engine/draw.h"        // Required for: ClearFrame, SetDrawColour, DrawTextAligned
#include "platform/platform.h"
#include "scores/replays.h"       // Required for: SaveReplays
#include "scores/scores.h"        // Required for: SaveScores
#include "settings/setup_file.h"  // Required for: WriteSetupFile
#include "shell/display.h"        // Required for: SelectFont, the logos, RemoveCrashMarker
#include "shell/runner.h"         // Required for: RequestProgramEnd
#include "engine/backdrop.h"      // Required for: DrawBackdrop
#include "engine/save_report.h"   // Required for: UnsavedNotes, kUnsavedExitStatus
#include "engine/state.h"

namespace crownlift {
namespace {

struct FarewellLine {
  int offset, r, g, b;
  const char* text;
};
constexpr FarewellLine kFarewell[] = {
    {40, 255, 255, 180, "Why not take the next few minutes to hop back to the site"},
    {80, 255, 255, 180, "where you found this game, and leave a comment."},
    {130, 255, 255, 180, "Good or bad, every little helps."},
    {180, 255, 210, 180, "There are so many wonderful homebrew communities"},
    {220, 255, 210, 180, "and developers out there, who bring you hundreds"},
    {260, 255, 210, 180, "of free games, every month."},
    {320, 255, 255, 180, "Give a little back."},
    {380, 180, 255, 255, "Feedback is King"},
};

// A save that failed for good is named at the top of the farewell screen, in
// the colour of a warning, above the logos.
void DrawUnsavedNotes(const std::vector<std::string>& notes) {
  SelectFont(kFamilyA, kStep24);
  SetDrawColour(255, 120, 100, 1);
  int y = 24;
  for (const std::string& note : notes) {
    DrawTextAligned(40, y, note, kAlignLeft, kAlignTop);
    y += 30;
  }
}

void DrawFarewell(const std::vector<std::string>& unsaved) {
  ClearFrame();
  DrawBackdrop();
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  platform::DrawImage(SeriesLogo, 256, 256, 0);
  platform::DrawImage(SiteLogo, static_cast<float>(vw - 256), 256, 0);
  SelectFont(kFamilyA, kStep52);
  SetDrawColour(180, 255, 255, 1);
  DrawTextAligned(vw / 2, vh / 2, "Thanks for Playing", kAlignCentre, kAlignMiddle);
  SelectFont(kFamilyB, kStep40);
  for (const FarewellLine& line : kFarewell) {
    SetDrawColour(static_cast<float>(line.r), static_cast<float>(line.g),
                  static_cast<float>(line.b), 1);
    DrawTextAligned(40, vh / 2 + line.offset, line.text, kAlignLeft, kAlignTop);
  }
  DrawUnsavedNotes(unsaved);
  platform::Present(platform::Sync::Default);
}

// Read from the frame's poll, which the runner takes.
bool AnyInputActive() {
  const bool altF4 =
      platform::KeyDown(platform::kKeyF4) &&
      (platform::KeyDown(platform::kKeyLeftAlt) || platform::KeyDown(platform::kKeyRightAlt));
  return FirstHeldInput() != 0 || platform::MouseDown(platform::kMouseLeft) ||
         platform::MouseDown(platform::kMouseRight) || altF4 || platform::CloseRequested();
}

// Whatever closed the menu is waited out for up to about two seconds; a
// press still held then ends the program.
constexpr int kLettingGoMs = 1920;

}  // namespace

void EndProgram(int status) {
  platform::CloseDisplay();
  CloseLog();
  RequestProgramEnd(status);
}

std::unique_ptr<Screen> ShutDown() {
  const bool terminated = platform::TerminationRequested();
  // A display set-up cut short by a close request or a signal did not
  // crash: its marker goes.
  RemoveCrashMarker();
  if (platform::DisplayLost()) LogLine("The display went away");
  platform::ShowPointer();
  WriteSetupFile();
  SaveScores();
  SaveReplays();
  // Whatever is still only in memory is lost now: say which, and end with a
  // status that says so (the failures were reported as they happened).
  const std::vector<std::string> unsaved = UnsavedNotes();
  for (const std::string& note : unsaved) {
    std::fprintf(stderr, "%s: exiting with status %d: %s\n", ProgramName().c_str(),
                 kUnsavedExitStatus, note.c_str());
  }
  LogLine("Closing Up");
  LogLine("");
  LogLine("Bye!");
  LogLine("");
  LogLine("Play again, soon!!");

  const int status = unsaved.empty() ? 0 : kUnsavedExitStatus;
  if (!platform::DisplayIsOpen() || terminated) {
    EndProgram(status);
    return nullptr;
  }
  return std::make_unique<FarewellScreen>(unsaved, status);
}

FarewellScreen::FarewellScreen(std::vector<std::string> unsaved, int status)
    : unsaved_(std::move(unsaved)), status_(status) {}

ScreenStep FarewellScreen::Step() {
  switch (phase_) {
    case Phase::kShowing:
      DrawFarewell(unsaved_);
      shownAt_ = Millisecs();
      phase_ = Phase::kLettingGo;
      break;
    case Phase::kLettingGo:
      if (AnyInputActive() && Millisecs() - shownAt_ < kLettingGoMs) break;
      phase_ = Phase::kWaiting;
      [[fallthrough]];
    case Phase::kWaiting:
      if (AnyInputActive()) EndProgram(status_);
      break;
  }
  return ScreenStep::Held();
}

}  // namespace crownlift
