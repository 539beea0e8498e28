// game_fixture.cpp - a program folder with a loaded game, for the game's tests.
#include "tests/game/game_fixture.h"

#include "audio/effects.h"
#include "controls/bindings.h"
#include "engine/draw.h"
#include "engine/frame_end.h"
#include "game/assets.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "engine/state.h"

namespace game_testing {

using namespace crownlift;
namespace hl = platform::headless;

void WriteShape(const std::string& path, int width, int height,
                const std::function<bool(int, int)>& opaque) {
  platform::Pixmap pixmap;
  pixmap.width = width;
  pixmap.height = height;
  pixmap.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &pixmap.rgba[(static_cast<size_t>(y) * width + x) * 4];
      const uint8_t v = opaque(x, y) ? 200 : 0;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  ASSERT_TRUE(platform::SavePng(pixmap, path, 1)) << path;
}

void GameTest::SetUp() {
  const std::string game = folder.Path("Files/" CROWNLIFT_GAME_FOLDER "/");
  auto solid = [](int, int) { return true; };
  WriteShape(game + "wockit.png", 32, 32, solid);
  WriteShape(game + "grip.png", 16, 16, solid);
  WriteShape(game + "folk.png", 320, 320, solid);
  WriteShape(game + "stick.png", 8, 64, solid);
  WriteShape(game + "smashb.png", 16, 16, [](int x, int y) {
    const float dx = x - 7.5f, dy = y - 7.5f;
    return dx * dx + dy * dy <= 64;
  });
  WriteShape(game + "top.png", 320, 64, [](int, int y) { return y >= 32; });
  for (const char* effect : {"002", "003", "004", "096", "097"}) {
    testing_support::ProgramFolder::WriteTestWave(game + effect + ".wav", 50);
  }
  platform::ChangeFolder(game);

  ResetEngineState();
  platform::OpenDisplay(800, 600, 0, 60);
  platform::SetLogicalSize(Display.VirtualWidth, Display.VirtualHeight);
  LoadSoundEffects();
  // The game's own loader, without the calibration LoadGameAssets runs first
  // (a second of drawing per test); assets_test checks LoadGameAssets itself.
  LoadGameImages();

  DebugOverlay = 0;
  hl::ClearDraws();
}

void GameTest::TearDown() {
  UnloadGameAssets();
  UnloadSoundEffects();
}

int GameTest::KeyOf(int slot) { return Bindings[slot]; }

std::vector<hl::DrawRecord> GameTest::LastFrame() { return hl::DrawsOfLastFrame(); }

std::vector<std::string> GameTest::CuedSounds() {
  std::vector<std::string> names;
  for (const hl::ChannelRecord& channel : hl::Channels()) names.push_back(channel.sound);
  return names;
}

void GameTest::ScheduleNameConfirm(int frames) {
  // The name entry forgets input at its start and then waits for Return to
  // be up; a press and release within one frame, on a steady beat, leaves a
  // hit for one of its frames to find with the key already up.
  const int64_t from = hl::PresentCount() + 1;
  for (int64_t i = 0; i < frames / 3; ++i) {
    hl::AtFrame(from + 3 * i, hl::KeyPress(13));
    hl::AtFrame(from + 3 * i, hl::KeyRelease(13));
  }
}

}  // namespace game_testing
