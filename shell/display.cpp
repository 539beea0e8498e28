// display.cpp - display set-up and the common assets.
//
// The display set-up (DisplaySetUpScreen) runs at start-up and again
// whenever the settings overlay applies new display settings. While it runs,
// calibration included, the marker file crash.dat exists in the game folder,
// so a run that dies during a display change leaves it behind for an outside
// observer; an orderly end during the set-up (a close request, a signal)
// removes it, as the set-up's own end does.
#include "shell/display.h"

#include <algorithm>  // Required for: std::find among the fonts that failed
#include <cstdio>     // Required for: the error line on standard error
#include <string>     // Required for: font file names
#include <utility>    // Required for: std::move
#include <vector>     // Required for: the loaded fonts, the fonts that failed

#include "audio/effects.h"       // Required for: LoadSoundEffects, EffectChannels
#include "engine/draw.h"         // Required for: ClearFrame
#include "engine/frame_end.h"    // Required for: AddMessage
#include "scores/replays.h"      // Required for: FindReplays
#include "scores/scores.h"       // Required for: LoadScores
#include "engine/backdrop.h"     // Required for: DrawBackdrop on the first frame
#include "engine/calibration.h"  // Required for: CalibrationScreen
#include "engine/game.h"         // Required for: TheGame(): its images, identity, calibration's aim
#include "engine/state.h"
#include "shell/folders.h"  // Required for: the data and files folders

