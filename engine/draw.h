// draw.h - the engine's draw-state helpers, used by every screen.
//
// A thin layer over the platform's draw state: one call that puts the state
// back to its defaults, setters with the engine's conventions (optional y
// scale, colours as clamped floats with an optional alpha, four blend codes),
// text aligned to a point, the per-frame clear, a pointer-in-rectangle test,
// a float clamp, and two sprite draws whose count per frame is capped by
// budgets that the performance calibration sets.
#pragma once

#include <array>   // Required for: DrawCounts, DrawBudgets
#include <string>  // Required for: DrawTextAligned

#include "platform/platform.h"

namespace crownlift {

// Per-frame draw counts and their budgets, by slot. ClearFrame zeroes slots
// 1..10 of the counts.
enum DrawSlot {
  kMainSprites = 1,  // DrawCountedImage, and the main copy of DrawGlowImage
  kGlowSprites = 2,  // the glow copies of DrawGlowImage
  kParticles = 3,    // particles; no screen draws any yet
};
inline constexpr int kDrawSlotCount = 20;
extern std::array<int, kDrawSlotCount> DrawCounts;
extern std::array<int, kDrawSlotCount> DrawBudgets;

// Counts 0; budgets 0 but slots 1 and 2 at 50000, until the calibration sets them.
void ResetDrawCounts();

void ResetDrawState();
void SetDrawScale(float sx);
void SetDrawScale(float sx, float sy);
void SetDrawRotation(float degrees);
// SetEngineBlend's modes; any other code is ignored.
inline constexpr int kBlendSolid = 0, kBlendAlpha = 1, kBlendShade = 2, kBlendLight = 3;
void SetEngineBlend(int code);
void SetDrawColour(float r, float g, float b);
void SetDrawColour(float r, float g, float b, float alpha);
// DrawTextAligned's alignments: where (x, y) lies on the text.
inline constexpr int kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2;  // hAlign
inline constexpr int kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2;  // vAlign
void DrawTextAligned(int x, int y, const std::string& text, int hAlign, int vAlign);
// Which end of a text that is too wide FittedText keeps.
enum class KeepEnd { Start, End };
// The text, or as much of it as fits in maxWidth pixels of the current font
// with "..." where the rest was cut off: KeepEnd::Start cuts the end off (a
// name in a box), KeepEnd::End the start (a line being typed shows its last
// letters).
std::string FittedText(const std::string& text, int maxWidth, KeepEnd keep);
void ClearFrame();
bool MouseInRect(int x, int y, int w, int h);  // strict on every edge
float ClampFloat(float value, float lo, float hi);
// Draws a frame with the scaled image's top-left corner at (x, y), within
// the slot's budget.
void DrawCountedImage(platform::Image* image, int x, int y, int frame, int slot);
// A counted main copy plus a concentric additive glow copy, budgeted apart.
void DrawGlowImage(platform::Image* image, int x, int y, int frame, platform::Image* glowImage,
                   float glowScale, float glowAlpha);

}  // namespace crownlift
