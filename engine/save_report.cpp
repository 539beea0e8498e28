// save_report.cpp - reporting failed and recovered saves of the user files.
#include "engine/save_report.h"

#include <cstdio>  // Required for: the line on standard error

#include "engine/frame_end.h"  // Required for: AddMessage
#include "engine/state.h"      // Required for: LogLine, ThisGame

namespace crownlift {
namespace {

// The note of the failed save of each file, empty when it is on disk.
std::string pending[3];
std::string filesFolderLabel = "Files";

int Slot(SavedFile file) { return static_cast<int>(file); }

// Where the file lives, as the player finds it.
std::string FolderOf(SavedFile file) {
  if (file == SavedFile::SetupFile) return filesFolderLabel;
  std::string game = GameFolderName(ThisGame.WeekNumber);
  if (!game.empty() && game.back() == '/') game.pop_back();
  if (file == SavedFile::Replays) game += "/replays";
  return filesFolderLabel + "/" + game;
}

std::string WhatOf(SavedFile file) {
  switch (file) {
    case SavedFile::SetupFile:
      return "Settings";
    case SavedFile::Scores:
      return "Scores";
    case SavedFile::Replays:
      break;
  }
  return "Replays";
}

std::string FileNameOf(SavedFile file) {
  switch (file) {
    case SavedFile::SetupFile:
      return "Setup.ini";
    case SavedFile::Scores:
      return "nuscores.dat";
    case SavedFile::Replays:
      break;
  }
  return "replays/";
}

std::string SaveNote(SavedFile file, const std::string& reason) {
  return WhatOf(file) + " not saved: " + (reason.empty() ? "write failed" : reason) + " (" +
         FolderOf(file) + ")";
}

void Announce(const std::string& text) {
  AddMessage(text, 1);
  LogLine(text);
  std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), text.c_str());
}

}  // namespace

void ResetSaveReports() {
  for (std::string& note : pending) note.clear();
  filesFolderLabel = "Files";
}

void SetFilesFolderLabel(const std::string& label) { filesFolderLabel = label; }

const std::string& FilesFolderLabel() { return filesFolderLabel; }

void ReportSave(SavedFile file, bool saved, const std::string& reason) {
  std::string& note = pending[Slot(file)];
  if (saved) {
    if (note.empty()) return;
    note.clear();
    Announce(WhatOf(file) + " saved (" + FolderOf(file) + ")");
    return;
  }
  note = SaveNote(file, reason);
  Announce(note);
}

std::string NotReadReason(const std::string& reason) {
  return "the old file could not be read, " + reason;
}

void ReportNotRead(SavedFile file, const std::string& reason) {
  pending[Slot(file)] = SaveNote(file, NotReadReason(reason));
  Announce(FileNameOf(file) + " not read: " + reason + "; it will not be replaced (" +
           FolderOf(file) + ")");
}

void ReportFileNotWritten(const std::string& what, const std::string& folder,
                          const std::string& reason) {
  Announce(what + " not saved: " + (reason.empty() ? "write failed" : reason) + " (" + folder +
           ")");
}

bool SavePending(SavedFile file) { return !pending[Slot(file)].empty(); }

std::vector<std::string> UnsavedNotes() {
  std::vector<std::string> notes;
  for (const std::string& note : pending) {
    if (!note.empty()) notes.push_back(note);
  }
  return notes;
}

}  // namespace crownlift
