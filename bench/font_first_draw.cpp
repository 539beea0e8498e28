// font_first_draw.cpp - what the first draw of a font size costs.
//
// Fonts are measured when they are loaded and rendered when they are first
// drawn, so that first draw pays for FreeType's rendering, the packing and
// the texture upload inside some frame. This opens an 800 x 600 window,
// loads each of the engine's font files at the largest sizes the program
// uses (115 pixels at 800 x 600: 96 x 1.2; 144 on screens below 600 wide)
// and times, for each, the load, the first draw of every printable
// character and a second draw of the same, each finished (pixels read back).
//
//   tests/e2e/with_xvfb.sh build/bench/font_first_draw [FOLDER]
//       FOLDER holds the .ttf files (default: the build's Files/Common/).
#include <chrono>  // Required for: wall-clock timing
#include <cstdio>  // Required for: printing
#include <string>  // Required for: paths, the sample text

#include "platform/platform.h"

namespace {

double Now() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Draws the text and waits until its pixels are in the back buffer.
double TimedDraw(const std::string& text) {
  const double start = Now();
  platform::ClearBackBuffer();
  platform::DrawText(text, 10, 100);
  platform::GrabBackBuffer(0, 0, 1, 1);
  return Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder =
      argc > 1 ? argv[1] : std::string(CROWNLIFT_GAME_DIR) + "/Files/Common/";
  platform::Init();
  if (!platform::OpenDisplay(800, 600, 0, 60)) {
    std::fprintf(stderr, "font_first_draw: %s\n", platform::LastDisplayError().c_str());
    return 1;
  }
  platform::SetLogicalSize(1280, 960);
  std::string text;
  for (int c = 32; c < 127; ++c) text += char(c);
  for (int c = 160; c < 256; ++c) text += char(c);
  // The first text drawn in a process also compiles the rasteriser's code
  // for its shader; that is not the font's cost, so it is paid here first.
  TimedDraw(text);
  TimedDraw(text);
  const char* files[] = {"SVBasicManual.ttf", "November.ttf", "Blue Highway.ttf",
                         "Acknowledge TT BRK.ttf"};
  double worst = 0;
  std::string worstName;
  std::printf("%-24s %5s %9s %12s %12s\n", "font", "size", "load ms", "first draw", "second draw");
  for (int size : {115, 144}) {
    for (const char* file : files) {
      const double start = Now();
      platform::Font* font = platform::LoadFont(folder + file, size, true);
      const double load = Now() - start;
      if (!font) {
        std::printf("%-24s %5d not loaded\n", file, size);
        continue;
      }
      platform::SetFont(font);
      const double first = TimedDraw(text);
      const double second = TimedDraw(text);
      std::printf("%-24s %5d %9.2f %9.2f ms %9.2f ms\n", file, size, load, first, second);
      if (size == 115 && first - second > worst) {
        worst = first - second;
        worstName = file;
      }
      platform::SetFont(nullptr);
      platform::UnloadFont(font);
      platform::Present(platform::Sync::None);
    }
  }
  std::printf("worst first-draw cost at 115 pixels (first minus second draw): %.2f ms (%s)\n",
              worst, worstName.c_str());
  platform::CloseDisplay();
  platform::Shutdown();
  return 0;
}
