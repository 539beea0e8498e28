// craft.cpp - the craft with its grip, and the crash explosion.
#include "game/craft.h"

#include "engine/draw.h"  // Required for: SetDrawColour, SetDrawScale, SetDrawRotation
#include "game/level.h"   // Required for: the crash causes
#include "game/royals.h"  // Required for: GripX, GripY
#include "game/thrust.h"  // Required for: DrawFlame

namespace crownlift {

void DrawCraft(const Flight& f, const GameImages& images) {
  SetDrawColour(255, 255, 255);
  DrawFlame(f, images);  // under everything of the craft
  SetDrawScale(1);
  platform::DrawLine(f.CraftX + 32, f.CraftY + 32, GripX(f), GripY(f));
  SetDrawScale(2);
  platform::DrawImage(images.CraftImage, f.CraftX + 32, f.CraftY + 32, 0);
  platform::DrawImage(images.GripImage, GripX(f), GripY(f), 0);
}

bool AdvanceCrash(Flight& f) {
  if (f.CrashTimer <= 0) return false;
  const bool begins = f.CrashTimer == 1;
  ++f.CrashTimer;
  f.CrashRotation = static_cast<float>(f.Random.Int(1, 360));
  f.CrashRed = f.Random.Int(150, 255);
  f.CrashGreen = f.Random.Int(50, 180);
  f.CrashBlue = f.Random.Int(0, 50);
  return begins;
}

void DrawCrash(const Flight& f, const GameImages& images) {
  if (f.CrashTimer <= 0) return;
  SetDrawScale(4);
  SetDrawRotation(f.CrashRotation);
  SetDrawColour(static_cast<float>(f.CrashRed), static_cast<float>(f.CrashGreen),
                static_cast<float>(f.CrashBlue), 0.5f);
  if (f.CrashCause == kCauseCraft) {
    platform::DrawImage(images.SmashImage, f.CraftX + 32, f.CraftY + 32, 0);
  } else if (f.CrashCause == kCauseRoyal1 || f.CrashCause == kCauseRoyal2) {
    // A royal's explosion sits on the royal's top-left corner, as it always has.
    const int k = f.CrashCause == kCauseRoyal1 ? 1 : 2;
    platform::DrawImage(images.SmashImage, f.RoyalX[k], f.RoyalY[k], 0);
  }
  SetDrawScale(2);
  SetDrawRotation(0);
}

}  // namespace crownlift
