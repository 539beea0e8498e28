// setup_file.cpp - reading and writing Setup.ini, choosing the audio driver.
//
// The settings' lines come from kSettingTable (settings/setting_table.h), in
// its order, each section headed by its name; then the bindings. Today's
// layout (CR LF after every line):
//   [Graphics] / Fullscreen = False|True / GFX Engine = OpenGL|DX9|DX7 /
//   Width=n / Height=n / (ESS=1 ; ... when slow) / "" /
//   [Audio] / Master = n / Sound = n / Music = n / AudioDriver = name /
//   "; AudioDriver = name" for each offered driver / "" /
//   [Controls] / Key=i,code for each binding above 0.
#include "settings/setup_file.h"

#include <climits>     // Required for: INT_MAX, where the readers saturate
#include <functional>  // Required for: the line writer handed to each setting
#include <map>         // Required for: the numbers kept as read

#include "controls/bindings.h"   // Required for: Bindings
#include "engine/save_report.h"  // Required for: ReportSave
#include "platform/platform.h"   // Required for: files, folders, audio drivers
#include "settings/text.h"       // Required for: FieldOf, Trimmed, LeadingMagnitude
#include "engine/state.h"        // Required for: Settings, LogLine
// Last: SavedFile::SetupFile (save_report.h) would shadow a Settings seen before it.
#include "settings/setting_table.h"  // Required for: kSettingTable, what each line means