namespace crownlift {

namespace {

constexpr unsigned kMaskedFiltered = platform::kImageMasked | platform::kImageFiltered;

// The fixed font table: family (1 A, 2 B, 3 C), base size, factor (1 m1,
// 2 m2, 0 fixed), for entries 1..13.
struct FontEntry {
  int family, base, factor;
};
constexpr FontEntry kFontTable[] = {
    {1, 24, 1}, {1, 16, 2}, {1, 16, 2},  {1, 20, 1}, {2, 96, 1}, {2, 72, 1}, {2, 32, 1},
    {1, 32, 1}, {1, 14, 1}, {3, 112, 0}, {3, 96, 0}, {3, 32, 0}, {3, 20, 0},
};
constexpr int kLadderBases[9] = {8, 12, 18, 24, 32, 40, 52, 64, 96};

std::string FamilyFile(int family, int screenWidth) {
  switch (family) {
    case 2:
      return "Blue Highway.ttf";
    case 3:
      return "Acknowledge TT BRK.ttf";
    default:
      return FamilyAName(screenWidth) + ".ttf";
  }
}

// Every font file is loaded once per pixel size, and every table entry that
// asks for that file and size shares the one copy (entries 2 and 3 are the
// same, and several ladder steps equal table entries).
struct LoadedFont {
  std::string file;
  int pixelSize = 0;
  platform::Font* font = nullptr;
};
std::vector<LoadedFont> LoadedFonts;

// The marker's full path while a display set-up is under way; empty otherwise.
std::string crashMarker;

void UnloadFonts() {
  for (LoadedFont& loaded : LoadedFonts) platform::UnloadFont(loaded.font);
  LoadedFonts.clear();
  Fonts.fill(nullptr);
  FontLadder.fill(nullptr);
}

// The font of this file and size: the one already loaded, one kept from the
// previous load (a display change), or a fresh one.
platform::Font* SharedFont(const std::string& file, int pixelSize,
                           std::vector<LoadedFont>& previous) {
  for (const LoadedFont& loaded : LoadedFonts) {
    if (loaded.file == file && loaded.pixelSize == pixelSize) return loaded.font;
  }
  platform::Font* font = nullptr;
  for (LoadedFont& kept : previous) {
    if (kept.font && kept.file == file && kept.pixelSize == pixelSize) {
      font = kept.font;
      kept.font = nullptr;
      break;
    }
  }
  if (!font) font = platform::LoadFont(file, pixelSize, true);
  LoadedFonts.push_back({file, pixelSize, font});
  return font;
}

void ReleaseImage(platform::Image*& image) {
  platform::UnloadImage(image);
  image = nullptr;
}

platform::Image* LoadRequiredStrip(const std::string& file, int cell, int count) {
  platform::Image* image = platform::LoadStrip(file, cell, cell, 0, count, kMaskedFiltered);
  if (!image) FailMissingImage(file);
  return image;
}

platform::Image* LoadRequiredImage(const std::string& file) {
  platform::Image* image = platform::LoadImage(file, kMaskedFiltered);
  if (!image) FailMissingImage(file);
  return image;
}

// A reload (a display change) keeps the fonts whose file and size are still
// asked for: their glyphs do not depend on the display, and the renderer
// hands them to the new display when they are first drawn. So a reload costs
// at most what the first load did; the fonts no longer asked for go.
void LoadFonts() {
  std::vector<LoadedFont> previous = std::move(LoadedFonts);
  LoadedFonts.clear();
  Fonts.fill(nullptr);
  FontLadder.fill(nullptr);
  const int sw = Display.ScreenWidth;
  const FontFactors f = FontFactorsFor(sw);
  std::vector<std::string> failed;  // each file once, in the order met
  auto load = [&failed, &previous](const std::string& file, int pixelSize) {
    platform::Font* font = SharedFont(file, pixelSize, previous);
    if (!font && std::find(failed.begin(), failed.end(), file) == failed.end()) {
      failed.push_back(file);
    }
    return font;
  };
  for (int i = 0; i < 13; ++i) {
    const FontEntry& e = kFontTable[i];
    const float factor = e.factor == 1 ? f.m1 : e.factor == 2 ? f.m2 : 1.0f;
    Fonts[i + 1] = load(FamilyFile(e.family, sw), FontPixelSize(e.base, factor));
  }
  for (int family = 1; family <= 3; ++family) {
    for (int step = 0; step <= 8; ++step) {
      FontLadder[(family - 1) * 10 + step] =
          load(FamilyFile(family, sw), FontPixelSize(kLadderBases[step], f.m1));
    }
  }
  for (LoadedFont& unused : previous) platform::UnloadFont(unused.font);
  // The built-in font stands in; the log says for which file and why.
  for (const std::string& file : failed) {
    LogLine("\tFont not loaded: " + file + " (" + WhyNotLoaded(file, "a font") + ")");
  }
}

void ShowFirstFrameAndJingle() {
  ClearFrame();
  DrawBackdrop();
  platform::Channel* channel = nullptr;
  if (StartupJingle) {
    channel = platform::AllocChannel();
    if (channel) platform::CueSound(StartupJingle, channel);
  }
  EffectChannels[256] = channel;
  if (channel) {
    // 64 bits: both settings may hold anything up to INT_MAX from the file.
    const int64_t product = int64_t(Settings[SoundVolume]) * Settings[MasterVolume];
    platform::SetChannelVolume(channel, static_cast<float>(product) / 100 / 100);
    platform::ResumeChannel(channel);
  }
  platform::Present(platform::Sync::Default);
  Display.DisplayOpened = true;
}

void LoadCommonAssets() {
  LogLine("");
  LogLine("Loading : Common Objects");
  LogLine("");
  LogLine("Switching to Default Folder");
  LogLine("");
  if (!EnterDataFolder("Common/")) FailMissingFolder(ProgramFileFolders().data + "Common/");

  UnloadCommonImagesAndSounds();
  LogLine("\tDefault Fonts");
  LoadFonts();
  LogLine("\tDefault Icons");
  Icons = LoadRequiredStrip("icons.png", 16, 64);
  IconsSharp = platform::LoadStrip("icons.png", 16, 16, 0, 64, platform::kImageMasked);
  if (!IconsSharp) FailMissingImage("icons.png");
  LogLine("\tLogos");
  const bool reelpack = std::string(TheGame().TitlePrefix).find("Reelpack") != std::string::npos;
  SeriesLogo = LoadRequiredImage(reelpack ? "logopack.png" : "logo.png");
  SiteLogo = LoadRequiredImage("Brasslane.png");
  LogLine("\tBadgeGet");
  StartupJingle = platform::LoadSound("open.ogg", false);
  if (!StartupJingle) {
    LogLine("\tSound not loaded: open.ogg (" + WhyNotLoaded("open.ogg", "a sound") + ")");
  }

  if (!Display.DisplayOpened) ShowFirstFrameAndJingle();

  LogLine("");
  LogLine("Switching to Game Folder");
  const std::string game = GameFolderName(TheGame().WeekNumber);
  if (!EnterDataFolder(game)) FailMissingFolder(ProgramFileFolders().data + game);

  BadgeImages = LoadRequiredStrip("badges.png", 64, 16);
  LoadSoundEffects();
  EnterFilesFolder(game);
  // Reads the file only on the first call: a later display change keeps the
  // runs recorded since start-up.
  LoadScores();
  FindReplays();
}

}  // namespace

FontFactors FontFactorsFor(int screenWidth) {
  if (screenWidth < 600) return {1.5f, 2.0f};
  if (screenWidth < 900) return {1.2f, 1.4f};
  return {1.0f, 1.0f};
}

std::string FamilyAName(int screenWidth) {
  return screenWidth > 800 ? "November" : "SVBasicManual";
}

int FontPixelSize(int baseSize, float factor) {
  return static_cast<int>(static_cast<float>(baseSize) * factor);
}

void ResetCommonAssets() {
  crashMarker.clear();
  LoadedFonts.clear();  // kept across reloads, but not across platforms
  Fonts.fill(nullptr);
  FontLadder.fill(nullptr);
  Icons = IconsSharp = SeriesLogo = SiteLogo = BadgeImages = nullptr;
  StartupJingle = nullptr;
}

void UnloadCommonAssets() {
  UnloadFonts();
  UnloadCommonImagesAndSounds();
}

void UnloadCommonImagesAndSounds() {
  ReleaseImage(Icons);
  ReleaseImage(IconsSharp);
  ReleaseImage(SeriesLogo);
  ReleaseImage(SiteLogo);
  ReleaseImage(BadgeImages);
  // The jingle may still be playing on its channel at a reload; the channel
  // is stopped before its sound goes.
  if (StartupJingle) {
    if (EffectChannels[256]) platform::StopChannel(EffectChannels[256]);
    platform::UnloadSound(StartupJingle);
    StartupJingle = nullptr;
  }
}

void FailMissingImage(const std::string& file) {
  const std::string message = "Missing or unreadable image: " + platform::CurrentFolder() + file;
  LogLine(message);
  std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), message.c_str());
  platform::CloseDisplay();
  CloseLog();
  throw ProgramEnd{1};
}

