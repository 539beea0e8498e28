// replay_check.cpp - verifies recorded runs without a display.
//
//   build/tools/replay_check/replay_check [--data FOLDER] FILE...
//
// Plays each recording (Files/270/replays/*.clrp) on the headless backend
// against the game's own images, checking its state's hash every 60 frames
// of flight and its final score, level and lives, as fast as the processor
// allows. FOLDER is a game folder holding the images (default: the build's
// build/game/Files/270/). Prints one line per file:
//
//   run.clrp: matches: 2:31 of flight, 151 hashes, score 4500, level 3, 1 life left
//   old.clrp: went astray at 1:00 (frame 3600): recorded by an older version of the game
//   bad.clrp: not played: the file is damaged
//
// and exits with 0 when every file matched, 1 when one did not, 2 on a
// usage error or a missing game folder.
#include <chrono>  // Required for: the time each check took
#include <cstdio>  // Required for: the report
#include <memory>  // Required for: the play screen
#include <string>  // Required for: file names and lines
#include <vector>  // Required for: the files

#include "engine/state.h"                // Required for: Display, Settings, GameContext
#include "game/assets.h"                 // Required for: LoadGameAssets
#include "game/level.h"                  // Required for: LevelNumber
#include "game/play.h"                   // Required for: PlayScreen, GameScore, Lives
#include "game/recording.h"              // Required for: DecodeRecording
#include "game/watch.h"                  // Required for: ReplayEndLine
#include "platform/headless/headless.h"  // Required for: Reset, SetRecordDraws
#include "platform/platform.h"
#include "shell/runner.h"  // Required for: OpenScreen, RunFrame, TopScreen

namespace {
using namespace crownlift;

std::string Clock(size_t frames) {
  const size_t seconds = frames / 60;
  return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
         std::to_string(seconds % 60);
}

const char* NotPlayedReason(RecordingRead read) {
  switch (read) {
    case RecordingRead::kNotARecording:
      return "not a recording";
    case RecordingRead::kNewerFormat:
      return "saved in a newer file format";
    case RecordingRead::kDamaged:
      return "the file is damaged";
    case RecordingRead::kRead:
    case RecordingRead::kOtherLogic:
      break;
  }
  return "unknown";
}

// Plays the recording to its end; true when it matched. line says how it went.
bool Check(const Recording& recording, std::string& line) {
  GameContext.Difficulty = recording.difficulty;
  GameContext.VariantFlags = recording.variantFlags;
  GameContext.VariantLevel = recording.variantLevel;
  GameContext.GameState = kGameRunning;
  Display.VirtualWidth = recording.logicalWidth > 0 ? recording.logicalWidth : 1280;
  Display.VirtualHeight = recording.logicalHeight > 0 ? recording.logicalHeight : 960;
  platform::SetLogicalSize(Display.VirtualWidth, Display.VirtualHeight);
  ResetRunner();
  auto owned = std::make_unique<PlayScreen>(recording);
  PlayScreen* play = owned.get();
  OpenScreen(std::move(owned));
  // Every frame of flight, plus a level-complete display per level, and more.
  const size_t limit = recording.controls.size() + 100 * (recording.finalLevel + 2) + 1000;
  for (size_t frame = 0; play->EndCode() == kPlaying && frame < limit; ++frame) {
    RunFrame();
    while (TopScreen() != play && TopScreen() != nullptr) RunFrame();
  }
  const int diverged = play->DivergedAt();
  if (play->EndCode() == kPlaying || diverged >= 0) {
    const int at = diverged >= 0 ? diverged : static_cast<int>(recording.controls.size());
    line =
        "went astray at " + Clock(static_cast<size_t>(at)) + " (frame " + std::to_string(at) + ")";
    if (recording.logicVersion != kGameLogicVersion) {
      line += ": " + ReplayEndLine(recording, at).substr(std::string("This replay was ").size());
    }
    return false;
  }
  line = "matches: " + Clock(recording.controls.size()) + " of flight, " +
         std::to_string(recording.hashes.size()) + " hashes, score " + std::to_string(GameScore) +
         ", level " + std::to_string(LevelNumber + 1) + ", " + std::to_string(Lives) +
         (Lives == 1 ? " life left" : " lives left");
  if (recording.logicVersion != kGameLogicVersion) {
    line += " (recorded by game logic " + std::to_string(recording.logicVersion) + ")";
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = CROWNLIFT_GAME_DIR "/Files/270/";
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg.rfind("-", 0) == 0) {
      files.clear();
      break;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: replay_check [--data GAME_FOLDER] FILE...\n");
    return 2;
  }

  platform::Init();
  platform::headless::Reset();
  platform::headless::SetRecordDraws(false);
  // The files are read from where the command was given; the images from
  // the game folder.
  std::vector<std::string> bytes(files.size());
  std::vector<bool> readable(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    readable[i] = platform::ReadWholeFile(files[i], bytes[i], size_t(16) << 20);
  }
  if (!platform::ChangeFolder(data)) {
    std::fprintf(stderr, "replay_check: no game folder at %s\n", data.c_str());
    return 2;
  }
  Settings.fill(0);  // sound off: the effects are not loaded
  platform::OpenDisplay(Display.ScreenWidth, Display.ScreenHeight, 0, 60);
  LoadGameAssets();

  bool allMatched = true;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string line;
    Recording recording;
    bool matched = false;
    const auto start = std::chrono::steady_clock::now();
    if (!readable[i]) {
      line = "not played: cannot be read";
    } else {
      const RecordingRead read = DecodeRecording(bytes[i], recording);
      if (read != RecordingRead::kRead && read != RecordingRead::kOtherLogic) {
        line = std::string("not played: ") + NotPlayedReason(read);
      } else {
        matched = Check(recording, line);
      }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %s [%.0f ms]\n", files[i].c_str(), line.c_str(), ms);
    allMatched = allMatched && matched;
  }
  return allMatched ? 0 : 1;
}