namespace crownlift {

std::vector<std::string> AudioDrivers;
bool DriverNamedInFile = false;

namespace {
// A number in the file too large for its setting (Sound=2147483648) is used
// as the largest one, INT_MAX, and written back as the file had it, digits
// and all, for as long as the setting keeps that value: only a change made in
// the overlay changes the file.
std::map<int, std::string> numbersAsRead;
// The folder Setup.ini was read from (Files/, as the kernel found it), so
// that it is written back there and nowhere else, whatever link the game
// folder is.
std::string setupFolder;
// Set when Setup.ini was there but could not be read: the settings it holds
// are not in memory, so no save may replace it during this run.
std::string unreadableReason;
}  // namespace

void ResetSetupFile() {
  AudioDrivers.clear();
  DriverNamedInFile = false;
  numbersAsRead.clear();
  setupFolder.clear();
  unreadableReason.clear();
}

namespace {

constexpr const char* kSetupFileName = "Setup.ini";
constexpr int kStoredBindings = 100;  // entries 0..99; entry 100 is never stored
// The file as written is under 2 KB; a hand-edited one may carry comments or
// absurdly long lines, which are read. Past 32 MB it is not a settings file
// and is not read at all.
constexpr size_t kMaxSetupFileBytes = size_t(32) << 20;

// ASCII only, independent of the C locale.
std::string UpperCased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool BeginsWith(const std::string& name, const std::string& upperPrefix) {
  return UpperCased(name.substr(0, upperPrefix.size())) == upperPrefix;
}

std::string DriverName(int index) {
  if (index < 0 || index >= static_cast<int>(AudioDrivers.size())) return "";
  return AudioDrivers[index];
}

void ApplyAudioDriverLine(const std::string& value) {
  DriverNamedInFile = true;
  for (size_t i = 0; i < AudioDrivers.size(); ++i) {
    if (AudioDrivers[i] == value) Settings[AudioDriver] = static_cast<int>(i);
  }
}

void ApplyKeyLine(const std::string& value) {
  int index = LeadingMagnitude(FieldOf(value, ",", 1));
  int code = LeadingMagnitude(FieldOf(value, ",", 2));
  if (index >= 0 && index < kStoredBindings) Bindings[index] = code;
}

// The digits of the number at the start of text, without sign or leading zeros.
std::string MagnitudeDigits(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i + 1 < text.size() && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
  std::string digits;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
  return digits;
}

void ReadSetting(int slot, const std::string& value) {
  Settings[slot] = LeadingMagnitude(value);
  numbersAsRead.erase(slot);
  if (Settings[slot] == INT_MAX) numbersAsRead[slot] = MagnitudeDigits(value);
}

std::string SettingText(int slot) {
  const auto kept = numbersAsRead.find(slot);
  if (kept != numbersAsRead.end() && Settings[slot] == INT_MAX) return kept->second;
  return std::to_string(Settings[slot]);
}

bool KeyMatches(const std::string& upperKey, const SettingEntry& entry) {
  return upperKey == UpperCased(entry.key) || (entry.alias && upperKey == UpperCased(entry.alias));
}

// Whether the upper-cased value is one of the choices ("TRUE|ON").
bool WordMatches(const std::string& upperValue, const char* choices) {
  if (!choices) return false;
  const std::string all = choices;
  size_t from = 0;
  while (true) {
    const size_t bar = all.find('|', from);
    if (all.substr(from, bar == std::string::npos ? std::string::npos : bar - from) == upperValue)
      return true;
    if (bar == std::string::npos) return false;
    from = bar + 1;
  }
}

void SetFromFile(const SettingEntry& entry, int value) {
  Settings[entry.slot] = value;
  if (value >= 0 && value < kSettingWordCount && entry.notes[value]) LogLine(entry.notes[value]);
}

void ApplySettingLine(const SettingEntry& entry, const std::string& value) {
  switch (entry.format) {
    case SettingFormat::Number:
      ReadSetting(entry.slot, value);
      break;
    case SettingFormat::Words:
    case SettingFormat::Flag:
      for (int v = 0; v < kSettingWordCount; ++v) {
        if (WordMatches(UpperCased(value), entry.readWords[v])) SetFromFile(entry, v);
      }
      break;
    case SettingFormat::Marker:
      SetFromFile(entry, 1);
      break;
    case SettingFormat::AudioDriver:
      ApplyAudioDriverLine(value);
      break;
    case SettingFormat::Unstored:
      break;
  }
}

// The keys are distinct, so a line applies to one setting at most.
void ApplySetupLine(const std::string& line) {
  std::string key = UpperCased(Trimmed(FieldOf(line, "=", 1)));
  std::string value = Trimmed(FieldOf(line, "=", 2));
  if (key == "KEY") {
    ApplyKeyLine(value);
    return;
  }
  for (const SettingEntry& entry : kSettingTable) {
    if (entry.format != SettingFormat::Unstored && KeyMatches(key, entry)) {
      ApplySettingLine(entry, value);
      return;
    }
  }
}

// The setting's lines as written, none for a marker that is off.
void ComposeSettingLines(const SettingEntry& entry,
                         const std::function<void(const std::string&)>& line) {
  const int value = Settings[entry.slot];
  const std::string head = std::string(entry.key) + entry.separator;
  switch (entry.format) {
    case SettingFormat::Number:
      line(head + SettingText(entry.slot));
      break;
    case SettingFormat::Words:
      // A value without a word of its own is written as the first word.
      line(head + (value >= 0 && value < kSettingWordCount && entry.words[value]
                       ? entry.words[value]
                       : entry.words[0]));
      break;
    case SettingFormat::Flag:
      line(head + entry.words[value != 0 ? 1 : 0]);
      break;
    case SettingFormat::Marker:
      if (value == 1) line(entry.words[1]);
      break;
    case SettingFormat::AudioDriver:
      line(head + DriverName(value));
      for (const std::string& name : AudioDrivers) line("; " + head + name);
      break;
    case SettingFormat::Unstored:
      break;
  }
}

std::string ComposeSetupFile() {
  std::string text;
  auto line = [&text](const std::string& s) {
    text += s;
    text += "\r\n";
  };
  const char* section = nullptr;
  for (const SettingEntry& entry : kSettingTable) {
    if (entry.format == SettingFormat::Unstored) continue;
    if (!section || std::string(section) != entry.section) {
      if (section) line("");
      section = entry.section;
      std::string heading = "[";
      heading += section;
      line(heading + "]");
    }
    ComposeSettingLines(entry, line);
  }
  line("");
  line("[Controls]");
  for (int i = 0; i < kStoredBindings; ++i) {
    if (Bindings[i] > 0) line("Key=" + std::to_string(i) + "," + std::to_string(Bindings[i]));
  }
  return text;
}

}  // namespace

void ReadSetupFile() {
  AudioDrivers = platform::AudioDriverNames();
  DriverNamedInFile = false;
  setupFolder = platform::CurrentFolder();
  unreadableReason.clear();
  if (platform::KindOfPath(kSetupFileName) != platform::PathKind::File) return;
  LogLine("\tReading Setup File");
  std::string bytes;
  if (!platform::ReadWholeFile(kSetupFileName, bytes, kMaxSetupFileBytes)) {
    // Unreadable (another user's file, an I/O error part way) or too large
    // to be a settings file: the defaults are played on, and the file is
    // left as it is for the player to put right.
    unreadableReason = NotReadReason(platform::LastFileError());
    ReportNotRead(SavedFile::SetupFile, platform::LastFileError());
    return;
  }
  // A line ends at LF, at a zero byte or at the end; CRs are dropped. An empty
  // file still reads as one empty line.
  size_t pos = 0;
  do {
    std::string line;
    while (pos < bytes.size()) {
      char c = bytes[pos++];
      if (c == '\n' || c == '\0') break;
      if (c != '\r') line += c;
    }
    ApplySetupLine(line);
  } while (pos < bytes.size());
}

void ChooseAudioDriver() {
  if (!DriverNamedInFile) {
    // The last "Direct..." wins; failing that the first "OpenAL..." or "Free...".
    bool chosen = false;
    for (size_t i = 0; i < AudioDrivers.size(); ++i) {
      const std::string& name = AudioDrivers[i];
      if (BeginsWith(name, "OPENAL") && !chosen) {
        Settings[AudioDriver] = static_cast<int>(i);
        chosen = true;
      }
      if (BeginsWith(name, "FREE") && !chosen) {
        Settings[AudioDriver] = static_cast<int>(i);
        chosen = true;
      }
      if (BeginsWith(name, "DIRECT")) {
        Settings[AudioDriver] = static_cast<int>(i);
        chosen = true;
      }
    }
  }
  LogLine("Setting Audio Driver");
  std::string name = DriverName(Settings[AudioDriver]);
  if (!name.empty() && platform::AudioDriverExists(name)) {
    if (!BeginsWith(name, "OPENAL")) {
      platform::SetAudioDriver(name);
    } else if (platform::EnableOpenAL()) {
      platform::SetAudioDriver(name);
    }
  }
  LogLine("Set Audio Driver");
  LogLine("");
}

void RemoveSetupTemporaries() { platform::RemoveLeftoverTemporaries(".", {kSetupFileName}); }

bool WriteSetupFile() {
  if (!unreadableReason.empty()) {
    ReportSave(SavedFile::SetupFile, false, unreadableReason);
    return false;
  }
  // Without a file read first (a test's fixture), Files/ is the game
  // folder's parent.
  const std::string path = (setupFolder.empty() ? "../" : setupFolder) + kSetupFileName;
  // A file that cannot be written leaves the settings in memory as they are,
  // and says so; the next write tries again.
  const bool saved = platform::WriteFileAtomically(path, ComposeSetupFile());
  ReportSave(SavedFile::SetupFile, saved, saved ? "" : platform::LastFileError());
  return saved;
}

}  // namespace crownlift
