// scenery.cpp - the drifting field, the terrain rows, the poles and the ground.
#include "game/scenery.h"

#include "engine/draw.h"        // Required for: SetDrawColour, SetDrawScale, SetDrawRotation
#include "game/level.h"         // Required for: BaseLine, GroundY, NoteCrash
#include "platform/platform.h"  // Required for: DrawImage, ImagesCollide

namespace crownlift {

namespace {

constexpr int kTilesPerRow = 6;
constexpr int kTileSpacing = 640;
// Everything of the field is drawn, and so tested, at twice its size.
constexpr platform::Placement kUpright{2, 2, 0};

int Trunc(float value) { return static_cast<int>(value); }

// Whether the craft overlaps an image frame placed centred at (x, y).
bool CraftTouches(const Flight& f, const GameImages& images, const platform::Image* image, int x,
                  int y, const platform::Placement& placement) {
  return platform::ImagesCollide(image, x, y, 0, images.CraftImage, Trunc(f.CraftX + 32),
                                 Trunc(f.CraftY + 32), 0, placement);
}

bool CarriedRoyalTouches(const Flight& f, const GameImages& images, int k, const ar& a,
                         const platform::Placement& placement) {
  return f.RoyalState[k] > 0 &&
         platform::ImagesCollide(images.HazardImage, Trunc(a.x), Trunc(a.y), 0, images.FolkImage,
                                 Trunc(f.RoyalX[k] + 32), Trunc(f.RoyalY[k] + 32), 1, placement);
}

void TestHazard(Flight& f, const GameImages& images, const ar& a) {
  if (f.CrashTimer != 0) return;  // only the first overlap counts
  const platform::Placement turned{2, 2, a.rotation};
  if (CraftTouches(f, images, images.HazardImage, Trunc(a.x), Trunc(a.y), turned)) {
    NoteCrash(f, kCauseCraft);
  } else if (CarriedRoyalTouches(f, images, 1, a, turned)) {
    NoteCrash(f, kCauseRoyal1);
  } else if (CarriedRoyalTouches(f, images, 2, a, turned)) {
    NoteCrash(f, kCauseRoyal2);
  }
}

float RowY(const Flight& f, int row) { return static_cast<float>(BaseLine(f) + 24 * row + 32); }
float TileX(const Flight& f, int row, int j) {
  return static_cast<float>(f.RowOffset[row] + kTileSpacing * j);
}

void TestRow(Flight& f, const GameImages& images, int row) {
  for (int j = 0; j < kTilesPerRow; ++j) {
    if (f.CrashTimer == 0 && CraftTouches(f, images, images.TopImage, Trunc(TileX(f, row, j)),
                                          Trunc(RowY(f, row)), kUpright)) {
      NoteCrash(f, kCauseCraft);
    }
  }
}

void DrawRow(const Flight& f, const GameImages& images, int row) {
  SetDrawColour(50.0f * row * f.LevelTint[0], 50.0f * row * f.LevelTint[1],
                50.0f * row * f.LevelTint[2]);
  for (int j = 0; j < kTilesPerRow; ++j) {
    platform::DrawImage(images.TopImage, TileX(f, row, j), RowY(f, row), 0);
  }
}

// The poles' feet: left, right, then centre.
std::array<int, 3> PoleXs(const Flight& f) { return {240, f.FieldWidth - 240, f.FieldWidth / 2}; }

}  // namespace

void MoveDriftingObjects(Flight& f, const GameImages& images) {
  const float wrap = static_cast<float>(f.FieldWidth + 50);
  for (ar& a : f.StarField) {
    a.x -= a.xs;
    if (a.x < -20) a.x += wrap;
    if (a.big != 1) continue;
    // The hot colour is drawn red, green, blue in that order, then the turn.
    a.red = f.Random.Int(150, 255);
    a.green = f.Random.Int(50, 180);
    a.blue = f.Random.Int(0, 50);
    a.rotation = static_cast<float>(f.Random.Int(1, 360));
    TestHazard(f, images, a);
  }
}

void DrawDriftingObjects(const Flight& f, const GameImages& images) {
  for (const ar& a : f.StarField) {
    // The dot keeps whatever rotation the last hazard left; at 2 x 2 it
    // cannot show.
    SetDrawColour(50 * a.xs, 50 * a.xs, 50 * a.xs);
    SetDrawScale(1);
    platform::DrawOval(a.x - 1, a.y - 1, 2, 2);
    if (a.big != 1) continue;
    SetDrawColour(static_cast<float>(a.red), static_cast<float>(a.green),
                  static_cast<float>(a.blue));
    SetDrawScale(2);
    SetDrawRotation(a.rotation);
    platform::DrawImage(images.HazardImage, a.x, a.y, 0);
  }
}

void TestBackRowsAndPoles(Flight& f, const GameImages& images) {
  TestRow(f, images, 1);
  TestRow(f, images, 2);
  const int y = f.PoleTop + 128;
  for (int x : PoleXs(f)) {
    if (f.CrashTimer == 0 && CraftTouches(f, images, images.StickImage, x, y, kUpright)) {
      NoteCrash(f, kCauseCraft);
    }
  }
}

void DrawBackRows(const Flight& f, const GameImages& images) {
  SetDrawRotation(0);
  SetDrawScale(2);
  DrawRow(f, images, 1);
  DrawRow(f, images, 2);
}

void DrawPoles(const Flight& f, const GameImages& images) {
  SetDrawScale(2);
  SetDrawColour(200 * f.LevelTint[1], 200 * f.LevelTint[2], 200 * f.LevelTint[0]);
  const int y = f.PoleTop + 128;
  for (int x : PoleXs(f)) {
    platform::DrawImage(images.StickImage, static_cast<float>(x), static_cast<float>(y), 0);
  }
}

void DrawFrontRowsAndGround(const Flight& f, const GameImages& images) {
  SetDrawScale(2);
  DrawRow(f, images, 3);
  DrawRow(f, images, 4);
  // The ground strip is laid out like the rows and keeps row 4's colour; the
  // six tiles, 640 apart from an offset of -1280..-640, span any screen.
  const float groundY = static_cast<float>(BaseLine(f)) + 207.2f;
  for (int j = 0; j < kTilesPerRow; ++j) {
    platform::DrawImage(images.BotImage, TileX(f, 4, j), groundY, 0);
  }
  SetDrawScale(1);
  SetDrawColour(50 * f.LevelTint[2], 50 * f.LevelTint[0], 50 * f.LevelTint[1]);
  platform::DrawRect(0, GroundY(f), static_cast<float>(f.FieldWidth), 64);
}

}  // namespace crownlift
