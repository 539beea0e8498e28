// level.cpp - the seeded level layout.
//
// The order of the random draws below is what makes a level's layout a
// function of its number; changing it changes every level.
#include "game/level.h"

#include <cstdint>  // Required for: int64_t

namespace crownlift {

namespace {

float RandomFloat(Flight& f, double lo, double hi) {
  return static_cast<float>(f.Random.Real(lo, hi));
}

// Hazards are never placed where the craft starts.
bool InStartZone(const Flight& f, const ar& a) {
  const int centre = f.FieldWidth / 2;
  return a.x > centre - 200 && a.x < centre + 200 && a.y < 300;
}

void PlaceHazards(Flight& f, int count) {
  // A pass always runs, even for none, so level 0 draws nothing here.
  do {
    for (ar& a : f.StarField) {
      if (count <= 0) continue;
      if (f.Random.Int(0, 1000) == 1 && !InStartZone(f, a)) {
        a.big = 1;  // one chosen twice still counts, as it always has
        --count;
      }
    }
  } while (count > 0);
}

}  // namespace

int BaseLine(const Flight& flight) { return flight.FieldHeight - 260; }

int PoleStopX(const Flight& flight, int pole) {
  switch (pole) {
    case 1:
      return 208;
    case 2:
      return flight.FieldWidth / 2 - 32;
    default:
      return flight.FieldWidth - 272;
  }
}

float GroundY(const Flight& flight) { return static_cast<float>(BaseLine(flight)) + 175.2f; }

void SetUpLevel(Flight& f) {
  const int vw = f.FieldWidth, vh = f.FieldHeight;
  f.Random.Seed(f.LevelNumber);
  f.StartHold = kStartHoldFrames;
  for (float& t : f.LevelTint) t = RandomFloat(f, 0.2, 1.1);
  f.CrashTimer = 0;
  f.CrashCause = kCauseNone;

  f.CraftX = static_cast<float>(vw / 2);
  f.CraftY = -20;
  f.CraftVX = 0;
  f.CraftVY = 0;

  do {
    f.RoyalPole[1] = f.Random.Int(1, 3);
    f.RoyalPole[2] = f.Random.Int(1, 3);
  } while (f.RoyalPole[1] == f.RoyalPole[2]);
  for (int k = 1; k <= 2; ++k) {
    f.RoyalX[k] = -64;
    f.RoyalY[k] = GroundY(f);
    f.RoyalState[k] = 0;
  }

  f.PoleTop = BaseLine(f) - 32;
  for (int row = 1; row <= 4; ++row) f.RowOffset[row] = f.Random.Int(-1280, -640);

  f.StarField.clear();
  f.StarField.reserve(kStarCount);
  for (int i = 0; i < kStarCount; ++i) {
    ar a;
    // In 64 bits: a field as wide as an int still has its margin.
    a.x = RandomFloat(f, 0, static_cast<double>(int64_t{vw} + 30));
    a.y = RandomFloat(f, 0, vh);
    a.xs = RandomFloat(f, 0.5, 3);
    f.StarField.push_back(a);
  }
  PlaceHazards(f, 3 * f.LevelNumber);

  f.LevelBonus = kLevelBonusStart;
}

void NoteCrash(Flight& flight, int cause) {
  if (flight.CrashTimer != 0) return;
  flight.CrashTimer = 1;
  flight.CrashCause = cause;
}

}  // namespace crownlift