void FailMissingFolder(const std::string& folder) {
  const std::string message = "Missing folder: " + folder;
  LogLine(message);
  std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), message.c_str());
  CloseLog();
  throw ProgramEnd{1};
}

void FailFilesFolder(const std::string& folder, const std::string& reason) {
  const std::string message =
      "Cannot make the folder for your files: " + folder + " (" + reason + ")";
  std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), message.c_str());
  throw ProgramEnd{1};
}

void BuildDisplayModes() {
  Display.ModeCount = 0;
  for (const platform::DisplayMode& mode : platform::ListDisplayModes()) {
    const int w = mode.width, h = mode.height;
    const bool shaped = w * 10 / 16 == h || w * 9 / 16 == h || w * 3 / 4 == h;
    if (!shaped || w <= 0 || h <= 0) continue;
    bool known = false;
    for (int i = 1; i <= Display.ModeCount && !known; ++i) {
      known = Display.ModeWidths[i] == w && Display.ModeHeights[i] == h;
    }
    if (known || Display.ModeCount + 1 >= kModeTableSize) continue;
    const int index = ++Display.ModeCount;
    Display.ModeWidths[index] = w;
    Display.ModeHeights[index] = h;
    if (w == Settings[Width] && h == Settings[Height]) {
      Settings[ModeIndex] = index;
      Display.ScreenWidth = w;
      Display.ScreenHeight = h;
    }
  }
}

int ChooseDisplayDepth() {
  if (Settings[Fullscreen] != 1) return 0;
  for (int depth : {32, 24, 16}) {
    if (platform::DisplayModeExists(Display.ScreenWidth, Display.ScreenHeight, depth)) return depth;
  }
  AddMessage("Can't set to fullscreen in this resolution.", 1);
  return 0;
}

