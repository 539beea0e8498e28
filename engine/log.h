// log.h - Debug.txt and the program clock (log.cpp).
//
// Every subsystem uses both; engine/state.h includes this header.
#pragma once

#include <string>  // Required for: log lines

namespace crownlift {

// Debug.txt: one line per call, one byte per character, CR LF after each.
// A log that could not be opened is skipped (one line on standard error says so).
void OpenLog(const std::string& path);
void CloseLog();
void LogLine(const std::string& text);
int Millisecs();  // milliseconds since program start
// Why a font or sound file could not be loaded, in a few words for the log:
// "missing", "not a regular file", or not what (e.g. "a sound") that can be used.
std::string WhyNotLoaded(const std::string& file, const std::string& what);

}  // namespace crownlift
