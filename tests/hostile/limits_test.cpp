// limits_test.cpp - files whose size or kind would hold the program up: an
// image header claiming a picture no renderer can hold, sounds longer than
// any effect, a settings file of tens of megabytes, and FIFOs where files
// belong. Each load runs in a child process, so its peak memory is the
// child's own and a load that blocks cannot hang the suite: every one must be
// refused, within seconds, and without claiming hundreds of megabytes first.
#include <gtest/gtest.h>

#include <sys/stat.h>  // Required for: mkfifo
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, pipe, alarm, _exit

#include <chrono>      // Required for: how long a refusal took
#include <cstdio>      // Required for: std::remove
#include <fstream>     // Required for: writing the fixtures
#include <functional>  // Required for: the load of each case
#include <zlib.h>      // Required for: crc32 of a hand-made PNG header

#include "platform/platform.h"
#include "scores/scores.h"
#include "settings/setup_file.h"
#include "engine/state.h"
#include "tests/support/program_folder.h"

namespace {

std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A PNG chunk with its length and CRC.
std::string PngChunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
  return Be32(uint32_t(data.size())) + body + Be32(uint32_t(crc));
}

// The header of an RGBA PNG of width x height, followed by one small IDAT of
// zeros: about a hundred bytes whatever size it claims.
std::string PngClaiming(uint32_t width, uint32_t height) {
  const std::string ihdr = Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  std::string zeros(1024, '\0');
  uLongf size = compressBound(uLong(zeros.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(zeros.data()), uLong(zeros.size()));
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", packed) +
         PngChunk("IEND", "");
}

std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// An 8-bit mono WAV at 1000 frames per second lasting seconds.
std::string LongWave(int seconds) {
  const uint32_t frames = uint32_t(seconds) * 1000;
  std::string wav = "RIFF" + Le32(36 + frames) + "WAVE";
  wav += "fmt " + Le32(16) + std::string("\x01\x00\x01\x00", 4) + Le32(1000) + Le32(1000) +
         std::string("\x01\x00\x08\x00", 4);
  wav += "data" + Le32(frames) + std::string(frames, char(128));
  return wav;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
  int exitCode = -1;  // 0 refused, 1 loaded, anything else: died
  double seconds = 0;
  long grownKilobytes = -1;  // peak resident memory of the load above the child's start
};

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  }
  return -1;
}

// Runs load in a child process; it exits 1 when load says it loaded. The
// child reports how far its peak resident memory rose above what it started
// with (a forked child starts with the parent's pages, and under the
// sanitizers the parent may hold hundreds of megabytes). A child still busy
// after a minute is killed by its alarm.
Outcome InChild(const std::function<bool()>& load) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    close(pipeFds[0]);
    const long before = StatusKilobytes("VmRSS");
    const bool loaded = load();
    const long grown = StatusKilobytes("VmHWM") - before;
    ssize_t written = write(pipeFds[1], &grown, sizeof grown);
    _exit(written == sizeof grown ? (loaded ? 1 : 0) : 3);
  }
  close(pipeFds[1]);
  Outcome outcome;
  long grown = -1;
  if (child > 0 && read(pipeFds[0], &grown, sizeof grown) == sizeof grown)
    outcome.grownKilobytes = grown;
  close(pipeFds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

struct LimitCase {
  const char* name;
  std::function<void(const std::string& folder)> prepare;  // makes the hostile file
  std::function<bool()> load;                              // true when it was loaded
};

class LimitsTest : public ::testing::Test {
 protected:
  testing_support::ProgramFolder folder;
};

TEST_F(LimitsTest, HostileSizesAndSpecialFilesAreRefusedQuicklyAndSmall) {
  const std::string files = folder.Path("Files/");
  auto fifo = [](const std::string& path) {
    std::remove(path.c_str());  // an earlier case's file of that name
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  };
  const std::vector<LimitCase> cases = {
      {"PNG header claiming 16384 x 16384",
       [](const std::string& f) { WriteFile(f + "huge.png", PngClaiming(16384, 16384)); },
       [&] { return platform::LoadImage(files + "huge.png", 0) != nullptr; }},
      {"PNG one pixel wider than a texture",
       [](const std::string& f) { WriteFile(f + "wide.png", PngClaiming(8193, 1)); },
       [&] { return platform::LoadImage(files + "wide.png", 0) != nullptr; }},
      {"PNG of 4097 x 4097, past the pixel count",
       [](const std::string& f) { WriteFile(f + "square.png", PngClaiming(4097, 4097)); },
       [&] { return platform::LoadImage(files + "square.png", 0) != nullptr; }},
      {"WAV of 301 seconds", [](const std::string& f) { WriteFile(f + "long.wav", LongWave(301)); },
       [&] { return platform::LoadSound(files + "long.wav", false) != nullptr; }},
      {"Setup.ini of 50 MB",
       [](const std::string& f) {
         std::ofstream out(f + "Setup.ini", std::ios::binary);
         const std::string block(1 << 20, '\n');
         for (int i = 0; i < 50; ++i) out << "ESS=1\r\nMaster = 7\r\n" << block;
       },
       [&] {
         platform::ChangeFolder(files);
         crownlift::Settings[crownlift::MasterVolume] = 50;
         crownlift::ReadSetupFile();
         return crownlift::Settings[crownlift::MasterVolume] != 50;
       }},
      {"FIFO as Setup.ini", [&](const std::string& f) { fifo(f + "Setup.ini"); },
       [&] {
         platform::ChangeFolder(files);
         crownlift::ReadSetupFile();
         return true;  // returning at all is the point: the FIFO has no writer
       }},
      {"FIFO as an image", [&](const std::string& f) { fifo(f + "fifo.png"); },
       [&] { return platform::LoadImage(files + "fifo.png", 0) != nullptr; }},
      {"FIFO as a sound", [&](const std::string& f) { fifo(f + "fifo.wav"); },
       [&] { return platform::LoadSound(files + "fifo.wav", false) != nullptr; }},
      {"FIFO as a font", [&](const std::string& f) { fifo(f + "fifo.ttf"); },
       [&] { return platform::LoadFont(files + "fifo.ttf", 16, true) != nullptr; }},
      {"FIFO as nuscores.dat",
       [&](const std::string& f) { fifo(f + CROWNLIFT_GAME_FOLDER "/nuscores.dat"); },
       [&] {
         platform::ChangeFolder(files + CROWNLIFT_GAME_FOLDER "/");
         crownlift::CreateScoreLists();
         crownlift::LoadScores();
         return !crownlift::LocalScores.empty();
       }},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(files);
    const Outcome outcome = InChild(c.load);
    // The FIFO as Setup.ini "loads" by returning; every other case must refuse.
    const int expected = std::string(c.name) == "FIFO as Setup.ini" ? 1 : 0;
    EXPECT_EQ(outcome.exitCode, expected) << "(1 loaded, 0 refused, above 128 killed by a signal)";
    // Generous bounds: a refusal from the header or the file's kind takes
    // milliseconds and a few megabytes; decoding first took 1.2 GB and 14 s.
    EXPECT_LT(outcome.seconds, 10.0);
    EXPECT_GE(outcome.grownKilobytes, 0);
    EXPECT_LT(outcome.grownKilobytes, 300 * 1024);
  }
}

}  // namespace