namespace {

// Opens the display at the screen size, sets the logical area for its shape
// and loads the common assets: the set-up from its log's opening lines on.
bool OpenDisplayAndLoadCommonAssets() {
  LogLine("");
  LogLine("-=-=-=-=-=-=-=-=-=-=-=-=-=-");
  LogLine("Applying Graphical Settings");
  if (Display.DisplayOpened) {
    platform::CloseDisplay();
    LogLine("\tChanged Graphics Mode ingame.");
  }
  Settings[GfxEngine] = 0;
  LogLine("\tUsing OpenGL Driver");

  const int depth = ChooseDisplayDepth();
  LogLine("\tResolution : " + std::to_string(Display.ScreenWidth) + "x" +
          std::to_string(Display.ScreenHeight) + "," + std::to_string(depth));

  crashMarker = platform::CurrentFolder() + "crash.dat";
  platform::CreateEmptyFile(crashMarker);
  if (!platform::OpenDisplay(Display.ScreenWidth, Display.ScreenHeight, depth, 60)) {
    const std::string reason = platform::LastDisplayError();
    LogLine("\tCould not open the display: " + reason);
    // Gone under the set-up (the X server ended): the program ends at its
    // next frame as on a close request, saving what it holds.
    if (platform::DisplayLost()) return false;
    std::fprintf(stderr, "%s: cannot open the display: %s\n", ProgramName().c_str(),
                 reason.c_str());
    CloseLog();
    throw ProgramEnd{1};
  }

  Settings[Widescreen] = 0;
  Display.VirtualWidth = 1280;
  Display.VirtualHeight = 960;
  if (Display.ScreenWidth * 9 / 16 == Display.ScreenHeight) {
    Settings[Widescreen] = 1;
    Display.VirtualWidth = 1600;
    Display.VirtualHeight = 900;
    LogLine("\tWidescreen mode!");
  }
  if (Display.ScreenWidth * 10 / 16 == Display.ScreenHeight) {
    Settings[Widescreen] = 1;
    Display.VirtualWidth = 1440;
    Display.VirtualHeight = 900;
    LogLine("\tWidescreen mode B (10:16)!");
  }
  platform::SetLogicalSize(Display.VirtualWidth, Display.VirtualHeight);

  LoadCommonAssets();
  return true;
}

}  // namespace

bool BeginDisplaySetUp() {
  BuildDisplayModes();
  Settings[Width] = Display.ScreenWidth;
  Settings[Height] = Display.ScreenHeight;
  // The host may show the display at another mode of the same shape (the
  // browser page: the one its shown size calls for). Settings keeps the mode
  // asked for, which is what Setup.ini stores.
  platform::FitDisplayMode(Display.ScreenWidth, Display.ScreenHeight);
  return OpenDisplayAndLoadCommonAssets();
}

bool DisplayRefitWanted() {
  if (!Display.DisplayOpened || !crashMarker.empty() || !platform::DisplayIsOpen()) return false;
  int width = Display.ScreenWidth, height = Display.ScreenHeight;
  platform::FitDisplayMode(width, height);
  return width != Display.ScreenWidth || height != Display.ScreenHeight;
}

void RefitDisplay() {
  platform::FitDisplayMode(Display.ScreenWidth, Display.ScreenHeight);
  if (!OpenDisplayAndLoadCommonAssets()) return;
  FinishDisplaySetUp();
}

void FinishDisplaySetUp() {
  // The game's images and sounds are read from the data; its files folder
  // stays current for the rest of the run.
  const std::string game = GameFolderName(TheGame().WeekNumber);
  EnterDataFolder(game);
  TheGame().LoadGameAssets();
  EnterFilesFolder(game);
  LogLine("-=-=-=-=-=-=-=-=-=-=-=-=-=-");
  RemoveCrashMarker();
}

void RemoveCrashMarker() {
  if (crashMarker.empty()) return;
  platform::DeletePath(crashMarker);
  crashMarker.clear();
}

ScreenStep DisplaySetUpScreen::Step() {
  if (!calibrated_) {
    if (!BeginDisplaySetUp()) return ScreenStep::Held();  // the display went away
    calibrated_ = true;
    return ScreenStep::Held().Opening(std::make_unique<CalibrationScreen>(
        TheGame().Traits.CalibrationFps, TheGame().Traits.CalibrationSpriteScale));
  }
  FinishDisplaySetUp();
  return ScreenStep::Held().Closing(0);
}

}  // namespace crownlift
