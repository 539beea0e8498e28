// royals.cpp - the two royals: walking, climbing, waiting, picked up, carried.
#include "game/royals.h"

#include "engine/draw.h"  // Required for: SetDrawColour, SetDrawScale
#include "game/level.h"   // Required for: BaseLine, PoleStopX

namespace crownlift {

namespace {

constexpr float kClimbStep = 8;
constexpr int kWaitAbovePoleTop = 56;
constexpr int kGroundBandTop = 144;  // above the base line
// The grip and the royals are drawn, and so tested, upright at twice their size.
constexpr platform::Placement kUpright{2, 2, 0};

int Trunc(float value) { return static_cast<int>(value); }

int ImageFrame(const Flight& f, int k) { return f.RoyalFrame[k] + 10 * (k - 1); }

void Draw(const Flight& f, const GameImages& images, int k) {
  platform::DrawImage(images.FolkImage, f.RoyalX[k] + 32, f.RoyalY[k] + 32, ImageFrame(f, k));
}

void WalkOrClimb(Flight& f, int k) {
  const int stopX = PoleStopX(f, f.RoyalPole[k]);
  if (f.RoyalX[k] <= stopX) return;
  f.RoyalX[k] = static_cast<float>(stopX);
  f.RoyalY[k] -= kClimbStep;
  f.RoyalFrame[k] = 0;
  const float top = static_cast<float>(f.PoleTop - kWaitAbovePoleTop);
  if (f.RoyalY[k] < top) f.RoyalY[k] = top;
}

bool TryPickUp(Flight& f, const GameImages& images, int k) {
  if (!platform::ImagesCollide(images.GripImage, Trunc(GripX(f)), Trunc(GripY(f)), 0,
                               images.FolkImage, Trunc(f.RoyalX[k] + 32), Trunc(f.RoyalY[k] + 32),
                               ImageFrame(f, k), kUpright)) {
    return false;
  }
  f.RoyalState[k] = k;
  return true;
}

// Draws royal k where the pass left it, when it is on the given side of the
// ground band's top.
void DrawPass(const Flight& f, const GameImages& images, bool behind) {
  for (int k = 1; k <= 2; ++k) {
    SetDrawScale(2);
    SetDrawColour(255, 255, 255, 1);
    const float band = static_cast<float>(BaseLine(f) + kGroundBandTop);
    if (behind ? f.RoyalY[k] < band : f.RoyalY[k] > band) Draw(f, images, k);
  }
}

}  // namespace

float GripX(const Flight& flight) { return flight.CraftX + 32 - 2 * flight.CraftVX; }
float GripY(const Flight& flight) { return flight.CraftY + 80; }

void MoveRoyals(Flight& f, const GameImages& images, bool (&picked)[3]) {
  for (int k = 1; k <= 2; ++k) {
    picked[k] = false;
    f.RoyalFrame[k] = f.Random.Int(1, 2);
    f.RoyalX[k] += static_cast<float>(f.Random.Real(3, 8));
    if (f.RoyalState[k] == 0) WalkOrClimb(f, k);
    if (f.RoyalState[k] == 0) picked[k] = TryPickUp(f, images, k);
    if (f.RoyalState[k] > 0) {
      // Royal 1 hangs 16 pixels left of the grip's centre, royal 2 16 right.
      f.RoyalFrame[k] = k == 1 ? 4 : 3;
      f.RoyalX[k] = k == 1 ? f.CraftX - 2 * f.CraftVX - 16 : f.CraftX + 16 - 2 * f.CraftVX;
      f.RoyalY[k] = f.CraftY + 52;
    }
  }
}

void DrawRoyalsBehind(const Flight& flight, const GameImages& images) {
  DrawPass(flight, images, true);
}

void PlaceCarriedRoyals(Flight& f) {
  for (int k = 1; k <= 2; ++k) {
    if (f.RoyalState[k] == 0) continue;
    // In this pass both hang from the grip's right; the next frame's hazard
    // tests see them here.
    f.RoyalFrame[k] = k == 1 ? 4 : 3;
    f.RoyalX[k] = f.CraftX + 16 - 2 * f.CraftVX;
    f.RoyalY[k] = f.CraftY + 52;
  }
}

void DrawRoyalsInFront(const Flight& flight, const GameImages& images) {
  DrawPass(flight, images, false);
}

}  // namespace crownlift
