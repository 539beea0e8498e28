// screenshot.cpp - F11: the frame in progress saved as a PNG in Files/.
//
// The picture is taken while the frame runner reads the frame's keys
// (ReadFrameKeys), before the settings overlay, the performance overlay, the
// pointer and the message log are drawn, so it shows the screen's own drawing. A notice is
// presented while the file is written. The file is only ever created, never written over: a name
// already taken (a second shot in the same second, or anything planted there)
// moves the shot on to "... 2.png", "... 3.png" and so on. A shot that cannot
// be written is said like a failed save, and the game goes on.
#include "engine/screenshot.h"

#include "engine/draw.h"         // Required for: ResetDrawState, DrawTextAligned
#include "engine/frame_end.h"    // Required for: AddMessage
#include "platform/platform.h"   // Required for: GrabBackBuffer, SavePng, DateText, TimeText
#include "engine/save_report.h"  // Required for: ReportFileNotWritten
#include "engine/state.h"        // Required for: Display, LogLine, identity, Fonts

namespace crownlift {

namespace {

constexpr int kPngCompression = 9;
// Names tried for one shot before it is given up as "name taken".
constexpr int kNamesTried = 100;

std::string ScreenshotStem() {
  return SanitiseFileName(std::string(TheGame().TitlePrefix) + " " + TheGame().GameTitle +
                          " (Screenshot_" + platform::DateText() + "_" + platform::TimeText() +
                          ")");
}

// The first name is the stem alone; later ones number the shot from 2.
std::string ScreenshotFileName(const std::string& stem, int number) {
  return number == 1 ? stem + ".png" : stem + " " + std::to_string(number) + ".png";
}

// Writes the PNG under the first free name; false when none could be written.
bool WriteScreenshot(const std::string& png, const std::string& stem) {
  for (int number = 1; number <= kNamesTried; ++number) {
    const std::string name = ScreenshotFileName(stem, number);
    LogLine("\tSaving Screenshot : " + name);
    if (platform::WriteNewFile(name, png)) return true;
    if (platform::LastFileError() != "name taken") return false;
  }
  return false;
}

void ShowSavingNotice() {
  const int cx = Display.VirtualWidth / 2, cy = Display.VirtualHeight / 2;
  ResetDrawState();
  platform::SetFont(Fonts[kFontBanner]);
  DrawTextAligned(cx, cy - 30, "Saving Screenshot", kAlignCentre, kAlignMiddle);
  platform::SetFont(Fonts[kFontHeading]);
  DrawTextAligned(cx, cy + 30, "Sometimes, this takes a while!", kAlignCentre, kAlignMiddle);
  platform::Present(platform::Sync::Default);
}

}  // namespace

std::string SanitiseFileName(const std::string& text) {
  static constexpr char kRemoved[] = {'#', '\'', ',', '`', '.', '\\', '/', ':', '|', '*', '?', '"'};
  std::string result = text;
  for (char removed : kRemoved) std::erase(result, removed);
  return result;
}

void SaveScreenshot() {
  LogLine("");
  LogLine("\tScreenshot");
  platform::ChangeFolder("..");

  LogLine("\tGrabbing Screenshot");
  const platform::Pixmap picture =
      platform::GrabBackBuffer(0, 0, Display.ScreenWidth, Display.ScreenHeight);
  ShowSavingNotice();

  const std::string stem = ScreenshotStem();
  std::string png;
  bool saved = false;
  std::string reason = "picture not taken";
  if (platform::EncodePng(picture, kPngCompression, png)) {
    saved = WriteScreenshot(png, stem);
    reason = platform::LastFileError();
  } else {
    LogLine("\tSaving Screenshot : " + ScreenshotFileName(stem, 1));
  }
  LogLine(std::string("\tSaved Screenshot ") + (saved ? "1" : "0"));
  LogLine("");

  platform::ChangeFolder(GameFolderName(TheGame().WeekNumber));
  if (saved) {
    AddMessage("Saved Screenshot", 1);
  } else {
    ReportFileNotWritten("Screenshot", FilesFolderLabel(), reason);
  }
}

}  // namespace crownlift
