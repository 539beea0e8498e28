// rainfall.cpp - Rainfall, a small second game on the Crownlift engine.
//
// Drops fall from the top of the screen for thirty seconds; the player moves
// a bucket left and right along the bottom and scores ten points for every
// drop it catches. Everything around the play - start-up, the front end with
// its hiscore table, the settings overlay, the pause menu, screenshots, the
// calibration, the name entry and the score file - is the engine's, reached
// through its headers; this file only fills the table engine/game.h asks of
// a game and changes no engine file. Its files live in Files/031/.
#include <iterator>  // Required for: std::size
#include <list>      // Required for: the falling drops (removed while walked)
#include <memory>    // Required for: the game screen
#include <string>    // Required for: the score and time texts

#include "audio/effects.h"      // Required for: PlayEffect
#include "controls/bindings.h"  // Required for: ControlHeld, Left, Right
#include "engine/draw.h"        // Required for: ClearFrame, ResetDrawState, SetDrawColour, ...
#include "engine/frame_end.h"   // Required for: kPauseQuit
#include "platform/platform.h"  // Required for: images, random numbers
#include "scores/name_entry.h"  // Required for: NameEntryScreen
#include "scores/scores.h"      // Required for: RecordRun
#include "shell/display.h"      // Required for: SelectFont, FailMissingImage
#include "engine/backdrop.h"    // Required for: DrawBackdrop
#include "engine/game.h"        // What this file defines
#include "engine/state.h"       // Required for: Display, GameContext

namespace crownlift {

namespace {

platform::Image* TitleLogo = nullptr;

constexpr int kGameFrames = 30 * 60;  // thirty seconds at 60 frames per second
constexpr int kSpawnEvery = 20;       // frames between two new drops
constexpr int kPointsPerDrop = 10;
constexpr int kBucketSpeed = 12;     // logical pixels per frame
constexpr int kCatchHalfWidth = 56;  // the bucket's mouth, either side of its centre
constexpr int kCatchEffect = 1, kEndEffect = 96;

struct Drop {
  float x = 0, y = 0, speed = 0;
};

platform::Image* DropImage = nullptr;    // drop.png
platform::Image* BucketImage = nullptr;  // bucket.png
std::list<Drop> Drops;
float BucketX = 0;
int Caught = 0;
int FramesLeft = 0;

platform::Image* LoadRequired(const char* file) {
  platform::Image* image =
      platform::LoadImage(file, platform::kImageMasked | platform::kImageFiltered);
  if (!image) FailMissingImage(file);
  return image;
}

int BucketY() { return Display.VirtualHeight - 70; }

void StartRain() {
  platform::SeedRandom(CROWNLIFT_GAME_WEEK);  // every game rains the same way
  Drops.clear();
  BucketX = static_cast<float>(Display.VirtualWidth / 2);
  Caught = 0;
  FramesLeft = kGameFrames;
  GameContext.LevelResults.fill(0);
}

void MoveBucket() {
  if (ControlHeld(Left, 1)) BucketX -= kBucketSpeed;
  if (ControlHeld(Right, 1)) BucketX += kBucketSpeed;
  BucketX = ClampFloat(BucketX, 60, static_cast<float>(Display.VirtualWidth - 60));
}

void MoveDrops() {
  if (FramesLeft % kSpawnEvery == 0) {
    Drop d;
    d.x = static_cast<float>(platform::RandomInt(40, Display.VirtualWidth - 40));
    d.y = -20;
    d.speed = static_cast<float>(platform::RandomReal(4, 8) + GameContext.Difficulty);
    Drops.push_back(d);
  }
  for (auto it = Drops.begin(); it != Drops.end();) {
    it->y += it->speed;
    const bool inMouth = it->y >= BucketY() - 24 && it->x > BucketX - kCatchHalfWidth &&
                         it->x < BucketX + kCatchHalfWidth;
    if (inMouth) {
      ++Caught;
      PlayEffect(kCatchEffect, 1, 1, 0);
    }
    if (inMouth || it->y > Display.VirtualHeight + 20) {
      it = Drops.erase(it);
    } else {
      ++it;
    }
  }
}

void DrawRain() {
  DrawBackdrop();
  SetDrawScale(2);
  SetDrawColour(255, 255, 255, 1);
  for (const Drop& d : Drops) platform::DrawImage(DropImage, d.x, d.y, 0);
  platform::DrawImage(BucketImage, BucketX, static_cast<float>(BucketY()), 0);
  SetDrawScale(1);
  SelectFont(kFamilyA, kStep24);
  SetDrawColour(180, 230, 255);
  DrawTextAligned(10, 10, "Caught " + std::to_string(Caught * kPointsPerDrop), kAlignLeft,
                  kAlignTop);
  DrawTextAligned(Display.VirtualWidth - 10, 10, "Time " + std::to_string((FramesLeft + 59) / 60),
                  kAlignRight, kAlignTop);
}

void ResetGameState() {
  Drops.clear();
  BucketX = 0;
  Caught = 0;
  FramesLeft = 0;
}

void LoadGameAssets() {
  for (platform::Image** image : {&TitleLogo, &DropImage, &BucketImage})
    platform::UnloadImage(*image);
  TitleLogo = LoadRequired("logo.png");
  DropImage = LoadRequired("drop.png");
  BucketImage = LoadRequired("bucket.png");
}

// Thirty seconds of rain, then the name entry and the record.
class RainScreen : public Screen {
 public:
  RainScreen() { StartRain(); }

