// backdrop.cpp - the diagonal colour-band background.
#include "engine/backdrop.h"

#include <cstdint>  // Required for: the picture's key

#include "engine/draw.h"  // Required for: ResetDrawState, SetDrawColour, SetDrawRotation, ClampFloat
#include "platform/platform.h"  // Required for: DrawRect, the kept picture
#include "engine/state.h"       // Required for: Display

namespace crownlift {

BackdropRgb BackdropColour;
BackdropRgb BackdropTarget;

namespace {

void EaseTowards(float& c, float target) {
  c = c - (c - target) / 16;
  if (c - target < 0.005f && target - c < 0.005f) c = target;
}

// The picture's name: the logical size and every band's colour as drawn
// (clamped and truncated), hashed (FNV-1a). Colours that ease by less than a
// whole step keep the name, and so the kept picture.
uint64_t PictureKey() {
  uint64_t key = 14695981039346656037ull;
  auto mix = [&key](int value) {
    for (int i = 0; i < 4; ++i) {
      key ^= static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
      key *= 1099511628211ull;
    }
  };
  mix(Display.VirtualWidth);
  mix(Display.VirtualHeight);
  float shade = 25;
  for (int y = 0; y <= Display.VirtualHeight; y += 10) {
    shade += 1;
    mix(static_cast<int>(ClampFloat(shade * BackdropColour.r, 0, 255)));
    mix(static_cast<int>(ClampFloat(shade * BackdropColour.g, 0, 255)));
    mix(static_cast<int>(ClampFloat(shade * BackdropColour.b, 0, 255)));
  }
  return key;
}

}  // namespace

void ResetBackdrop() {
  BackdropColour = BackdropRgb{0.2f, 0.0f, 1.0f};
  BackdropTarget = BackdropRgb{0.2f, 0.0f, 1.0f};
}

void DrawBackdrop() {
  ResetDrawState();
  EaseTowards(BackdropColour.r, BackdropTarget.r);
  EaseTowards(BackdropColour.g, BackdropTarget.g);
  EaseTowards(BackdropColour.b, BackdropTarget.b);

  // The bands are opaque and cover the whole logical area, so the picture
  // they leave depends on their colours alone: drawn once, it is kept and
  // copied in again for as long as the colours hold. (Filling 97 overlapping
  // blended bands costs a software rasteriser several times a copy.)
  const uint64_t key = PictureKey();
  if (!platform::DrawKeptPicture(key)) {
    SetDrawRotation(-45);
    float shade = 25;
    const float width = static_cast<float>(Display.VirtualWidth + 1800);
    for (int y = 0; y <= Display.VirtualHeight; y += 10) {
      shade += 1;
      SetDrawColour(shade * BackdropColour.r, shade * BackdropColour.g, shade * BackdropColour.b);
      platform::DrawRect(-100, static_cast<float>(3 * y), width, 30);
    }
    platform::KeepPicture(key);
  }
  ResetDrawState();
}

}  // namespace crownlift
