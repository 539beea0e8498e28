// scores.cpp - the score records, their order, the time stamp and nuscores.dat.
//
// The file is read once per start and rewritten whole, in one step, after
// every run and at shutdown, so a crash or a kill loses nothing already
// recorded. Reading never fails: a line that does not decode is dropped and
// the rest still loads; the file as it was is first copied beside it.
#include "scores/scores.h"

#include <set>     // Required for: the stamps of the runs listed
#include <vector>  // Required for: the lines of the file

#include "platform/platform.h"  // Required for: files, DateText, TimeText
#include "scores/replays.h"     // Required for: RemoveReplaysOfOtherRuns
#include "settings/text.h"  // Required for: FieldOf, Trimmed, LeadingInteger64, LeadingMagnitude
#include "engine/save_report.h"  // Required for: ReportSave

namespace crownlift {

std::list<Scores> LocalScores;
std::string PlayerName = "Player";
std::string AccountName;
std::string AccountPassword;

namespace {

const char* const kScoreFile = "nuscores.dat";
// Damaged copies: nuscores.dat.bad, then nuscores.dat.bad2 .. nuscores.dat.bad99,
// so a second damaged load never replaces the first copy.
const char* const kDamagedCopy = "nuscores.dat.bad";
constexpr int kDamagedCopyCount = 99;
// A hundred thousand runs take about 20 MB; a file ten times larger than
// that is not read (and, unread, never replaced).
constexpr size_t kMaxScoreFileBytes = size_t(256) << 20;
constexpr int kBestUsed = 30;

// Set by the first LoadScores after start-up; a display change that runs the
// asset loading again must not throw away the runs recorded since.
bool scoresLoaded = false;
// The bytes of a file that lost lines while loading, until they are safely
// in nuscores.dat.bad; no save may replace the file before that.
bool damagedCopyPending = false;
std::string damagedBytes;
// Set when nuscores.dat was there but could not be read: its runs are not in
// the list, so no save may replace it during this run.
std::string unreadableReason;

// The stamps of the runs the file holds (or will, once saved): the replays
// kept are theirs.
std::set<int64_t> ListedStamps() {
  std::set<int64_t> stamps;
  for (const Scores& record : LocalScores) {
    if (record.GameMode >= 0) stamps.insert(record.Timestamp);
  }
  return stamps;
}

// Lines end at LF with a CR before it dropped; a final line end gives no empty
// last line. An empty file still has its (empty) first line.
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    start = end + 1;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string DamagedCopyName(int n) {
  return n == 1 ? std::string(kDamagedCopy) : kDamagedCopy + std::to_string(n);
}

// Keeps the damaged bytes in the first free copy, or finds them already kept
// there. The copy takes the permissions of the file it copies. On failure
// reason says why.
bool WriteDamagedCopy(std::string& reason) {
  if (!damagedCopyPending) return true;
  for (int n = 1; n <= kDamagedCopyCount; ++n) {
    const std::string name = DamagedCopyName(n);
    if (platform::KindOfPath(name) != platform::PathKind::None) {
      std::string kept;
      if (!platform::ReadWholeFile(name, kept) || kept != damagedBytes) continue;
    } else if (!platform::WriteFileAtomically(name, damagedBytes, kScoreFile)) {
      reason = "damaged file not backed up, " + platform::LastFileError();
      return false;
    }
    damagedCopyPending = false;
    damagedBytes.clear();
    return true;
  }
  reason =
      "damaged file not backed up, " + std::to_string(kDamagedCopyCount) + " backups already kept";
  return false;
}

void SortScores() {
  LocalScores.sort([](const Scores& a, const Scores& b) { return a.Compare(b) < 0; });
}

// A record from a decoded line, or false when its main part holds no "|".
bool RecordFromLine(const std::string& line, Scores& record) {
  const std::string mark = SectionMark;
  const size_t at = line.find(mark);
  const std::string main = line.substr(0, at);
  const std::string best = at == std::string::npos ? "" : line.substr(at + mark.size());
  if (main.find('|') == std::string::npos) return false;
  auto field = [&main](int n) { return FieldOf(main, "|", n); };
  record.Score = LeadingInteger64(field(1));
  record.Name = Trimmed(field(2));
  record.Badges = LeadingMagnitude(field(3));
  record.Timestamp = LeadingInteger64(field(4));
  record.Level = LeadingMagnitude(field(5));
  record.GameMode = LeadingMagnitude(field(6));
  record.GameFlags = LeadingMagnitude(field(7));
  record.Quit = LeadingMagnitude(field(8));
  for (int i = 1; i <= kBestUsed; ++i) record.Best[i] = LeadingMagnitude(FieldOf(best, "|", i));
  return true;
}

// Reads the file into the lists; true when a line had to be dropped.
bool ReadScoreFile(const std::string& bytes) {
  const std::vector<std::string> lines = LinesOf(bytes);
  bool damaged = false;

  const std::string credentials = Unscramble(lines[0], GameCode);
  AccountName = FieldOf(credentials, "|", 1);
  AccountPassword = FieldOf(credentials, "|", 2);
  if (credentials == "XXX" && !lines[0].empty()) damaged = true;

  LocalScores.clear();
  bool first = true;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (line.size() > 2) line = Unscramble(line, "");
    Scores record;
    if (!RecordFromLine(line, record)) {
      if (!lines[i].empty()) damaged = true;
      continue;
    }
    if (first) PlayerName = record.Name;
    first = false;
    LocalScores.push_back(std::move(record));
  }
  SortScores();
  return damaged;
}

std::string StampPart(const std::string& text, size_t from, size_t count) {
  return from < text.size() ? text.substr(from, count) : "";
}

}  // namespace

