// program_folder.cpp - a throw-away program folder for tests of the whole engine.
#include "tests/support/program_folder.h"

#include <cmath>       // Required for: the test tone
#include <cstdint>     // Required for: sample values
#include <cstdlib>     // Required for: mkdtemp
#include <filesystem>  // Required for: folder creation and removal
#include <fstream>     // Required for: writing and reading files

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace testing_support {
namespace fs = std::filesystem;

// Remembers the working folder so the destructor can return to it. mkdtemp fills in the XXXXXX of
// the pattern's own buffer, which is why it gets pattern.data(). The trailing "/" lets Path join
// relative names with plain concatenation.
ProgramFolder::ProgramFolder() {
  previous_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "crownlift-XXXXXX").string();
  root_ = std::string(mkdtemp(pattern.data())) + "/";
  fs::create_directories(root_ + "Files/Common");
  fs::create_directories(root_ + "Files/" CROWNLIFT_GAME_FOLDER);
  // The root becomes current so that start-up's relative paths resolve inside it; the files below
  // are still written by absolute path.
  fs::current_path(root_);

  const std::string common = root_ + "Files/Common/";
  const std::string game = root_ + "Files/" CROWNLIFT_GAME_FOLDER "/";
  // Each size is a whole number of cells. For example, 128 x 128 in 16-pixel cells gives 8 x 8 =
  // 64 cells, the count the engine fixture asks LoadStrip for.
  WriteTestImage(common + "icons.png", 128, 128, 16);
  WriteTestImage(common + "logopack.png", 400, 200, 200);
  WriteTestImage(common + "logo.png", 400, 200, 200);
  WriteTestImage(common + "Brasslane.png", 400, 200, 200);
  WriteTestImage(game + "badges.png", 256, 256, 64);
  WriteTestImage(game + "logo.png", 600, 200, 200);
  WriteTestImage(game + "folk.png", 320, 320, 32);
  WriteTestImage(game + "top.png", 320, 64, 64);
  WriteTestImage(game + "bot.png", 320, 32, 32);
  WriteTestImage(game + "stick.png", 8, 64, 8);
  WriteTestImage(game + "wockit.png", 32, 32, 32);
  WriteTestImage(game + "grip.png", 16, 16, 16);
  WriteTestImage(game + "smash.png", 32, 32, 32);
  WriteTestImage(game + "smashb.png", 16, 16, 16);

  // The headless backend is reset only after Init, so each test starts from empty scripts and
  // records.
  platform::Init();
  platform::headless::Reset();
}

// The error_code overloads keep the destructor from throwing when the folder is already gone or
// cannot be re-entered.
ProgramFolder::~ProgramFolder() {
  platform::Shutdown();
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(root_, ignored);
}

void ProgramFolder::WriteTestImage(const std::string& path, int width, int height, int cell) {
  platform::Pixmap pixmap;
  pixmap.width = width;
  pixmap.height = height;
  pixmap.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The cell is clamped to the image. For stick.png (8 x 64, cell 8) this gives eight 8 x 8
      // cells stacked.
      const int cw = cell < width ? cell : width, ch = cell < height ? cell : height;
      // The offsets are measured from the cell's centre to the pixel's centre. In a 16 cell, pixel
      // 0 gives -7.5, so the corner (-7.5, -7.5) tests 112.5 > 64 and falls outside.
      const float dx = (x % cw) - cw / 2.0f + 0.5f, dy = (y % ch) - ch / 2.0f + 0.5f;
      const bool inside = dx * dx + dy * dy <= (cw / 2.0f) * (ch / 2.0f);
      uint8_t* p = &pixmap.rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = inside ? 200 : 0;
      p[1] = inside ? 160 : 0;
      p[2] = inside ? 90 : 0;
      p[3] = 255;
    }
  }
  platform::SavePng(pixmap, path, 1);
}

void ProgramFolder::WriteTestWave(const std::string& path, int milliseconds) {
  const int rate = 22050;
  // At 22050 Hz, 100 ms gives 2205 frames and 60 ms gives 1323.
  const int frames = rate * milliseconds / 1000;
  std::string data;
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    data.push_back(static_cast<char>(s & 0xFF));
    data.push_back(static_cast<char>((s >> 8) & 0xFF));
  }
  // Both helpers write little-endian, as RIFF requires.
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  // 36 is "WAVE" plus the 24-byte fmt chunk plus the 8-byte data header. The fmt chunk holds PCM,
  // mono, a byte rate of 2 bytes a frame, and 16 bits.
  std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE";
  wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
  wav += "data" + u32(static_cast<uint32_t>(data.size())) + data;
  std::ofstream(path, std::ios::binary) << wav;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// For example, "a\r\n\r\nb" splits into "a", "" and "b". Empty input gives no lines at all.
std::vector<std::string> SplitCrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace testing_support
