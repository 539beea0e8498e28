// draw_state.cpp - the public Set/Get calls of the draw state.
//
// Both backends share this state; the setters clamp what they are given and
// refresh the derived values (sine, cosine, packed colour) at once.
#include "platform/common/draw_state.h"

#include <algorithm>  // Required for: std::clamp
#include <cmath>      // Required for: std::fmod, std::isfinite, std::isnan

namespace platform {

DrawState gDrawState;

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

}  // namespace

// The sine and cosine of a rotation, the same to the last bit in every build.
// Rotations place sprites for the overlap test, so a game played again
// (a replay, on the desktop or in the browser) must see the very same values;
// the C libraries' sin and cos are free to differ in their last bit. Only
// IEEE additions and multiplications are used (the build keeps them unfused):
// the angle is reduced exactly to a quadrant and an offset of at most 45
// degrees, where Taylor series to the 17th power are exact to well below a
// double's precision, and rounded once to float.
void SineCosine(double degrees, float& sine, float& cosine) {
  if (!std::isfinite(degrees)) degrees = 0;
  double turned = std::fmod(degrees, 360.0);  // exact
  if (turned < 0) turned += 360.0;
  int quadrant = static_cast<int>(turned / 90.0);
  double offset = turned - 90.0 * quadrant;
  if (offset > 45.0) {
    offset -= 90.0;
    ++quadrant;
  }
  const double x = offset * kDegreesToRadians, xx = x * x;
  double s = 1.0 / 355687428096000.0;  // 1/17!
  double c = 1.0 / 20922789888000.0;   // 1/16!
  constexpr double kSineTerms[] = {
      1.0 / 1307674368000.0, 1.0 / 6227020800.0, 1.0 / 39916800.0, 1.0 / 362880.0,
      1.0 / 5040.0,          1.0 / 120.0,        1.0 / 6.0,        1.0};
  constexpr double kCosineTerms[] = {
      1.0 / 87178291200.0, 1.0 / 479001600.0, 1.0 / 3628800.0, 1.0 / 40320.0,
      1.0 / 720.0,         1.0 / 24.0,        1.0 / 2.0,       1.0};
  for (int i = 0; i < 8; ++i) {  // Horner's rule; the signs alternate
    s = kSineTerms[i] - xx * s;
    c = kCosineTerms[i] - xx * c;
  }
  s *= x;
  // A quarter turn on: sin(a + 90) = cos a, cos(a + 90) = -sin a.
  const double sines[4] = {s, c, -s, -c}, cosines[4] = {c, -s, -c, s};
  sine = float(sines[quadrant % 4]);
  cosine = float(cosines[quadrant % 4]);
}

namespace {

void PackColour() {
  DrawState& s = gDrawState;
  const uint32_t a = uint32_t(std::lround(s.alpha * 255.0f));
  const uint8_t bytes[4] = {uint8_t(s.r), uint8_t(s.g), uint8_t(s.b), uint8_t(a)};
  s.packedColour = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                   uint32_t(bytes[3]) << 24;
}

}  // namespace

void ResetDrawStateToDefaults() {
  gDrawState = DrawState{};
  PackColour();
}

void SetColour(int r, int g, int b) {
  gDrawState.r = std::clamp(r, 0, 255);
  gDrawState.g = std::clamp(g, 0, 255);
  gDrawState.b = std::clamp(b, 0, 255);
  PackColour();
}

void GetColour(int& r, int& g, int& b) {
  r = gDrawState.r;
  g = gDrawState.g;
  b = gDrawState.b;
}

void SetAlpha(float alpha) {
  // A value that is not a number counts as fully transparent.
  gDrawState.alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
  PackColour();
}

float GetAlpha() { return gDrawState.alpha; }

void SetBlend(Blend blend) {
  switch (blend) {
    case Blend::Solid:
    case Blend::Alpha:
    case Blend::Shade:
    case Blend::Light:
      gDrawState.blend = blend;
      break;
  }
}

Blend GetBlend() { return gDrawState.blend; }

void SetScale(float sx, float sy) {
  gDrawState.scaleX = sx;
  gDrawState.scaleY = sy;
}

void GetScale(float& sx, float& sy) {
  sx = gDrawState.scaleX;
  sy = gDrawState.scaleY;
}

void SetRotation(float degrees) {
  if (degrees == gDrawState.rotation) return;
  gDrawState.rotation = degrees;
  SineCosine(double(degrees), gDrawState.sine, gDrawState.cosine);
}

float GetRotation() { return gDrawState.rotation; }

void SetFont(Font* font) { gDrawState.font = font; }

Font* GetFont() { return gDrawState.font; }

}  // namespace platform
