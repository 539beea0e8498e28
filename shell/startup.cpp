// startup.cpp - the start-up sequence: the files before the first frame,
// then the display set-up and the wait as a screen.
#include "shell/startup.h"

#include <cstdio>   // Required for: the line on standard error
#include <memory>   // Required for: the display set-up screen
#include <string>   // Required for: the notes of folders not locked
#include <utility>  // Required for: std::pair
#include <vector>

#include "audio/effects.h"       // Required for: ResetSoundEffects
#include "controls/bindings.h"   // Required for: ResetControls
#include "engine/calibration.h"  // Required for: ResetCalibration
#include "engine/draw.h"         // Required for: ResetDrawCounts
#include "engine/frame_end.h"    // Required for: ResetFrameServices
#include "platform/platform.h"
#include "scores/replays.h"          // Required for: ResetReplays, RemoveReplayTemporaries
#include "scores/score_table.h"      // Required for: ResetScoreTable
#include "scores/scores.h"           // Required for: CreateScoreLists
#include "scores/scramble.h"         // Required for: BuildTitleKey
#include "settings/overlay.h"        // Required for: ResetSettingsOverlay
#include "settings/setting_table.h"  // Required for: the settings' defaults
#include "settings/setup_file.h"  // Required for: ReadSetupFile, ChooseAudioDriver, ResetSetupFile
#include "shell/display.h"        // Required for: DisplaySetUpScreen, ResetCommonAssets
#include "shell/folders.h"        // Required for: where the player's files are
#include "engine/backdrop.h"      // Required for: ResetBackdrop
#include "engine/game.h"          // Required for: TheGame(), the game's reset and identity
#include "engine/save_report.h"   // Required for: ResetSaveReports
#include "shell/runner.h"         // Required for: ResetRunner
#include "engine/state.h"

namespace crownlift {

namespace {

void LogBanner() {
  const std::string dashes(28, '-');
  LogLine("Quillmoor's Pacewright Engine");
  LogLine(dashes);
  LogLine("Week #" + std::to_string(TheGame().WeekNumber));
  LogLine(dashes);
  LogLine(WindowTitle);
  LogLine(dashes);
  LogLine("");
  LogLine("Loading");
}

// Two copies from one folder would share one log, one Setup.ini and one
// score file, each writing over what the other saved: the second one says
// so and ends before it touches any of them.
// An installed program names the folder of the player's files instead of
// its own, which every user shares.
[[noreturn]] void RefuseSecondCopy() {
  const std::string folder =
      CurrentFileLayout().installed ? ProgramFileFolders().files : platform::ProgramFolder();
  const std::string message = TheGame().SecondCopyMessage(folder);
  std::fprintf(stderr, "%s: %s is already running from %s\n", ProgramName().c_str(),
               TheGame().GameTitle, folder.c_str());
  platform::ShowMessageBox(TheGame().GameTitle, message);
  throw ProgramEnd{kAlreadyRunningExitStatus};
}

// The player's files folder becomes current and this process's. An installed
// program first makes it, with its game folder, as the player's umask says;
// a portable one only finds Files/ beside itself.
void EnterOwnFilesFolder() {
  const FileFolders folders = ProgramFileFolders();
  if (CurrentFileLayout().installed) {
    if (folders.files.empty()) {
      FailFilesFolder("$XDG_DATA_HOME/" + CurrentFileLayout().userFolderName,
                      "neither XDG_DATA_HOME nor HOME is set");
    }
    if (!platform::CreateFolder(folders.files + GameFolderName(TheGame().WeekNumber))) {
      FailFilesFolder(folders.files, platform::LastFileError());
    }
    std::string label = folders.files;
    label.pop_back();
    SetFilesFolderLabel(label);
  }
  if (!EnterFilesFolder("")) FailMissingFolder(folders.files);
}

// The folders the saves go to, as the kernel finds them after every link:
// Files/ (Setup.ini, the log, screenshots) and the game folder (the score
// file). Two copies that reach either by any path would write over each
// other's files, so the second is refused before it touches one. A folder
// that cannot be locked for another reason is said on standard error now
// and returned for the log, and the program goes on; a missing game folder
// is named later, as at any start.
std::vector<std::string> LockTheSavedFolders() {
  platform::UnlockFolders();  // a start-up again in the same process
  const std::string game = GameFolderName(TheGame().WeekNumber);
  const std::pair<std::string, std::string> folders[] = {
      {".", FilesFolderLabel()},
      {game, FilesFolderLabel() + "/" + game.substr(0, game.size() - 1)}};
  std::vector<std::string> notes;
  for (const auto& [path, name] : folders) {
    switch (platform::LockFolder(path)) {
      case platform::FolderLock::kTaken:
        break;
      case platform::FolderLock::kHeldElsewhere:
        RefuseSecondCopy();
      case platform::FolderLock::kFailed: {
        const std::string note =
            "Not locked against a second copy: " + platform::LastFileError() + " (" + name + ")";
        if (!platform::PathExists(path)) break;
        std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), note.c_str());
        notes.push_back(note);
        break;
      }
    }
  }
  return notes;
}

}  // namespace

