// replays.h - the replays kept beside the score file, one file per run.
//
// A game that records its runs hands each run's recording over as bytes once
// the run is in the score list (RecordRun gives its time stamp). The replay
// is kept in the game folder's replays/ folder as "<stamp>.clrp", named by
// the run record's Timestamp: that is how the Hiscore tab finds a run's
// replay, and the score file itself does not change. The bytes are the
// game's own; the engine only keeps them.
//
// Saving keeps the score file's rules: each file is written whole in one
// step (a link at its name is replaced, never followed), new files and the
// folder take the umask, and a save that fails is reported (SavedFile::Replays
// in engine/save_report.h), kept in memory and tried again with the next
// run's save and at shutdown. Replays come from anywhere a file can, so no
// link is followed to one: a replay that is a link is not read, and a
// replays/ folder that is a link is neither read, listed nor written (its
// saves fail as "is a link" until it is a folder).
//
// Depends on: files (platform/platform.h), the save report (engine/save_report.h).
#pragma once

#include <cstdint>  // Required for: 64-bit stamps
#include <set>      // Required for: the runs whose replays stay
#include <string>   // Required for: the replay's bytes

namespace crownlift {

inline constexpr const char* kReplayFolder = "replays";
// A replay is a few kilobytes; a file larger than this is not one.
inline constexpr size_t kMaxReplayBytes = size_t(16) << 20;

// Start-up: nothing pending, no folder read yet.
void ResetReplays();
// Start-up, in the game folder: removes what a save killed half way left in
// replays/ (its temporary files).
void RemoveReplayTemporaries();
// In the game folder: notes which runs have a replay, the first time it is
// called after ResetReplays (later calls, after a display change, keep what
// is known).
void FindReplays();
// Keeps a run's replay, saving it at once. A second replay for the same
// stamp (two runs recorded in the same second) replaces the first.
void KeepReplay(int64_t stamp, std::string bytes);
// Deletes every replay, on disk or pending, of a run not among stamps (the
// runs the score file holds): the score file has been read or saved, so a
// replay no run names is one the table has dropped.
void RemoveReplaysOfOtherRuns(const std::set<int64_t>& stamps);
// Saves every replay not yet on disk; true when none is left pending.
bool SaveReplays();
// Whether the run recorded at stamp has a replay, on disk or pending.
bool ReplayKept(int64_t stamp);
// The replay of the run recorded at stamp; false when there is none or it
// cannot be read (LastFileError says why).
bool ReadReplay(int64_t stamp, std::string& bytes);
// "replays/<stamp>.clrp", relative to the game folder.
std::string ReplayPath(int64_t stamp);

}  // namespace crownlift
