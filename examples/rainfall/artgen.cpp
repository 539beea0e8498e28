// artgen.cpp - draws and synthesises Rainfall's own files at build time.
//
//   rainfall_artgen OUT GAME   writes OUT/GAME/ (the game folder its WEEK
//                              names, "031"): logo.png, drop.png, bucket.png,
//                              badges.png and the effects 001, 096 and 098
//
// It paints with the engine's asset painter (tools/assetgen/raster.h) and
// writes with its writers, so the files follow the same rules as Crownlift's:
// pure black is transparent, and every run writes the same bytes.
#include <cmath>       // Required for: the tones
#include <cstdio>      // Required for: the error message
#include <filesystem>  // Required for: create_directories
#include <string>      // Required for: paths
#include <vector>      // Required for: samples

#include "tools/assetgen/lettering.h"  // Required for: LayoutWord, MeasureWord
#include "tools/assetgen/raster.h"     // Required for: Canvas and the shapes
#include "tools/assetgen/writers.h"    // Required for: WritePng, WriteWav

namespace {

using namespace assetgen;

const Colour kInk = Rgb(12, 16, 40);

// "Rainfall" in blue lettering with a dark outline, on a 600 x 200 plate.
Canvas DrawLogo() {
  Canvas c = MakeCanvas(600, 200);
  const float size = 90, weight = 0.2f, spacing = 0.1f;
  const float width = MeasureWord("Rainfall", size, weight, spacing);
  const WordLayout word = LayoutWord("Rainfall", (600 - width) / 2, 60, size, weight, spacing);
  for (int k = 6; k >= 1; --k)
    Fill(c, Move(Grow(word.shape, 6), k * 0.6f, k), Solid(Rgb(20, 30, 80)));
  Fill(c, Grow(word.shape, 6), Solid(kInk));
  Fill(c, word.shape, VGradient(60, Rgb(210, 240, 255), 150, Rgb(40, 120, 230)));
  return c;
}

// A falling drop, 16 x 24: round below, pointed above.
Canvas DrawDrop() {
  Canvas c = MakeCanvas(16, 24);
  Shape drop = Union(Circle(8, 16, 6.5f), Polygon({{8, 1}, {14, 14}, {2, 14}}));
  Fill(c, drop, Lit(6, 13, 8, Rgb(90, 170, 255)));
  Outline(c, kInk, 1);
  return c;
}

// The bucket, 64 x 32: a wide mouth, a narrower base and a rim.
Canvas DrawBucket() {
  Canvas c = MakeCanvas(64, 32);
  Fill(c, Polygon({{4, 6}, {60, 6}, {52, 30}, {12, 30}}),
       HGradient(4, Rgb(200, 120, 60), 60, Rgb(120, 60, 30)));
  Fill(c, Box(2, 3, 62, 8, 2), Solid(Rgb(230, 200, 120)));
  Outline(c, kInk, 1.2f);
  return c;
}

// Sixteen 64 x 64 badges for the score table: a disc each in its own colour.
Canvas DrawBadges() {
  Canvas sheet = MakeCanvas(256, 256);
  for (int b = 0; b < 16; ++b) {
    const float cx = (b % 4) * 64 + 32.0f, cy = (b / 4) * 64 + 32.0f;
    const Colour face = Rgb(60 + 12 * b, 200 - 8 * b, 120 + 8 * (b % 5));
    Fill(sheet, Circle(cx, cy, 26), Lit(cx - 6, cy - 8, 30, face));
  }
  Outline(sheet, kInk, 1.5f);
  return sheet;
}

// A short tone that slides from f0 to f1 Hz and fades out.
std::vector<float> Tone(float f0, float f1, float seconds) {
  const int n = static_cast<int>(seconds * kSampleRate);
  std::vector<float> samples(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / n;
    phase += 2 * 3.14159265358979 * (f0 + (f1 - f0) * t) / kSampleRate;
    samples[i] = 0.5f * (1 - t) * static_cast<float>(std::sin(phase));
  }
  return samples;
}

bool WriteImage(const std::string& path, const Canvas& c) {
  return WritePng(path, c.width, c.height, ToRgba8(c));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rainfall_artgen OUT GAME\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/" + argv[2] + "/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const bool ok = WriteImage(folder + "logo.png", DrawLogo()) &&
                  WriteImage(folder + "drop.png", DrawDrop()) &&
                  WriteImage(folder + "bucket.png", DrawBucket()) &&
                  WriteImage(folder + "badges.png", DrawBadges()) &&
                  WriteWav(folder + "001.wav", Tone(880, 1320, 0.12f)) &&  // a drop caught
                  WriteWav(folder + "096.wav", Tone(660, 220, 0.6f)) &&    // time is up
                  WriteWav(folder + "098.wav", Tone(1200, 1200, 0.05f));   // menu click
  if (!ok) std::fprintf(stderr, "rainfall_artgen: cannot write into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
