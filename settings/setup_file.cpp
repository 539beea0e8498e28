// setup_file.cpp - reading and writing Setup.ini, choosing the audio driver.
//
// Layout as written (CR LF after every line):
//   [Graphics] / Fullscreen = False|True / GFX Engine = OpenGL|DX9|DX7 /
//   Width=n / Height=n / (ESS=1 ; ... when slow) / "" /
//   [Audio] / Master = n / Sound = n / Music = n / AudioDriver = name /
//   "; AudioDriver = name" for each offered driver / "" /
//   [Controls] / Key=i,code for each binding above 0.
#include "settings/setup_file.h"

#include <cstdio>  // Required for: the line on standard error

#include "controls/bindings.h"  // Required for: Bindings
#include "platform/platform.h"  // Required for: files, folders, audio drivers
#include "settings/text.h"      // Required for: FieldOf, Trimmed, LeadingMagnitude
#include "shell/identity.h"     // Required for: the game folder's name
#include "shell/save_report.h"  // Required for: ReportSave
#include "shell/state.h"        // Required for: Settings, LogLine

namespace crownlift {

std::vector<std::string> AudioDrivers;
bool DriverNamedInFile = false;

void ResetSetupFile() {
  AudioDrivers.clear();
  DriverNamedInFile = false;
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
  if (key == "WIDTH") Settings[Width] = LeadingMagnitude(value);
  if (key == "HEIGHT") Settings[Height] = LeadingMagnitude(value);
  if (key == "ESS") {
    Settings[SlowSystem] = 1;
    LogLine("\tAssuming Emergency Slow System values.");
  }
  if (key == "KEY") ApplyKeyLine(value);
  if (key == "MASTER") Settings[MasterVolume] = LeadingMagnitude(value);
  if (key == "SOUND") Settings[SoundVolume] = LeadingMagnitude(value);
  if (key == "MUSIC") Settings[MusicVolume] = LeadingMagnitude(value);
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
  line("Width=" + std::to_string(Settings[Width]));
  line("Height=" + std::to_string(Settings[Height]));
  if (Settings[SlowSystem] == 1) line(kSlowSystemLine);
  line("");
  line("[Audio]");
  line("Master = " + std::to_string(Settings[MasterVolume]));
  line("Sound = " + std::to_string(Settings[SoundVolume]));
  line("Music = " + std::to_string(Settings[MusicVolume]));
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
    std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), note.c_str() + 1);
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
