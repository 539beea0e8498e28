// replays.cpp - keeping, finding and reading the replays of recorded runs.
#include "scores/replays.h"

#include <iterator>  // Required for: std::next
#include <map>       // Required for: replays not yet saved
#include <set>       // Required for: the stamps that have a replay
#include <utility>   // Required for: std::move
#include <vector>    // Required for: folder listings

#include "engine/save_report.h"  // Required for: ReportSave
#include "platform/platform.h"   // Required for: files and folders

namespace crownlift {
namespace {

constexpr const char* kReplayExtension = ".clrp";

std::set<int64_t> kept;                  // stamps with a replay on disk or pending
std::map<int64_t, std::string> pending;  // replays not yet saved, by stamp
bool found = false;                      // FindReplays has read the folder

// The stamp a replay's file name stands for: digits (a minus sign first at
// most) and the extension, nothing else.
bool StampOfName(const std::string& name, int64_t& stamp) {
  const std::string extension = kReplayExtension;
  if (name.size() <= extension.size() ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
    return false;
  }
  const std::string digits = name.substr(0, name.size() - extension.size());
  size_t at = digits[0] == '-' ? 1 : 0;
  if (at == digits.size() || digits.size() - at > 18) return false;
  int64_t value = 0;
  for (; at < digits.size(); ++at) {
    if (digits[at] < '0' || digits[at] > '9') return false;
    value = value * 10 + (digits[at] - '0');
  }
  stamp = digits[0] == '-' ? -value : value;
  return true;
}

// replays/ is a folder of the game folder's own: a link there (to wherever
// someone pointed it) is neither read, listed, cleaned nor written through.
bool FolderOurs() {
  return !platform::IsLink(kReplayFolder) &&
         platform::KindOfPath(kReplayFolder) == platform::PathKind::Folder;
}

}  // namespace

void ResetReplays() {
  kept.clear();
  pending.clear();
  found = false;
}

std::string ReplayPath(int64_t stamp) {
  return std::string(kReplayFolder) + "/" + std::to_string(stamp) + kReplayExtension;
}

void RemoveReplayTemporaries() {
  if (!FolderOurs()) return;
  // A temporary is the replay's own name with a suffix, so every name that
  // starts like a replay's is offered.
  std::vector<std::string> names;
  for (const std::string& entry : platform::ListFolder(kReplayFolder)) {
    const size_t cut = entry.find(kReplayExtension);
    if (cut != std::string::npos) names.push_back(entry.substr(0, cut) + kReplayExtension);
  }
  platform::RemoveLeftoverTemporaries(kReplayFolder, names);
}

void FindReplays() {
  if (found) return;
  found = true;
  if (!FolderOurs()) return;
  for (const std::string& entry : platform::ListFolder(kReplayFolder)) {
    int64_t stamp = 0;
    if (StampOfName(entry, stamp)) kept.insert(stamp);
  }
}

void KeepReplay(int64_t stamp, std::string bytes) {
  pending[stamp] = std::move(bytes);
  kept.insert(stamp);
  SaveReplays();
}

void RemoveReplaysOfOtherRuns(const std::set<int64_t>& stamps) {
  for (auto it = pending.begin(); it != pending.end();) {
    it = stamps.count(it->first) ? std::next(it) : pending.erase(it);
  }
  for (auto it = kept.begin(); it != kept.end();) {
    it = stamps.count(*it) ? std::next(it) : kept.erase(it);
  }
  if (!FolderOurs()) return;
  for (const std::string& entry : platform::ListFolder(kReplayFolder)) {
    int64_t stamp = 0;
    if (StampOfName(entry, stamp) && !stamps.count(stamp)) {
      platform::DeletePath(std::string(kReplayFolder) + "/" + entry);
    }
  }
}

bool SaveReplays() {
  if (pending.empty()) return true;
  if (platform::IsLink(kReplayFolder)) {
    ReportSave(SavedFile::Replays, false, "is a link");
    return false;
  }
  if (!platform::CreateFolder(kReplayFolder)) {
    ReportSave(SavedFile::Replays, false, platform::LastFileError());
    return false;
  }
  for (auto it = pending.begin(); it != pending.end();) {
    if (!platform::WriteFileAtomically(ReplayPath(it->first), it->second)) {
      ReportSave(SavedFile::Replays, false, platform::LastFileError());
      return false;
    }
    it = pending.erase(it);
  }
  ReportSave(SavedFile::Replays, true, "");
  return true;
}

bool ReplayKept(int64_t stamp) { return kept.count(stamp) != 0; }

bool ReadReplay(int64_t stamp, std::string& bytes) {
  const auto waiting = pending.find(stamp);
  if (waiting != pending.end()) {
    bytes = waiting->second;
    return true;
  }
  return platform::ReadOwnFile(ReplayPath(stamp), bytes, kMaxReplayBytes);
}

}  // namespace crownlift
