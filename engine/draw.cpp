// draw.cpp - the engine's draw-state helpers.
#include "engine/draw.h"

#include <cmath>  // Required for: std::isnan

#include "engine/frame_end.h"  // Required for: MouseX, MouseY, FrameParity
#include "engine/state.h"      // Required for: Settings[SlowSystem]

namespace crownlift {

// Counted draws per slot in the current frame, and the cap each count may reach. TakeFromBudget
// compares the two.
std::array<int, kDrawSlotCount> DrawCounts{};
std::array<int, kDrawSlotCount> DrawBudgets{};

// Every slot other than the two sprite slots gets a budget of 0, so TakeFromBudget refuses draws
// in them until a budget is set, as the calibration does for particles.
void ResetDrawCounts() {
  DrawCounts.fill(0);
  DrawBudgets.fill(0);
  DrawBudgets[kMainSprites] = 50000;
  DrawBudgets[kGlowSprites] = 50000;
}

namespace {

// Counted draws are skipped on frames that a slow system will not present.
bool FrameIsDropped() { return Settings[SlowSystem] == 1 && FrameParity == 1; }

// The centre of a frame whose scaled top-left corner is at (x, y).
void CentreOf(const platform::Image* image, int x, int y, float sx, float sy, float& cx,
              float& cy) {
  // platform::DrawImage places an image by its centre. For example, a 16-pixel image at scale 2
  // with x = 10 gives cx = 26.
  cx = x + platform::ImageWidth(image) * sx / 2;
  cy = y + platform::ImageHeight(image) * sy / 2;
}

// A slot outside the table refuses the draw, and a refused draw leaves the count unchanged.
bool TakeFromBudget(int slot) {
  if (slot < 0 || slot >= kDrawSlotCount) return false;
  if (DrawCounts[slot] >= DrawBudgets[slot]) return false;
  ++DrawCounts[slot];
  return true;
}

}  // namespace

void ResetDrawState() {
  platform::SetRotation(0);
  platform::SetScale(1, 1);
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1);
  SetEngineBlend(kBlendAlpha);
}

void SetDrawScale(float sx) { platform::SetScale(sx, sx); }
void SetDrawScale(float sx, float sy) { platform::SetScale(sx, sy); }
void SetDrawRotation(float degrees) { platform::SetRotation(degrees); }

// Codes that match no case leave the current blend as it was.
void SetEngineBlend(int code) {
  switch (code) {
    case kBlendSolid:
      platform::SetBlend(platform::Blend::Solid);
      break;
    case kBlendAlpha:
      platform::SetBlend(platform::Blend::Alpha);
      break;
    case kBlendShade:
      platform::SetBlend(platform::Blend::Shade);
      break;
    case kBlendLight:
      platform::SetBlend(platform::Blend::Light);
      break;
    default:
      break;
  }
}

// Values are clamped before truncating to int: 300 gives 255, -5 gives 0, and 25.9 gives 25.
void SetDrawColour(float r, float g, float b) {
  platform::SetColour(static_cast<int>(ClampFloat(r, 0, 255)),
                      static_cast<int>(ClampFloat(g, 0, 255)),
                      static_cast<int>(ClampFloat(b, 0, 255)));
}

void SetDrawColour(float r, float g, float b, float alpha) {
  SetDrawColour(r, g, b);
  platform::SetAlpha(ClampFloat(alpha, 0, 1));
}

void DrawTextAligned(int x, int y, const std::string& text, int hAlign, int vAlign) {
  // Integer halving: an odd width puts the extra pixel to the right of x.
  if (hAlign == kAlignCentre) x -= platform::TextWidth(text) / 2;
  if (hAlign == kAlignRight) x -= platform::TextWidth(text);
  if (vAlign == kAlignMiddle) y -= platform::TextHeight() / 2;
  if (vAlign == kAlignBottom) y -= platform::TextHeight();
  platform::DrawText(text, static_cast<float>(x), static_cast<float>(y));
}

