// replay_check.cpp - verifies recorded runs without a display.
//
//   build/tools/replay_check/replay_check [--data FOLDER] [-j N] FILE...
//
// Plays each recording (Files/<game folder>/replays/*.clrp) against the game's own
// images, checking its state's hash every 60 frames of flight and after the
// last, and its final score, level and lives, as fast as the processor
// allows: nothing is drawn and nothing sounds. With -j N, N threads verify at
// once, each reading, checking and letting go of one file at a time (each
// recording is a flight of its own); the verdicts are the same as one at a
// time. A file is read as the game reads a replay: at most 16 MB, a regular
// file, every field in its range and every count within what the file holds,
// so a hostile file is refused in milliseconds and small. FOLDER is a game
// folder holding the images (default: the build's build/game/Files/<game folder>/).
// Prints one line per file, in the order given, and a summary:
//
//   run.clrp: matches: 2:31 of flight, 151 hashes, score 4500, level 3, 1 life left
//   old.clrp: went astray at 1:00 (frame 3600): recorded by an older version of the game
//   bad.clrp: not played: damaged: difficulty out of range
//   dir.clrp: not played: is a folder
//   replay_check: 2 of 4 recordings failed
//
// and exits with 0 when every file matched, 1 when one did not, 2 on a
// usage error or a missing game folder.
#include <algorithm>  // Required for: std::min
#include <atomic>     // Required for: the next file a thread takes
#include <chrono>     // Required for: the time each check took
#include <cstdio>     // Required for: the report
#include <cstdlib>    // Required for: std::strtol
#include <string>     // Required for: file names and lines
#include <thread>     // Required for: the verifying threads
#include <vector>     // Required for: the files

#include "engine/game.h"                 // Required for: UseGame, GameTable
#include "engine/state.h"                // Required for: Display, Settings
#include "game/assets.h"                 // Required for: LoadGameAssets, Images
#include "game/recorded_flight.h"        // Required for: VerifyReplay
#include "game/recording.h"              // Required for: DecodeRecording
#include "game/watch.h"                  // Required for: ReplayEndLine
#include "platform/headless/headless.h"  // Required for: Reset, SetRecordDraws
#include "platform/platform.h"           // Required for: ReadWholeFile, CurrentFolder
#include "scores/replays.h"              // Required for: kMaxReplayBytes

namespace {
using namespace crownlift;

std::string Clock(size_t frames) {
  const size_t seconds = frames / 60;
  return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
         std::to_string(seconds % 60);
}

// Plays the recording to its end; true when it matched. line says how it went.
bool Check(const Recording& recording, std::string& line) {
  const ReplayVerdict v = VerifyReplay(recording, Images);
  if (!v.matched) {
    const int at = v.divergedAt >= 0 ? v.divergedAt : v.frames;
    line =
        "went astray at " + Clock(static_cast<size_t>(at)) + " (frame " + std::to_string(at) + ")";
    if (recording.logicVersion != kGameLogicVersion) {
      line += ": " + ReplayEndLine(recording, at).substr(std::string("This replay was ").size());
    }
    return false;
  }
  line = "matches: " + Clock(recording.controls.size()) + " of flight, " +
         std::to_string(recording.hashes.size()) + " hashes, score " + std::to_string(v.score) +
         ", level " + std::to_string(int64_t{v.level} + 1) + ", " + std::to_string(v.lives) +
         (v.lives == 1 ? " life left" : " lives left");
  if (recording.logicVersion != kGameLogicVersion) {
    line += " (recorded by game logic " + std::to_string(recording.logicVersion) + ")";
  }
  return true;
}

struct Result {
  std::string line;
  bool matched = false;
  double ms = 0;
};

// Reads, decodes and plays one file: what the file holds lives no longer
// than its check.
Result CheckFile(const std::string& path) {
  Result result;
  const auto start = std::chrono::steady_clock::now();
  std::string bytes, why;
  Recording recording;
  if (!platform::ReadWholeFile(path, bytes, kMaxReplayBytes)) {
    result.line = "not played: " + platform::LastFileError();
  } else {
    const RecordingRead read = DecodeRecording(bytes, recording, &why);
    if (read != RecordingRead::kRead && read != RecordingRead::kOtherLogic) {
      result.line = "not played: " + why;
    } else {
      result.matched = Check(recording, result.line);
    }
  }
  result.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return result;
}

int Usage() {
  std::fprintf(stderr, "usage: replay_check [--data GAME_FOLDER] [-j THREADS] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = CROWNLIFT_GAME_DIR "/Files/" CROWNLIFT_GAME_FOLDER "/";
  std::vector<std::string> files;
  long threads = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "-j" && i + 1 < argc) {
      char* end = nullptr;
      threads = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || threads < 1 || threads > 256) return Usage();
    } else if (arg.rfind("-", 0) == 0) {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();
  const std::vector<std::string> names = files;  // as given, for the report

  platform::Init();
  crownlift::UseGame(crownlift::GameTable());
  platform::headless::Reset();
  platform::headless::SetRecordDraws(false);
  // The files are named from where the command was given; the images are
  // read from the game folder.
  const std::string here = platform::CurrentFolder();
  for (std::string& file : files) {
    if (!file.empty() && file[0] != '/') file = here + file;
  }
  if (!platform::ChangeFolder(data)) {
    std::fprintf(stderr, "replay_check: no game folder at %s\n", data.c_str());
    return 2;
  }
  Settings.fill(0);  // sound off: the effects are not loaded
  platform::OpenDisplay(Display.ScreenWidth, Display.ScreenHeight, 0, 60);
  LoadGameAssets();

  // Each thread takes the next file not yet taken; the images are shared,
  // read only.
  std::vector<Result> results(files.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) results[i] = CheckFile(files[i]);
  };
  std::vector<std::thread> pool;
  const size_t count = std::min(static_cast<size_t>(threads), files.size());
  for (size_t t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  size_t failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    std::printf("%s: %s [%.0f ms]\n", names[i].c_str(), results[i].line.c_str(), results[i].ms);
    if (!results[i].matched) ++failed;
  }
  if (failed == 0) {
    std::printf("replay_check: all %zu recordings matched\n", files.size());
  } else {
    std::printf("replay_check: %zu of %zu recordings failed\n", failed, files.size());
  }
  return failed == 0 ? 0 : 1;
}
