// replay_bench.cpp - how big a recorded run is, and how fast one is verified.
//
//   build/bench/replay_bench [MINUTES] [SEED]
//
// Plays games on the headless backend with the game's real images (the
// build's game/Files/<game folder>/) until MINUTES (default 5) of flight are recorded,
// each game flown by a seeded pilot that holds and lets go of thrust and the
// two turns as a player's hands do (each key held or left for a tenth of a
// second to a second, Down now and then; a game still flying after two
// minutes is quit from the pause menu), and every game's recording encoded
// as the program saves it. Then verifies them all as replay_check does:
// every frame played again, every hash compared, first through a play
// screen on the frame runner (as a watched replay plays, drawing included),
// then as replay_check does, VerifyReplay with nothing drawn, on one thread
// and on two. Prints the games, the minutes of flight, the bytes in all and
// per minute, each way's wall-clock and processor time in all and per five
// minutes of flight and the runs it verifies a second, and
// the share of frames each control was held in (exit 1 when one never was,
// or when a recording did not play as recorded).
#include <algorithm>   // Required for: std::min
#include <chrono>      // Required for: wall-clock timing
#include <cstdint>     // Required for: the controls' bits
#include <cstdio>      // Required for: the report
#include <cstdlib>     // Required for: the arguments
#include <ctime>       // Required for: processor time
#include <functional>  // Required for: the pilot between frames
#include <memory>      // Required for: the play screens
#include <random>      // Required for: the pilot
#include <string>      // Required for: the recordings' bytes
#include <thread>      // Required for: verifying on two threads
#include <vector>      // Required for: the recordings

#include "engine/game.h"                 // Required for: UseGame, GameTable
#include "controls/bindings.h"           // Required for: Bindings, ResetBindings
#include "engine/state.h"                // Required for: Display, Settings, GameContext
#include "game/assets.h"                 // Required for: LoadGameAssets
#include "game/play.h"                   // Required for: PlayScreen
#include "game/recorded_flight.h"        // Required for: VerifyReplay
#include "game/recording.h"              // Required for: EncodeRecording, DecodeRecording
#include "platform/headless/headless.h"  // Required for: Reset, SetRecordDraws, ApplyNow
#include "platform/platform.h"
#include "shell/runner.h"  // Required for: OpenScreen, RunFrame, TopScreen

