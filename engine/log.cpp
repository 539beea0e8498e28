// log.cpp - Debug.txt and the program clock.
//
// The log has no levels or time stamps: each line is the text, one byte per
// character (the low 8 bits of each code), then CR LF. Lines go to the
// operating system as they are written, so a crash leaves the log complete up
// to its last line. A log that cannot be created or written is skipped.
// One line written over and over (a settings file of a million identical
// lines) is written kMaxRepeats times and then only counted; the count is
// written when a different line comes, or when the log closes.
#include "engine/log.h"

#include <cstdint>  // Required for: the repeat count
#include <cstdio>   // Required for: the line on standard error when there is no log

#include "platform/platform.h"  // Required for: LineFile, ClockMillis
#include "engine/identity.h"    // Required for: ProgramName

namespace crownlift {
namespace {
platform::LineFile* gLog = nullptr;

constexpr int kMaxRepeats = 100;
std::string lastLine;
int64_t repeats = 0;  // times lastLine came in a row, the first included

void WriteRaw(const std::string& text) {
  if (!gLog) return;
  if (!platform::WriteToLineFile(gLog, text + "\r\n")) {
    // A full disk or a vanished folder: stop trying rather than fail each line.
    platform::CloseLineFile(gLog);
    gLog = nullptr;
  }
}

void WriteDroppedCount() {
  if (repeats > kMaxRepeats) {
    WriteRaw("(the line above came " + std::to_string(repeats - kMaxRepeats) + " more times)");
  }
  repeats = 0;
  lastLine.clear();
}
}  // namespace

void OpenLog(const std::string& path) {
  CloseLog();
  gLog = platform::OpenLineFile(path);
  if (!gLog) {
    std::fprintf(stderr, "%s: %s not written: %s\n", ProgramName().c_str(), path.c_str(),
                 platform::LastFileError().c_str());
  }
}

void CloseLog() {
  WriteDroppedCount();
  platform::CloseLineFile(gLog);
  gLog = nullptr;
}

void LogLine(const std::string& text) {
  if (!gLog) return;
  if (repeats > 0 && text == lastLine) {
    if (++repeats > kMaxRepeats) return;
  } else {
    WriteDroppedCount();
    lastLine = text;
    repeats = 1;
  }
  WriteRaw(text);
}

std::string WhyNotLoaded(const std::string& file, const std::string& what) {
  switch (platform::KindOfPath(file)) {
    case platform::PathKind::None:
      return "missing";
    case platform::PathKind::File:
      return "not " + what + " that can be used: damaged, too large or too long";
    default:
      return "not a regular file";
  }
}

int Millisecs() { return static_cast<int>(platform::ClockMillis()); }

}  // namespace crownlift