// The search assumes that width never shrinks as letters are added. Even lo = 0 returns the dots,
// which may themselves be wider than maxWidth.
std::string FittedText(const std::string& text, int maxWidth, KeepEnd keep) {
  if (platform::TextWidth(text) <= maxWidth) return text;
  const std::string dots = "...";
  auto cut = [&](size_t n) {  // n letters of the text, and the dots
    return keep == KeepEnd::Start ? text.substr(0, n) + dots : dots + text.substr(text.size() - n);
  };
  // Widths grow with the letters kept: the most that fit, by halving. Names
  // have no length limit, so no letter-by-letter walk.
  size_t lo = 0, hi = text.size();
  while (lo < hi) {
    // The +1 rounds mid up, so lo = mid always moves on; rounding down would loop forever once hi
    // = lo + 1.
    const size_t mid = (lo + hi + 1) / 2;
    if (platform::TextWidth(cut(mid)) <= maxWidth) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // Keeping the end returns the cut as found, without trimming spaces.
  if (keep == KeepEnd::End) return cut(lo);
  std::string head = text.substr(0, lo);
  while (!head.empty() && head.back() == ' ') head.pop_back();  // "Anna..." rather than "Anna ..."
  return head + dots;
}

void ClearFrame() {
  platform::ClearBackBuffer();
  // Only slots 1..10 start again from zero each frame; any other slot keeps its count.
  for (int slot = 1; slot <= 10; ++slot) DrawCounts[slot] = 0;
}

bool MouseInRect(int x, int y, int w, int h) {
  // The comparisons are strict, so a pointer on the border counts as outside.
  return MouseX > x && MouseY > y && MouseX < x + w && MouseY < y + h;
}

float ClampFloat(float value, float lo, float hi) {
  // Upper bound first, then lower: lo wins when lo > hi, and NaN gives lo.
  if (std::isnan(value)) return lo;
  // For example, (5, 10, 0): v becomes 0, which is not above 10, so the result is 10.
  const float v = value < hi ? value : hi;
  return v > lo ? v : lo;
}

void DrawCountedImage(platform::Image* image, int x, int y, int frame, int slot) {
  if (FrameIsDropped() || !image) return;
  float sx, sy;
  platform::GetScale(sx, sy);
  // A null image or a dropped frame returns before the budget is touched, so it spends none.
  if (!TakeFromBudget(slot)) return;
  float cx, cy;
  CentreOf(image, x, y, sx, sy, cx, cy);
  platform::DrawImage(image, cx, cy, frame);
}

void DrawGlowImage(platform::Image* image, int x, int y, int frame, platform::Image* glowImage,
                   float glowScale, float glowAlpha) {
  if (FrameIsDropped() || !image) return;
  float sx, sy;
  platform::GetScale(sx, sy);
  // The caller's scale, alpha and blend are saved so that the glow's changes can be undone
  // afterwards.
  const float alpha = platform::GetAlpha();
  const platform::Blend blend = platform::GetBlend();

  DrawCountedImage(image, x, y, frame, kMainSprites);

  platform::SetScale(sx * glowScale, sy * glowScale);
  platform::SetAlpha(alpha * glowAlpha);
  SetEngineBlend(kBlendLight);
  // The glow is charged to its own budget, so it is still drawn when the main sprite's budget
  // refused the sprite.
  if (glowImage && TakeFromBudget(kGlowSprites)) {
    float cx, cy;
    // The centre uses the sprite's scale, not the glow's, so a larger glow stays centred on the
    // sprite.
    CentreOf(image, x, y, sx, sy, cx, cy);
    platform::DrawImage(glowImage, cx, cy, frame);
  }

  platform::SetScale(sx, sy);
  platform::SetAlpha(alpha);
  // The saved value is already a platform blend, so it is restored directly rather than through
  // SetEngineBlend.
  platform::SetBlend(blend);
}

}  // namespace crownlift
