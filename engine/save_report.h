// save_report.h - saying so when Setup.ini, nuscores.dat or a replay could not
// be saved.
//
// Every save of the player's files ends here. A failed save is reported where
// the player looks (a line in the on-screen message log), where a maintainer
// looks (Debug.txt, while it can be written) and on standard error, e.g.
//   "Scores not saved: disk full (Files/270)".
// What failed to save stays in memory and is written by the next save that
// succeeds, which reports that too ("Scores saved (Files/270)"). A healthy run
// reports nothing. At shutdown, a save that still fails is named on the
// farewell screen and ends the process with kUnsavedExitStatus.
#pragma once

#include <string>  // Required for: reasons and notes
#include <vector>  // Required for: the notes of saves still failing

namespace crownlift {

// Setup.ini, the score file, the replays beside it (scores/replays.h). The
// values number the slots of the notes.
enum class SavedFile { SetupFile = 0, Scores = 1, Replays = 2 };

// EX_IOERR of sysexits(3): the program ran, but could not write a file it had
// to. Distinct from 1 (the program could not start: a missing folder, image
// or display) and from the 128 + n of a signal.
inline constexpr int kUnsavedExitStatus = 74;

// Start-up: nothing pending, and the files folder named "Files".
void ResetSaveReports();
// How the notes name the folder of the player's files: "Files" (beside the
// program) unless start-up says otherwise, e.g. an installed program's
// "/home/ann/.local/share/crownlift"; the score file's notes add the game
// folder ("Files/270").
void SetFilesFolderLabel(const std::string& label);
const std::string& FilesFolderLabel();
// Records the outcome of one save. saved false: reason says why in a few
// words (as platform::LastFileError gives it).
void ReportSave(SavedFile file, bool saved, const std::string& reason);
// A file written once and never retried (a screenshot) that could not be
// written: said in the same three places, e.g.
//   "Screenshot not saved: name taken (Files)".
// It does not count as unsaved at shutdown.
void ReportFileNotWritten(const std::string& what, const std::string& folder,
                          const std::string& reason);
// file is there but could not be read at start-up (reason in a few words, as
// platform::LastFileError gives it): what it holds is not in memory, so no
// save may replace it this run. Said once, in the same three places, e.g.
//   "Setup.ini not read: permission denied; it will not be replaced (Files)",
// and noted as unsaved from now on: every save of it then fails with
//   "Settings not saved: the old file could not be read, permission denied (Files)".
void ReportNotRead(SavedFile file, const std::string& reason);
// The reason every save of a file that could not be read fails with.
std::string NotReadReason(const std::string& reason);
// Whether the last save of file failed, so its contents are only in memory.
bool SavePending(SavedFile file);
// The messages of every save that failed last time it was tried, settings
// first; empty when everything is on disk.
std::vector<std::string> UnsavedNotes();

}  // namespace crownlift
