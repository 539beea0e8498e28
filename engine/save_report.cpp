// save_report.cpp - reporting failed and recovered saves of the user files.
#include "engine/save_report.h"

#include <cstdio>    // Required for: the line on standard error
#include <iterator>  // Required for: std::size

#include "engine/frame_end.h"  // Required for: AddMessage
#include "engine/state.h"      // Required for: LogLine, TheGame()

namespace crownlift {
namespace {

// What each file is called, in the order of SavedFile: in the notes, and
// as its file name.
struct FileWords {
  const char* what;
  const char* fileName;
};
constexpr FileWords kFiles[] = {
    {"Settings", "Setup.ini"}, {"Scores", "nuscores.dat"}, {"Replays", "replays/"}};
constexpr int kFileCount = static_cast<int>(std::size(kFiles));
static_assert(static_cast<int>(SavedFile::Replays) == kFileCount - 1,
              "every SavedFile has its words in kFiles");

// The note of the failed save of each file, empty when it is on disk.
std::string pending[kFileCount];
std::string filesFolderLabel = "Files";

int Slot(SavedFile file) { return static_cast<int>(file); }

// Where the file lives, as the player finds it.
std::string FolderOf(SavedFile file) {
  if (file == SavedFile::SetupFile) return filesFolderLabel;
  std::string game = GameFolderName(TheGame().WeekNumber);
  if (!game.empty() && game.back() == '/') game.pop_back();
  if (file == SavedFile::Replays) game += "/replays";
  return filesFolderLabel + "/" + game;
}

std::string WhatOf(SavedFile file) { return kFiles[Slot(file)].what; }

std::string FileNameOf(SavedFile file) { return kFiles[Slot(file)].fileName; }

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