void ResetSharedState() {
  WindowTitle = ComposeWindowTitle();
  Settings.fill(0);
  for (const SettingEntry& entry : kSettingTable) Settings[entry.slot] = entry.defaultValue;
  Display = DisplayRecord{};
  GameContext = GameContextRecord{};
  GameContext.MouseControlled = TheGame().Traits.MouseControlled;
  GameContext.PlayerCount = TheGame().Traits.PlayerCount;
  GameContext.BadgeCount = TheGame().Traits.BadgeCount;
}

// Every module that keeps state has one row, in the order start-up resets
// them: the shared records first, then the game's own tables, then each
// module's. A new module joins by adding its reset here.
void ResetTheGame() { TheGame().ResetGameState(); }
constexpr void (*kResets[])() = {
    ResetSharedState, ResetTheGame,         ResetBackdrop,     ResetFrameServices,
    ResetDrawCounts,  ResetCalibration,     ResetCommonAssets, ResetControls,
    CreateScoreLists, ResetScoreTable,      ResetReplays,      ResetSoundEffects,
    ResetSetupFile,   ResetSettingsOverlay, ResetSaveReports,  ResetRunner,
};

void ResetEngineState() {
  for (void (*reset)() : kResets) reset();
}

StartUpScreen::StartUpScreen() {
  platform::ChangeFolder(platform::ProgramFolder());

  // The title, every shared table with its defaults, the joysticks and the
  // default bindings, the game's own tables.
  ResetEngineState();
  platform::SetWindowTitle(WindowTitle);
  platform::HidePointer();

  // Before any folder change, so nothing can read or write the score file first.
  BuildTitleKey();

  // Without its folders the program has nothing to show: say which is missing.
  EnterOwnFilesFolder();
  const std::vector<std::string> unlocked = LockTheSavedFolders();
  RemoveSetupTemporaries();
  OpenLog("Debug.txt");
  LogBanner();
  for (const std::string& note : unlocked) LogLine("\t" + note);

  ReadSetupFile();
  ChooseAudioDriver();

  LogLine("");
  LogLine("\tRequested Resolution : " + std::to_string(Settings[Width]) + "x" +
          std::to_string(Settings[Height]));
  LogLine("\tSetup Loaded");
  LogLine("");
  LogLine("Grabbing Previous Scores");
  LogLine("");

  if (!platform::ChangeFolder(GameFolderName(TheGame().WeekNumber))) {
    FailMissingFolder(platform::CurrentFolder() + GameFolderName(TheGame().WeekNumber));
  }
  RemoveScoreTemporaries();
  RemoveReplayTemporaries();
  deadline_ = Millisecs() + kStartUpFloorMs;
}

ScreenStep StartUpScreen::Step() {
  if (!displaySetUp_) {
    displaySetUp_ = true;
    return ScreenStep::Held().Opening(std::make_unique<DisplaySetUpScreen>());
  }
  // The last presented frame stays on screen until the deadline.
  if (Millisecs() < deadline_) return ScreenStep::Held();
  return ScreenStep::Held().Closing(0);
}

void StartUpScreen::Resume(int /*result*/) { LogLine("Finished Loading"); }

void RunStartup() {
  std::unique_ptr<Screen> startUp = MakeFirstScreen(
      []() -> std::unique_ptr<Screen> { return std::make_unique<StartUpScreen>(); });
  if (startUp) RunScreen(std::move(startUp));
}

}  // namespace crownlift