  ScreenStep Step() override {
    if (naming_) return ScreenStep::Held().Closing(0);
    if (FramesLeft > 0 && !quit_) {
      ClearFrame();
      ResetDrawState();
      MoveBucket();
      MoveDrops();
      DrawRain();
      --FramesLeft;
      return ScreenStep::Drawn(kPointerHidden);
    }
    PlayEffect(kEndEffect, 1, 1, 0);
    naming_ = true;
    return ScreenStep::Held().Opening(std::make_unique<NameEntryScreen>());
  }

  // While the rain falls; Escape at the name prompt only confirms the name.
  bool MayPause() const override { return !naming_ && FramesLeft > 0 && !quit_; }

  void Resume(int result) override {
    if (!naming_) {
      quit_ = result == kPauseQuit;
      return;
    }
    RecordRun(Caught * kPointsPerDrop, 0, GameContext.LevelResults, GameContext.VariantLevel,
              GameContext.Difficulty, GameContext.VariantFlags, quit_);
  }

 private:
  bool quit_ = false;    // Quit was chosen in the pause menu
  bool naming_ = false;  // the name entry is open (or closed: the run is recorded)
};

std::unique_ptr<Screen> NewGameScreen() { return std::make_unique<RainScreen>(); }

const char* const kAboutLines[] = {
    "Rainfall",
    "",
    "Catch the drops in your bucket:",
    "ten points for every one.",
    "Thirty seconds of rain.",
    "",
    "A small game on the Crownlift engine",
};

std::string SecondCopyMessage(const std::string& folder) {
  return "Rainfall is already running from " + folder +
         "\nThis copy has changed nothing and ends now.";
}

const GameExports kRainfall{
    /*WeekNumber=*/CROWNLIFT_GAME_WEEK,
    // Not a Reelpack game: the engine shows its own logo (Files/Common/logo.png).
    /*TitlePrefix=*/"Sampler - ",
    /*GameTitle=*/"Rainfall",
    /*Subtitle=*/"Catch what the sky lets fall!",
    /*Traits=*/GameTraits{/*MouseControlled=*/false, /*PlayerCount=*/1, /*BadgeCount=*/16},
    /*AboutLines=*/kAboutLines,
    /*AboutLineCount=*/static_cast<int>(std::size(kAboutLines)),
    /*SecondCopyMessage=*/SecondCopyMessage,
    /*ResetGameState=*/ResetGameState,
    /*LoadGameAssets=*/LoadGameAssets,
    /*TitleLogo=*/&TitleLogo,
    /*NewGameScreen=*/NewGameScreen,
    /*WatchRun=*/nullptr,
};

}  // namespace

const GameExports& GameTable() { return kRainfall; }

}  // namespace crownlift
