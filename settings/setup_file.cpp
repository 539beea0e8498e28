// setup_file.cpp - reading and writing Setup.ini, choosing the audio driver.
//
// Layout as written (CR LF after every line):
//   [Graphics] / Fullscreen = False|True / GFX Engine = OpenGL|DX9|DX7 /
//   Width=n / Height=n / (ESS=1 ; ... when slow) / "" /
//   [Audio] / Master = n / Sound = n / Music = n / AudioDriver = name /
//   "; AudioDriver = name" for each offered driver / "" /
//   [Controls] / Key=i,code for each binding above 0.
#include "settings/setup_file.h"

#include <climits>  // Required for: INT_MAX, where the readers saturate
#include <cstdio>   // Required for: the line on standard error
#include <map>      // Required for: the numbers kept as read

#include "controls/bindings.h"   // Required for: Bindings
#include "platform/platform.h"   // Required for: files, folders, audio drivers
#include "settings/text.h"       // Required for: FieldOf, Trimmed, LeadingMagnitude
#include "shell/identity.h"      // Required for: the game folder's name
#include "engine/save_report.h"  // Required for: ReportSave
#include "shell/state.h"         // Required for: Settings, LogLine

namespace crownlift {

std::vector<std::string> AudioDrivers;
bool DriverNamedInFile = false;

namespace {
// A number in the file too large for its setting (Sound=2147483648) is used
// as the largest one, INT_MAX, and written back as the file had it, digits
// and all, for as long as the setting keeps that value: only a change made in
// the overlay changes the file.
std::map<int, std::string> numbersAsRead;
}  // namespace

void ResetSetupFile() {
  AudioDrivers.clear();
  DriverNamedInFile = false;
  numbersAsRead.clear();
}

namespace {

constexpr const char* kSetupFileName = "Setup.ini";
constexpr const char* kSlowSystemLine =
    "ESS=1 ; This is a slow system, and things must run a wee bit slower for it.  Awww..";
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

// Every comparison is made, but the keys are distinct, so at most one applies.
void ApplySetupLine(const std::string& line) {
  std::string key = UpperCased(Trimmed(FieldOf(line, "=", 1)));
  std::string value = Trimmed(FieldOf(line, "=", 2));
  if (key == "AUDIODRIVER") ApplyAudioDriverLine(value);
  if (key == "FULLSCREEN") {
    std::string upper = UpperCased(value);
    if (upper == "TRUE" || upper == "ON") {
      Settings[Fullscreen] = 1;
      LogLine("\tSetting to Fullscreen");
    }
  }
  if (key == "GFX ENGINE" || key == "GFXENGINE") {
    std::string upper = UpperCased(value);
    if (upper == "DX9") {
      Settings[GfxEngine] = 1;
      LogLine("\tDirectX 9 Mode");
    } else if (upper == "DX7") {
      Settings[GfxEngine] = 2;
      LogLine("\tDirectX 7 Mode");
    }
  }
  if (key == "WIDTH") ReadSetting(Width, value);
  if (key == "HEIGHT") ReadSetting(Height, value);
  if (key == "ESS") {
    Settings[SlowSystem] = 1;
    LogLine("\tAssuming Emergency Slow System values.");
  }
  if (key == "KEY") ApplyKeyLine(value);
  if (key == "MASTER") ReadSetting(MasterVolume, value);
  if (key == "SOUND") ReadSetting(SoundVolume, value);
  if (key == "MUSIC") ReadSetting(MusicVolume, value);
}

std::string GfxEngineName(int engine) {
  if (engine == 1) return "DX9";
  if (engine == 2) return "DX7";
  return "OpenGL";
}

std::string ComposeSetupFile() {
  std::string text;
  auto line = [&text](const std::string& s) {
    text += s;
    text += "\r\n";
  };
  line("[Graphics]");
  line(Settings[Fullscreen] ? "Fullscreen = True" : "Fullscreen = False");
  line("GFX Engine = " + GfxEngineName(Settings[GfxEngine]));
  line("Width=" + SettingText(Width));
  line("Height=" + SettingText(Height));
  if (Settings[SlowSystem] == 1) line(kSlowSystemLine);
  line("");
  line("[Audio]");
  line("Master = " + SettingText(MasterVolume));
  line("Sound = " + SettingText(SoundVolume));
  line("Music = " + SettingText(MusicVolume));
  line("AudioDriver = " + DriverName(Settings[AudioDriver]));
  for (const std::string& name : AudioDrivers) line("; AudioDriver = " + name);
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
  if (platform::KindOfPath(kSetupFileName) != platform::PathKind::File) return;
  LogLine("\tReading Setup File");
  std::string bytes;
  if (!platform::ReadWholeFile(kSetupFileName, bytes, kMaxSetupFileBytes)) {
    // Too large to be a settings file (or gone meanwhile): the defaults stay.
    const std::string note = "\tSetup.ini not read: " + platform::LastFileError();
    LogLine(note);
    std::fprintf(stderr, "crownlift: %s\n", note.c_str() + 1);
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
  platform::ChangeFolder("..");
  // A file that cannot be written leaves the settings in memory as they are,
  // and says so; the next write tries again.
  const bool saved = platform::WriteFileAtomically(kSetupFileName, ComposeSetupFile());
  const std::string reason = saved ? "" : platform::LastFileError();
  platform::ChangeFolder(GameFolderName(WeekNumber));
  ReportSave(SavedFile::Settings, saved, reason);
  return saved;
}

}  // namespace crownlift