int32_t Scores::Compare(const Scores& other) const {
  if (other.Timestamp > Timestamp) return 1;
  if (other.Timestamp < Timestamp) return -1;
  return 0;
}

void CreateScoreLists() {
  LocalScores.clear();
  PlayerName = "Player";
  AccountName.clear();
  AccountPassword.clear();
  scoresLoaded = false;
  damagedCopyPending = false;
  damagedBytes.clear();
  unreadableReason.clear();
}

void RemoveScoreTemporaries() {
  std::vector<std::string> names{kScoreFile};
  for (int n = 1; n <= kDamagedCopyCount; ++n) names.push_back(DamagedCopyName(n));
  platform::RemoveLeftoverTemporaries(".", names);
}

void LoadScores() {
  if (scoresLoaded) return;
  scoresLoaded = true;
  if (platform::KindOfPath(kScoreFile) != platform::PathKind::File) return;
  std::string bytes;
  if (!platform::ReadWholeFile(kScoreFile, bytes, kMaxScoreFileBytes)) {
    unreadableReason = NotReadReason(platform::LastFileError());
    ReportNotRead(SavedFile::Scores, platform::LastFileError());
    return;
  }
  if (ReadScoreFile(bytes)) {
    damagedBytes = std::move(bytes);
    damagedCopyPending = true;
    std::string reason;
    if (!WriteDamagedCopy(reason)) ReportSave(SavedFile::Scores, false, reason);
  }
  RemoveReplaysOfOtherRuns(ListedStamps());
}

bool SaveScores() {
  // Before the file is read (the program asked to end while start-up read
  // its settings) nothing is in memory to save: the file stays as it is.
  if (!scoresLoaded && LocalScores.empty()) return true;
  // The damaged file is replaced only once its bytes are kept beside it.
  if (!unreadableReason.empty()) {
    ReportSave(SavedFile::Scores, false, unreadableReason);
    return false;
  }
  std::string reason;
  if (!WriteDamagedCopy(reason)) {
    ReportSave(SavedFile::Scores, false, reason);
    return false;
  }
  std::string text = Scramble(AccountName + "|" + AccountPassword, GameCode) + "\r\n";
  SortScores();
  const std::string mark = SectionMark;
  for (const Scores& record : LocalScores) {
    if (record.GameMode < 0) continue;
    text += Scramble(ScoreLine(record) + mark + BestLine(record), "");
    text += "\r\n";
  }
  // A file that cannot be written keeps the old one; the list stays in memory,
  // the failure is reported and the next save tries again.
  const bool saved = platform::WriteFileAtomically(kScoreFile, text);
  ReportSave(SavedFile::Scores, saved, saved ? "" : platform::LastFileError());
  // The runs this save left out (older than a table keeps) take their
  // replays with them; a list never read from the file names too few.
  if (saved && scoresLoaded) RemoveReplaysOfOtherRuns(ListedStamps());
  return saved;
}

int64_t RecordRun(int64_t finalScore, int32_t badges,
                  const std::array<int, kBestCount>& levelResults, int32_t variantLevel,
                  int32_t difficulty, int32_t variantFlags, bool quit) {
  Scores record;
  record.Score = finalScore;
  record.Timestamp = StampNow();
  record.Badges = badges;
  record.Name = PlayerName;
  for (int i = 1; i <= kBestUsed; ++i) record.Best[i] = levelResults[i];
  record.Level = variantLevel;
  record.GameMode = difficulty;
  record.GameFlags = variantFlags;
  record.Quit = quit ? 1 : 0;
  const int64_t stamp = record.Timestamp;
  LocalScores.push_back(std::move(record));
  SortScores();
  SaveScores();
  return stamp;
}

void CleanAccountTexts() {
  static const char kRefused[] = "*\"'-+&?{}[]~#\\/:;";
  for (std::string* text : {&AccountName, &AccountPassword}) {
    for (const char* c = kRefused; *c; ++c) {
      for (char& ch : *text) {
        if (ch == *c) ch = '_';
      }
    }
  }
}

int64_t StampNow() {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string date = platform::DateText();
  for (char& c : date) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string time = platform::TimeText();
  const int64_t year = LeadingMagnitude(StampPart(date, 7, 4));
  const std::string monthName = StampPart(date, 3, 3);
  int64_t month = 0;
  for (int m = 0; m < 12; ++m) {
    if (monthName == kMonths[m]) month = m + 1;
  }
  const int64_t day = LeadingMagnitude(StampPart(date, 0, 2));
  const int64_t hours = LeadingMagnitude(StampPart(time, 0, 2));
  const int64_t minutes = LeadingMagnitude(StampPart(time, 3, 2));
  const int64_t seconds = LeadingMagnitude(StampPart(time, 6, 2));
  return ((((year * 12 + month) * 31 + day) * 24 + hours) * 60 + minutes) * 60 + seconds;
}

std::string ScoreLine(const Scores& record) {
  return std::to_string(record.Score) + "|" + record.Name + "|" + std::to_string(record.Badges) +
         "|" + std::to_string(record.Timestamp) + "|" + std::to_string(record.Level) + "|" +
         std::to_string(record.GameMode) + "|" + std::to_string(record.GameFlags) + "|" +
         std::to_string(record.Quit);
}

std::string BestLine(const Scores& record) {
  std::string line;
  for (int i = 1; i <= kBestUsed; ++i) {
    if (i > 1) line += "|";
    line += std::to_string(record.Best[i]);
  }
  return line;
}

}  // namespace crownlift