namespace {
using namespace crownlift;
namespace hl = platform::headless;

// A pilot that keeps flying is made to quit after two minutes.
constexpr int kLongestGame = 2 * 60 * 60;

// Runs the screen's game to its end (a pause or the like between).
void PlayOut(PlayScreen* screen, const std::function<void(int)>& beforeFrame) {
  for (int frame = 0; screen->EndCode() == kPlaying && frame < 1000000; ++frame) {
    beforeFrame(frame);
    RunFrame();
    while (TopScreen() != screen && TopScreen() != nullptr) RunFrame();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 5.0;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  if (minutes <= 0) {
    std::fprintf(stderr, "usage: replay_bench [MINUTES] [SEED]\n");
    return 2;
  }
  platform::Init();
  crownlift::UseGame(crownlift::GameTable());
  hl::Reset();
  hl::SetRecordDraws(false);
  if (!platform::ChangeFolder(CROWNLIFT_GAME_DIR "/Files/" CROWNLIFT_GAME_FOLDER "/")) {
    std::fprintf(stderr, "replay_bench: no game folder at %s/Files/%s (build game_assets)\n",
                 CROWNLIFT_GAME_DIR, CROWNLIFT_GAME_FOLDER);
    return 1;
  }
  Settings.fill(0);  // sound off: the effects are not loaded
  platform::OpenDisplay(Display.ScreenWidth, Display.ScreenHeight, 0, 60);
  platform::SetLogicalSize(Display.VirtualWidth, Display.VirtualHeight);
  LoadGameAssets();
  ResetBindings();

  // Player 1's Up, Left, Right and Down, as bound (their slots are not the
  // first four).
  const int keys[4] = {Bindings[Up], Bindings[Left], Bindings[Right], Bindings[Down]};
  std::mt19937 rng(seed);
  std::vector<std::string> files;
  size_t flight = 0;
  const size_t wanted = static_cast<size_t>(minutes * 60 * 60);
  while (flight < wanted) {
    ResetRunner();  // the last game's banner and name entry go
    auto owned = std::make_unique<PlayScreen>();
    PlayScreen* played = owned.get();
    OpenScreen(std::move(owned));
    bool held[4] = {};
    int next[4] = {};
    PlayOut(played, [&](int frame) {
      for (int k = 0; k < 4; ++k) {
        if (frame < next[k]) continue;
        held[k] = !held[k] && (k < 3 || rng() % 4 == 0);
        hl::ApplyNow(held[k] ? hl::KeyPress(keys[k]) : hl::KeyRelease(keys[k]));
        next[k] = frame + 6 + static_cast<int>(rng() % 55);
      }
      if (frame == kLongestGame) played->Resume(kPauseQuit);  // quit, as from the pause menu
    });
    for (int key : keys) hl::ApplyNow(hl::KeyRelease(key));
    const Recording recorded = played->Recorded();
    flight += recorded.controls.size();
    files.push_back(EncodeRecording(recorded));
  }
  size_t bytes = 0;
  for (const std::string& file : files) bytes += file.size();
  // The share of frames each control was held in, as recorded: a pilot
  // that never uses one records runs unlike a player's.
  size_t heldFrames[4] = {};
  const uint8_t bits[4] = {kControlUp, kControlLeft, kControlRight, kControlDown};
  for (const std::string& file : files) {
    Recording recording;
    if (DecodeRecording(file, recording) != RecordingRead::kRead) continue;
    for (uint8_t control : recording.controls) {
      for (int k = 0; k < 4; ++k) heldFrames[k] += (control & bits[k]) != 0;
    }
  }

  const auto wall0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  int astray = 0;
  for (const std::string& file : files) {
    Recording recording;
    if (DecodeRecording(file, recording) != RecordingRead::kRead) {
      ++astray;
      continue;
    }
    ResetRunner();
    auto owned = std::make_unique<PlayScreen>(recording);
    PlayScreen* replay = owned.get();
    OpenScreen(std::move(owned));
    PlayOut(replay, [](int) {});
    if (replay->DivergedAt() >= 0) {
      std::printf("went astray at frame %d of %zu (final level %d, score %lld)\n",
                  replay->DivergedAt(), recording.controls.size(), recording.finalLevel,
                  static_cast<long long>(recording.finalScore));
      ++astray;
    }
  }
  const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();

  // The same recordings through VerifyReplay, decoded first (as a server
  // or replay_check holds them), on `threads` threads taking every
  // threads-th run; the wall time of the rounds' fastest, as the machine is
  // shared.
  std::vector<Recording> decoded;
  for (const std::string& file : files) {
    Recording recording;
    if (DecodeRecording(file, recording) == RecordingRead::kRead) decoded.push_back(recording);
  }
  auto verifyAll = [&](size_t threads) {
    constexpr int kRounds = 5;
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
      std::vector<int> matched(decoded.size());
      const auto start = std::chrono::steady_clock::now();
      std::vector<std::thread> pool;
      for (size_t t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
          for (size_t i = t; i < decoded.size(); i += threads) {
            matched[i] = VerifyReplay(decoded[i], Images).matched ? 1 : 0;
          }
        });
      }
      for (std::thread& thread : pool) thread.join();
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      best = std::min(best, took);
      for (int m : matched) astray += m ? 0 : 1;
    }
    return best;
  };
  const double oneThread = verifyAll(1);
  const double twoThreads = verifyAll(2);

  const double flown = static_cast<double>(flight) / 3600.0;
  const double runs = static_cast<double>(decoded.size());
  std::printf("%zu games, %.2f minutes of flight (seed %u)\n", files.size(), flown, seed);
  std::printf("recordings: %zu bytes, %.0f bytes a minute\n", bytes,
              static_cast<double>(bytes) / flown);
  std::printf(
      "verified through a play screen in %.3f s wall, %.3f s processor: "
      "%.3f s wall per 5 minutes of flight, %.1f runs a second\n",
      wall, cpu, wall / flown * 5, runs / wall);
  std::printf(
      "verified by VerifyReplay, 1 thread: %.3f s wall, %.1f ms per 5 minutes of flight "
      "(%.4f of its play time), %.1f runs a second\n",
      oneThread, oneThread / flown * 5 * 1000, oneThread / (flown * 60), runs / oneThread);
  std::printf(
      "verified by VerifyReplay, 2 threads: %.3f s wall, %.1f runs a second, %.2f x one "
      "thread\n",
      twoThreads, runs / twoThreads, oneThread / twoThreads);
  const char* names[4] = {"Up", "Left", "Right", "Down"};
  bool unused = false;
  std::printf("controls held:");
  for (int k = 0; k < 4; ++k) {
    std::printf(" %s %.0f%%", names[k],
                100.0 * static_cast<double>(heldFrames[k]) / static_cast<double>(flight));
    unused = unused || heldFrames[k] == 0;
  }
  std::printf("\n");
  if (unused) std::printf("the pilot never held one of the controls\n");
  if (astray) std::printf("%d recordings did not play as recorded\n", astray);
  return astray || unused ? 1 : 0;
}
