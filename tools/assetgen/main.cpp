// crownlift_assetgen: draws and synthesises every asset the game loads.
//
//   crownlift_assetgen OUT GAME       writes OUT/Common/ and OUT/GAME/, the
//                                     game folder games.cmake names ("270")
//   crownlift_assetgen --preview DIR  writes play.png and menu.png mock-ups
//   crownlift_assetgen --app-icon SIZE FILE
//                                     writes the desktop's icon, SIZE x SIZE
//
// The build runs the first form into build/game/Files/ with the game folder
// of the week games.cmake declares. The output is the
// same, byte for byte, on every run: no clock, no unseeded randomness.
#include <cstdio>      // Required for: std::fprintf
#include <cstdlib>     // Required for: std::atoi (the icon's size)
#include <filesystem>  // Required for: create_directories
#include <string>      // Required for: paths

#include "tools/assetgen/art.h"      // Required for: the Draw* functions
#include "tools/assetgen/preview.h"  // Required for: WritePreviews
#include "tools/assetgen/sounds.h"   // Required for: MakeEffects, MakeJingle
#include "tools/assetgen/writers.h"  // Required for: WritePng, WriteWav, WriteOgg

namespace {

using assetgen::Canvas;

// Where an image goes: the engine's shared folder, or the game's own.
enum class Folder { kCommon, kGame };

struct ImageAsset {
  Folder folder;
  const char* file;
  Canvas (*draw)();
};

const ImageAsset kImages[] = {
    {Folder::kCommon, "icons.png", assetgen::DrawIcons},
    {Folder::kCommon, "logopack.png", assetgen::DrawSeriesLogo},
    {Folder::kCommon, "logo.png", assetgen::DrawEngineLogo},
    {Folder::kCommon, "Brasslane.png", assetgen::DrawSiteLogo},
    {Folder::kGame, "logo.png", assetgen::DrawTitleLogo},
    {Folder::kGame, "folk.png", assetgen::DrawFolk},
    {Folder::kGame, "top.png", assetgen::DrawTop},
    {Folder::kGame, "bot.png", assetgen::DrawBot},
    {Folder::kGame, "stick.png", assetgen::DrawStick},
    {Folder::kGame, "wockit.png", assetgen::DrawWockit},
    {Folder::kGame, "grip.png", assetgen::DrawGrip},
    {Folder::kGame, "flame.png", assetgen::DrawFlameStrip},
    {Folder::kGame, "smash.png", assetgen::DrawSmash},
    {Folder::kGame, "smashb.png", assetgen::DrawSmashB},
    {Folder::kGame, "badges.png", assetgen::DrawBadges},
};

bool Fail(const std::string& path) {
  std::fprintf(stderr, "crownlift_assetgen: cannot write %s\n", path.c_str());
  return false;
}

bool WriteAll(const std::string& root, const std::string& gameFolder) {
  const std::string common = root + "/Common/", game = root + "/" + gameFolder + "/";
  std::error_code ec;
  std::filesystem::create_directories(common, ec);
  std::filesystem::create_directories(game, ec);
  for (const ImageAsset& a : kImages) {
    std::string path = (a.folder == Folder::kCommon ? common : game) + a.file;
    Canvas c = a.draw();
    if (!assetgen::WritePng(path, c.width, c.height, assetgen::ToRgba8(c))) return Fail(path);
  }
  for (const assetgen::EffectSound& e : assetgen::MakeEffects()) {
    std::string path = game + e.file;
    if (!assetgen::WriteWav(path, e.samples)) return Fail(path);
  }
  std::string thrust = game + "thrust.wav";
  if (!assetgen::WriteWav(thrust, assetgen::MakeThrust())) return Fail(thrust);
  std::string jingle = common + "open.ogg";
  if (!assetgen::WriteOgg(jingle, assetgen::MakeJingle())) return Fail(jingle);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (argc == 3 && first == "--preview") {
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    return assetgen::WritePreviews(argv[2]) ? 0 : 1;
  }
  if (argc == 4 && first == "--app-icon") {
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "crownlift_assetgen: icon size %s is not 16 to 1024\n", argv[2]);
      return 1;
    }
    const Canvas c = assetgen::DrawAppIcon(size);
    if (assetgen::WritePng(argv[3], size, size, assetgen::ToRgba8(c))) return 0;
    Fail(argv[3]);
    return 1;
  }
  const std::string game = argc == 3 ? argv[2] : "";
  if (argc != 3 || first.empty() || first[0] == '-' || game.empty() ||
      game.find('/') != std::string::npos) {
    std::fprintf(stderr,
                 "usage: crownlift_assetgen OUT GAME | --preview DIR | --app-icon SIZE FILE\n");
    return 2;
  }
  return WriteAll(first, game) ? 0 : 1;
}
