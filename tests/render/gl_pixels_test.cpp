// gl_pixels_test.cpp - what the OpenGL renderer really puts in the back buffer.
//
// Runs on the SDL backend under Xvfb (Mesa's software rasteriser): a window of
// 800 x 600, drawing, then the frame in progress read back and its pixels
// checked. Most tests use a logical size equal to the window so a logical
// pixel is a window pixel.
#include <gtest/gtest.h>

#include <cstdlib>  // Required for: std::abs
#include <vector>   // Required for: texel read-backs

#include "platform/common/font_raster.h"  // Required for: the built-in glyphs
#include "platform/platform.h"
#include "platform/gl/gl_api.h"     // Required for: reading textures back
#include "platform/gl/gl_atlas.h"   // Required for: the trimmed quad of a frame
#include "platform/gl/gl_batch.h"   // Required for: draw calls and quads queued
#include "platform/gl/gl_frame.h"   // Required for: frames shown and repeated
#include "platform/gl/render_gl.h"  // Required for: window <-> logical mapping
#include "tests/render/test_pictures.h"

namespace {

using render_test::PixelAt;
using render_test::Rgba;

constexpr int kWidth = 800, kHeight = 600;
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Window : public testing::Environment {
 public:
  void SetUp() override {
    platform::Init();
    ASSERT_TRUE(platform::OpenDisplay(kWidth, kHeight, 0, 60)) << platform::LastDisplayError();
  }
  void TearDown() override {
    platform::CloseDisplay();
    platform::Shutdown();
  }
};
const auto* const kWindow = testing::AddGlobalTestEnvironment(new Window);

class GlPixelsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::DisplayIsOpen());
    platform::SetLogicalSize(kWidth, kHeight);
    platform::SetColour(255, 255, 255);
    platform::SetAlpha(1);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetScale(1, 1);
    platform::SetRotation(0);
    platform::SetFont(nullptr);
    platform::ClearBackBuffer();
  }
  void TearDown() override { platform::Present(platform::Sync::None); }

  static platform::Pixmap Grab() { return platform::GrabBackBuffer(0, 0, kWidth, kHeight); }

  render_test::TempFolder folder;
};

::testing::AssertionResult Near(Rgba got, Rgba want, int tolerance = 2) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
         << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

TEST_F(GlPixelsTest, FilledRectangleCoversExactlyItsPixelsInItsColour) {
  platform::SetColour(200, 100, 50);
  platform::DrawRect(100, 120, 50, 40);
  const platform::Pixmap p = Grab();
  EXPECT_TRUE(Near(PixelAt(p, 100, 120), {200, 100, 50}));
  EXPECT_TRUE(Near(PixelAt(p, 149, 159), {200, 100, 50}));
  EXPECT_TRUE(Near(PixelAt(p, 99, 120), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(p, 150, 120), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(p, 100, 160), {0, 0, 0}));
  EXPECT_EQ(PixelAt(p, 120, 130).a, 255);
}

struct BlendCase {
  const char* name;
  platform::Blend blend;
  Rgba under;   // drawn first, solid
  Rgba over;    // colour of the second rectangle
  float alpha;  // its alpha
  Rgba expected;
};

const BlendCase kBlends[] = {
    {"solid replaces whatever alpha says",
     platform::Blend::Solid,
     {200, 200, 200},
     {10, 20, 30},
     0.3f,
     {10, 20, 30}},
    {"alpha mixes by alpha",
     platform::Blend::Alpha,
     {255, 255, 255},
     {0, 0, 255},
     0.5f,
     {128, 128, 255}},
    {"alpha 0 leaves the destination",
     platform::Blend::Alpha,
     {90, 60, 30},
     {255, 0, 0},
     0.0f,
     {90, 60, 30}},
    {"shade multiplies by the source colour",
     platform::Blend::Shade,
     {200, 200, 200},
     {128, 255, 0},
     1.0f,
     {100, 200, 0}},
    {"light adds the source",
     platform::Blend::Light,
     {100, 50, 0},
     {100, 100, 100},
     1.0f,
     {200, 150, 100}},
    {"light adds the source weighted by alpha",
     platform::Blend::Light,
     {100, 50, 0},
     {100, 100, 100},
     0.5f,
     {150, 100, 50}},
    {"light saturates",
     platform::Blend::Light,
     {200, 200, 200},
     {100, 100, 100},
     1.0f,
     {255, 255, 255}},
};

TEST_F(GlPixelsTest, BlendModesCombineWithTheDestination) {
  for (const BlendCase& c : kBlends) {
    SCOPED_TRACE(c.name);
    platform::ClearBackBuffer();
    platform::SetBlend(platform::Blend::Solid);
    platform::SetColour(c.under.r, c.under.g, c.under.b);
    platform::DrawRect(10, 10, 100, 100);
    platform::SetBlend(c.blend);
    platform::SetColour(c.over.r, c.over.g, c.over.b);
    platform::SetAlpha(c.alpha);
    platform::DrawRect(30, 30, 40, 40);
    const platform::Pixmap p = Grab();
    EXPECT_TRUE(Near(PixelAt(p, 50, 50), c.expected));
    EXPECT_TRUE(Near(PixelAt(p, 20, 20), c.under)) << "outside the second rectangle";
    platform::SetAlpha(1);
  }
}

// A 16 x 16 picture in four coloured quadrants: red top-left, green
// top-right, blue bottom-right, yellow bottom-left.
platform::Pixmap Quadrants() {
  platform::Pixmap q = render_test::Canvas(16, 16, {255, 0, 0, 255});
  render_test::Fill(q, 8, 0, 8, 8, {0, 255, 0, 255});
  render_test::Fill(q, 8, 8, 8, 8, {0, 0, 255, 255});
  render_test::Fill(q, 0, 8, 8, 8, {255, 255, 0, 255});
  return q;
}

TEST_F(GlPixelsTest, SpriteIsCentredScaledAndRotatedClockwiseAboutItsCentre) {
  platform::Image* quad =
      platform::LoadImage(render_test::WritePicture(folder, "quad.png", Quadrants()), 0);
  ASSERT_NE(quad, nullptr);
  const Rgba red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0}, black{};

  platform::SetScale(4, 4);
  platform::DrawImage(quad, 400, 300, 0);
  platform::Pixmap p = Grab();
  // 64 x 64 centred on (400, 300): pixels 368..431 and 268..331.
  EXPECT_TRUE(Near(PixelAt(p, 368, 268), red));
  EXPECT_TRUE(Near(PixelAt(p, 431, 268), green));
  EXPECT_TRUE(Near(PixelAt(p, 431, 331), blue));
  EXPECT_TRUE(Near(PixelAt(p, 368, 331), yellow));
  EXPECT_TRUE(Near(PixelAt(p, 367, 268), black));
  EXPECT_TRUE(Near(PixelAt(p, 432, 331), black));
  EXPECT_TRUE(Near(PixelAt(p, 368, 267), black));
  EXPECT_TRUE(Near(PixelAt(p, 431, 332), black));

  // A quarter turn clockwise: each corner moves one place round.
  platform::ClearBackBuffer();
  platform::SetRotation(90);
  platform::DrawImage(quad, 400, 300, 0);
  p = Grab();
  EXPECT_TRUE(Near(PixelAt(p, 430, 270), red));
  EXPECT_TRUE(Near(PixelAt(p, 430, 329), green));
  EXPECT_TRUE(Near(PixelAt(p, 370, 329), blue));
  EXPECT_TRUE(Near(PixelAt(p, 370, 270), yellow));

  // An eighth turn: the corners stand on the axes, 32 * sqrt(2) = 45.25 out.
  platform::ClearBackBuffer();
  platform::SetRotation(45);
  platform::DrawImage(quad, 400, 300, 0);
  p = Grab();
  EXPECT_TRUE(Near(PixelAt(p, 400, 300 - 43), red)) << "top corner";
  EXPECT_TRUE(Near(PixelAt(p, 400 + 43, 300), green)) << "right corner";
  EXPECT_TRUE(Near(PixelAt(p, 400, 300 + 43), blue)) << "bottom corner";
  EXPECT_TRUE(Near(PixelAt(p, 400 - 43, 300), yellow)) << "left corner";
  EXPECT_TRUE(Near(PixelAt(p, 400, 300 - 47), black));
  EXPECT_TRUE(Near(PixelAt(p, 400 + 34, 300 - 34), black)) << "outside the diamond's edge";
  platform::UnloadImage(quad);
}

TEST_F(GlPixelsTest, MaskedSpriteTintedAndTransparentWhereBlack) {
  platform::Pixmap ring = render_test::Canvas(16, 16, {255, 255, 255, 255});
  render_test::Fill(ring, 4, 4, 8, 8, {0, 0, 0, 255});
  platform::Image* image = platform::LoadImage(render_test::WritePicture(folder, "ring.png", ring),
                                               platform::kImageMasked);
  ASSERT_NE(image, nullptr);
  platform::SetBlend(platform::Blend::Solid);
  platform::SetColour(0, 90, 0);
  platform::DrawRect(0, 0, 200, 200);
  platform::SetBlend(platform::Blend::Alpha);
  platform::SetColour(255, 128, 0);
  platform::DrawImage(image, 100, 100, 0);
  const platform::Pixmap p = Grab();
  EXPECT_TRUE(Near(PixelAt(p, 93, 93), {255, 128, 0})) << "tinted white ring";
  EXPECT_TRUE(Near(PixelAt(p, 100, 100), {0, 90, 0})) << "hole shows what is under";
  platform::UnloadImage(image);
}

TEST_F(GlPixelsTest, FullyTransparentSpritesLeaveNoTrace) {
  platform::Image* quad =
      platform::LoadImage(render_test::WritePicture(folder, "quad.png", Quadrants()), 0);
  ASSERT_NE(quad, nullptr);
  platform::SetColour(0, 0, 0);
  platform::SetAlpha(0);
  for (int i = 0; i < 500; ++i) {
    platform::SetRotation(float(i % 360));
    platform::DrawImage(quad, float(i % 40) * 20, float(i / 40) * 40, 0);
  }
  const platform::Pixmap p = Grab();
  for (size_t i = 0; i < p.rgba.size(); i += 4) {
    ASSERT_EQ(p.rgba[i] | p.rgba[i + 1] | p.rgba[i + 2], 0) << "pixel " << i / 4;
  }
  platform::UnloadImage(quad);
}

// Pixels brighter than half inside and outside a rectangle.
struct Ink {
  int inside = 0, outside = 0;
};
Ink CountInk(const platform::Pixmap& p, int left, int top, int right, int bottom) {
  Ink ink;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (PixelAt(p, x, y).r < 128) continue;
      (x >= left && x < right && y >= top && y < bottom ? ink.inside : ink.outside)++;
    }
  }
  return ink;
}

TEST_F(GlPixelsTest, TrueTypeTextInksOnlyItsMeasuredBox) {
  platform::Font* font = platform::LoadFont(kDejaVu, 32, true);
  ASSERT_NE(font, nullptr);
  platform::SetFont(font);
  platform::DrawText("Crownlift", 100, 100);
  const int w = platform::TextWidth("Crownlift"), h = platform::TextHeight();
  const Ink ink = CountInk(Grab(), 100, 100, 100 + w, 100 + h);
  EXPECT_GT(ink.inside, 300);
  EXPECT_EQ(ink.outside, 0);

  // Twice the scale covers about four times the pixels, inside the scaled box.
  platform::ClearBackBuffer();
  platform::SetScale(2, 2);
  platform::DrawText("Crownlift", 100, 100);
  const Ink big = CountInk(Grab(), 100, 100, 100 + 2 * w, 100 + 2 * h);
  EXPECT_EQ(big.outside, 0);
  EXPECT_NEAR(double(big.inside) / ink.inside, 4.0, 0.8);
  platform::SetFont(nullptr);
  platform::UnloadFont(font);
}

// A font's texture holds one byte a texel, the glyph coverage, and reads as
// white with that coverage as alpha: the same texels as the four-byte
// (255, 255, 255, coverage) it used to hold, at a quarter of the memory. It
// is then the only copy of the glyphs, and they come back whole when the
// display is reopened.
TEST_F(GlPixelsTest, FontTextureHoldsTheCoverageInOneByteATexel) {
  platform::Font* font = platform::LoadFont(kDejaVu, 40, true);
  ASSERT_NE(font, nullptr);
  platform::Font* reference = platform::RasteriseFont(kDejaVu, 40, true);
  ASSERT_NE(reference, nullptr);
  const int w = reference->atlasWidth, h = reference->atlasHeight;

  auto checkTexture = [&](const char* when) {
    SCOPED_TRACE(when);
    const platform::FontTexture* placed = platform::gl::FontPlacement(*font);
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(font->atlasWidth, w);
    ASSERT_EQ(font->atlasHeight, h);
    EXPECT_TRUE(font->coverage.empty()) << "glyph pixels kept twice";
    glBindTexture(GL_TEXTURE_2D, placed->texture);
    GLint bits[4] = {0, 0, 0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &bits[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &bits[1]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BLUE_SIZE, &bits[2]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &bits[3]);
    EXPECT_EQ((bits[0] + bits[1] + bits[2] + bits[3]) / 8, 1) << "a quarter of RGBA's four bytes";
    // The shaders sample it through its swizzle: red, green and blue read 1,
    // alpha reads the stored byte.
    GLint swizzle[4] = {0, 0, 0, 0};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    EXPECT_EQ(swizzle[0], GL_ONE);
    EXPECT_EQ(swizzle[1], GL_ONE);
    EXPECT_EQ(swizzle[2], GL_ONE);
    EXPECT_EQ(swizzle[3], GL_RED);
    std::vector<uint8_t> texels(size_t(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, platform::gl::gBatch.texture);
    size_t differing = 0, inked = 0;
    for (size_t i = 0; i < texels.size(); ++i) {
      differing += texels[i] == reference->coverage[i] ? 0 : 1;
      inked += reference->coverage[i] > 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "of " << texels.size() << " texels";
    EXPECT_GT(inked, 1000u);
  };
  checkTexture("loaded");
  platform::CloseDisplay();
  ASSERT_TRUE(platform::OpenDisplay(kWidth, kHeight, 0, 60));
  platform::SetLogicalSize(kWidth, kHeight);
  checkTexture("after the display was reopened");

  // Only Latin-1's printable glyphs are in it: the control codes have none.
  EXPECT_GT(font->glyphs[int('A')].w, 0);
  EXPECT_GT(font->glyphs[0xE9].w, 0);  // e acute
  for (int code = 127; code <= 159; ++code) EXPECT_EQ(font->glyphs[code].w, 0) << code;
  platform::DestroyFontData(reference);
  platform::UnloadFont(font);
}

// A shared atlas page is only as tall as what it holds; when it grows, the
// images already on it move with their pixels and still draw right.
TEST_F(GlPixelsTest, AtlasPagesGrowWithWhatTheyHoldAndKeepTheirImages) {
  // The second block needs a shelf of its own after the first is in place,
  // so the page grows under the first; the third fits beside the first.
  struct Block {
    int w, h;
    Rgba colour;
  };
  const Block blocks[3] = {
      {100, 100, {250, 20, 20}}, {100, 300, {20, 250, 20}}, {50, 50, {20, 20, 250}}};
  platform::Image* images[3] = {};
  for (int i = 0; i < 3; ++i) {
    const Block& b = blocks[i];
    const std::string name = "block" + std::to_string(i) + ".png";
    images[i] = platform::LoadImage(
        render_test::WritePicture(folder, name, render_test::Canvas(b.w, b.h, b.colour)),
        platform::kImageFiltered);
    ASSERT_NE(images[i], nullptr);
  }
  const unsigned texture = images[0]->textures->cells[0].texture;
  ASSERT_EQ(images[1]->textures->cells[0].texture, texture) << "one page holds them all";
  ASSERT_EQ(images[2]->textures->cells[0].texture, texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glBindTexture(GL_TEXTURE_2D, platform::gl::gBatch.texture);
  EXPECT_EQ(height, 512) << "shelves of 102 and 302 rows";

  for (int i = 0; i < 3; ++i) platform::DrawImage(images[i], 100.0f + 200 * i, 300, 0);
  const platform::Pixmap p = Grab();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Block& b = blocks[i];
    const int cx = 100 + 200 * i, left = cx - b.w / 2, top = 300 - b.h / 2;
    EXPECT_TRUE(Near(PixelAt(p, cx, 300), b.colour));
    EXPECT_TRUE(Near(PixelAt(p, left + 1, top + 1), b.colour)) << "top-left corner";
    EXPECT_TRUE(Near(PixelAt(p, left + b.w - 2, top + b.h - 2), b.colour)) << "bottom-right";
    EXPECT_TRUE(Near(PixelAt(p, cx, top - 3), {0, 0, 0})) << "above it";
    EXPECT_TRUE(Near(PixelAt(p, cx, top + b.h + 2), {0, 0, 0})) << "below it";
  }
  for (platform::Image* image : images) platform::UnloadImage(image);
}

TEST_F(GlPixelsTest, BuiltInFontDrawsItsGlyphsPixelForPixel) {
  platform::SetFont(nullptr);
  platform::DrawText("Hi!", 50, 60);
  const platform::Pixmap p = Grab();
  const platform::Font& font = *platform::BuiltinFont();
  int pen = 50, checked = 0;
  for (char c : std::string("Hi!")) {
    const platform::Glyph& g = font.glyphs[int(c)];
    for (int y = 0; y < g.h; ++y) {
      for (int x = 0; x < g.w; ++x) {
        const bool ink = font.coverage[size_t(g.y + y) * font.atlasWidth + g.x + x] > 0;
        const Rgba got = PixelAt(p, pen + g.left + x, 60 + g.top + y);
        EXPECT_EQ(got.r > 128, ink) << c << " at " << x << ", " << y;
        ++checked;
      }
    }
    pen += g.advance;
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(
      CountInk(p, 50, 60, 50 + platform::TextWidth("Hi!"), 60 + platform::TextHeight()).outside, 0);
}

struct LetterboxCase {
  int logicalWidth, logicalHeight;
  int left, top, width, height;  // the picture in window pixels
};

TEST_F(GlPixelsTest, LogicalAreaIsScaledToFitAndLetterboxed) {
  const LetterboxCase cases[] = {
      {1280, 960, 0, 0, 800, 600},   // same shape: fills the window
      {1600, 900, 0, 75, 800, 450},  // wider: bars above and below
      {1440, 900, 0, 50, 800, 500},  // 16:10
      {600, 600, 100, 0, 600, 600},  // narrower: bars left and right
  };
  for (const LetterboxCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.logicalWidth) + "x" + std::to_string(c.logicalHeight));
    platform::SetLogicalSize(c.logicalWidth, c.logicalHeight);
    platform::ClearBackBuffer();
    platform::SetColour(255, 255, 255);
    platform::DrawRect(0, 0, float(c.logicalWidth), float(c.logicalHeight));
    // Logical (0, 0) at the picture's top-left, right/bottom edge at its far side.
    platform::SetColour(255, 0, 0);
    platform::DrawRect(0, 0, float(c.logicalWidth) / 10, float(c.logicalHeight) / 10);
    const platform::Pixmap p = Grab();
    const int right = c.left + c.width, bottom = c.top + c.height;
    EXPECT_TRUE(Near(PixelAt(p, c.left + 2, c.top + 2), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(p, right - 2, bottom - 2), {255, 255, 255}));
    if (c.top > 0) {
      EXPECT_TRUE(Near(PixelAt(p, 400, c.top - 2), {0, 0, 0}));
      EXPECT_TRUE(Near(PixelAt(p, 400, bottom + 1), {0, 0, 0}));
    }
    if (c.left > 0) {
      EXPECT_TRUE(Near(PixelAt(p, c.left - 2, 300), {0, 0, 0}));
      EXPECT_TRUE(Near(PixelAt(p, right + 1, 300), {0, 0, 0}));
    }
    // The pointer is mapped through the same rectangle, both ways.
    float lx = 0, ly = 0, wx = 0, wy = 0;
    platform::gl::WindowToLogical(float(c.left), float(c.top), lx, ly);
    EXPECT_NEAR(lx, 0, 0.01);
    EXPECT_NEAR(ly, 0, 0.01);
    platform::gl::WindowToLogical(float(right), float(bottom), lx, ly);
    EXPECT_NEAR(lx, c.logicalWidth, 0.01);
    EXPECT_NEAR(ly, c.logicalHeight, 0.01);
    platform::gl::LogicalToWindow(float(c.logicalWidth) / 2, float(c.logicalHeight) / 2, wx, wy);
    EXPECT_NEAR(wx, c.left + c.width / 2.0, 0.01);
    EXPECT_NEAR(wy, c.top + c.height / 2.0, 0.01);
  }
}

TEST_F(GlPixelsTest, GrabbedImageDrawsBackTheSamePicture) {
  platform::SetBlend(platform::Blend::Solid);
  for (int i = 0; i < 8; ++i) {
    platform::SetColour(30 * i, 255 - 30 * i, (i * 77) % 256);
    platform::DrawRect(float(i * 100), float(i * 70), 100, 70);
  }
  const platform::Pixmap before = Grab();
  platform::Image* frozen = platform::GrabImage(0, 0, kWidth, kHeight);
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(platform::ImageWidth(frozen), kWidth);
  platform::ClearBackBuffer();
  platform::SetColour(255, 255, 255);
  platform::DrawImage(frozen, kWidth / 2, kHeight / 2, 0);
  const platform::Pixmap after = Grab();
  int differing = 0;
  for (size_t i = 0; i < before.rgba.size(); ++i) {
    differing += std::abs(int(before.rgba[i]) - int(after.rgba[i])) > 2;
  }
  EXPECT_EQ(differing, 0);
  platform::UnloadImage(frozen);
}

TEST_F(GlPixelsTest, BackBufferWrittenAsPngReadsBackTheSame) {
  platform::SetColour(12, 200, 99);
  platform::DrawOval(100, 100, 300, 200);
  const platform::Pixmap shot = Grab();
  EXPECT_TRUE(Near(PixelAt(shot, 250, 200), {12, 200, 99})) << "the oval's centre";
  EXPECT_TRUE(Near(PixelAt(shot, 105, 105), {0, 0, 0})) << "outside the oval, inside its box";
  ASSERT_TRUE(platform::SavePng(shot, folder.Path("shot.png"), 9));
  platform::Pixmap back;
  ASSERT_TRUE(platform::LoadPng(folder.Path("shot.png"), back));
  EXPECT_EQ(back.rgba, shot.rgba);
}

// Sprites of any image share a draw call; a filled shape between them is a
// run of its own, since its shader fetches no texel.
TEST_F(GlPixelsTest, SpritesOfSeveralLoadsShareOneDrawCallAndShapesBreakIt) {
  platform::Image* a = platform::LoadImage(render_test::WritePicture(folder, "a.png", Quadrants()),
                                           platform::kImageMasked);
  platform::Image* b = platform::LoadStrip(
      render_test::WritePicture(folder, "b.png", render_test::Canvas(64, 16, {9, 9, 200, 255})), 16,
      16, 0, 4, platform::kImageMasked);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  platform::Present(platform::Sync::None);
  for (int i = 0; i < 3000; ++i) {
    platform::SetRotation(float(i));
    platform::DrawImage(i % 2 ? a : b, float(i % 800), float(i % 600), i % 4 * (i % 2 == 0));
    if (i % 100 == 0) platform::DrawRect(0, 0, 4, 4);
  }
  platform::Present(platform::Sync::None);
  EXPECT_EQ(platform::gl::gBatch.lastFrameDrawCalls, 1 + 30 * 2);
  for (int i = 0; i < 3000; ++i) {
    platform::SetRotation(float(i));
    platform::DrawImage(i % 2 ? a : b, float(i % 800), float(i % 600), i % 4 * (i % 2 == 0));
  }
  platform::Present(platform::Sync::None);
  EXPECT_EQ(platform::gl::gBatch.lastFrameDrawCalls, 1);

  // A change of blend mode is a new batch.
  for (int i = 0; i < 10; ++i) {
    platform::SetBlend(i % 2 ? platform::Blend::Light : platform::Blend::Alpha);
    platform::DrawImage(a, 100, 100, 0);
  }
  platform::Present(platform::Sync::None);
  EXPECT_EQ(platform::gl::gBatch.lastFrameDrawCalls, 10);
  platform::UnloadImage(a);
  platform::UnloadImage(b);
}

TEST_F(GlPixelsTest, ImagesSurviveTheDisplayBeingReopened) {
  platform::Image* quad =
      platform::LoadImage(render_test::WritePicture(folder, "quad.png", Quadrants()), 0);
  ASSERT_NE(quad, nullptr);
  platform::CloseDisplay();
  ASSERT_TRUE(platform::OpenDisplay(kWidth, kHeight, 0, 60));
  platform::SetLogicalSize(kWidth, kHeight);
  platform::ClearBackBuffer();
  platform::SetScale(2, 2);
  platform::DrawImage(quad, 100, 100, 0);
  platform::DrawText("ok", 300, 300);
  const platform::Pixmap p = Grab();
  EXPECT_TRUE(Near(PixelAt(p, 90, 90), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(p, 110, 110), {0, 0, 255}));
  EXPECT_GT(CountInk(p, 300, 300, 400, 330).inside, 10);
  platform::UnloadImage(quad);
}

// A 15 x 13 cell whose picture (four colours, so a wrong turn shows) sits off
// centre in a black border: the handle is at (7, 6), the picture covers
// columns 3..10 and rows 2..8.
platform::Pixmap BorderedPicture(Rgba border) {
  platform::Pixmap p = render_test::Canvas(15, 13, border);
  render_test::Fill(p, 3, 2, 4, 4, {255, 0, 0, 255});
  render_test::Fill(p, 7, 2, 4, 4, {0, 255, 0, 255});
  render_test::Fill(p, 7, 6, 4, 3, {0, 0, 255, 255});
  render_test::Fill(p, 3, 6, 4, 3, {255, 255, 0, 128});
  return p;
}

struct TrimCase {
  const char* name;
  unsigned flags;
  float degrees, scaleX, scaleY, x, y;
  int logicalWidth, logicalHeight;
};

const TrimCase kTrimCases[] = {
    {"upright", 0, 0, 1, 1, 200, 150, kWidth, kHeight},
    {"turned and scaled", 0, 30, 3, 3, 400, 300, kWidth, kHeight},
    {"half-pixel scale and place", 0, 137, 2.5f, 1.5f, 400.25f, 300.5f, kWidth, kHeight},
    {"smooth, an eighth turn", platform::kImageFiltered, 45, 4, 4, 300, 200, kWidth, kHeight},
    {"smooth, flipped", platform::kImageFiltered, 200, -2, 3, 350.5f, 250, kWidth, kHeight},
    {"letterboxed logical size", platform::kImageFiltered, 71, 5, 5, 640, 480, 1600, 900},
};

// A sprite drawn with its quad trimmed to its visible pixels gives the very
// pixels the whole cell gave. The reference is the same picture with a
// barely-there black dot (alpha 1) in each corner, which keeps its quad
// whole and adds nothing on a black screen.
TEST_F(GlPixelsTest, TrimmedSpriteDrawsThePixelsOfItsWholeCell) {
  platform::Image* trimmed = platform::LoadImage(
      render_test::WritePicture(folder, "bordered.png", BorderedPicture({0, 0, 0, 255})),
      platform::kImageMasked);
  platform::Pixmap cornered = BorderedPicture({0, 0, 0, 0});
  for (auto [x, y] : {std::pair{0, 0}, {14, 0}, {0, 12}, {14, 12}}) {
    render_test::Fill(cornered, x, y, 1, 1, {0, 0, 0, 1});
  }
  const std::string corneredPath = render_test::WritePicture(folder, "cornered.png", cornered);
  ASSERT_NE(trimmed, nullptr);

  for (const TrimCase& c : kTrimCases) {
    SCOPED_TRACE(c.name);
    platform::Image* whole = platform::LoadImage(corneredPath, c.flags);
    platform::UnloadImage(trimmed);
    trimmed = platform::LoadImage(folder.Path("bordered.png"), platform::kImageMasked | c.flags);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(trimmed, nullptr);
    // The trimmed quad really is smaller: the picture's box about the handle,
    // one texel wider on a smooth image.
    const int grow = (c.flags & platform::kImageFiltered) ? 1 : 0;
    const platform::AtlasCell& cell = platform::gl::ImagePlacement(*trimmed)->cells[0];
    EXPECT_EQ(cell.left, float(3 - 7 - grow));
    EXPECT_EQ(cell.top, float(2 - 6 - grow));
    EXPECT_EQ(cell.right, float(11 - 7 + grow));
    EXPECT_EQ(cell.bottom, float(9 - 6 + grow));
    EXPECT_EQ(platform::gl::ImagePlacement(*whole)->cells[0].right, float(15 - 7));

    platform::SetLogicalSize(c.logicalWidth, c.logicalHeight);
    platform::SetRotation(c.degrees);
    platform::SetScale(c.scaleX, c.scaleY);
    platform::ClearBackBuffer();
    platform::DrawImage(whole, c.x, c.y, 0);
    const platform::Pixmap expected = Grab();
    platform::ClearBackBuffer();
    platform::DrawImage(trimmed, c.x, c.y, 0);
    const platform::Pixmap got = Grab();
    int inked = 0, differing = 0;
    for (size_t i = 0; i < got.rgba.size(); i += 4) {
      inked += (expected.rgba[i] | expected.rgba[i + 1] | expected.rgba[i + 2]) != 0;
      differing += got.rgba[i] != expected.rgba[i] || got.rgba[i + 1] != expected.rgba[i + 1] ||
                   got.rgba[i + 2] != expected.rgba[i + 2];
    }
    EXPECT_GT(inked, 40) << "the picture was drawn";
    EXPECT_EQ(differing, 0);
    platform::UnloadImage(whole);
  }
  platform::UnloadImage(trimmed);
}

// Queued quads, read before the batch is flushed.
int QueuedQuads() { return platform::gl::gBatch.quads; }

TEST_F(GlPixelsTest, EmptyFrameDrawsNothingButATransparentDrawStateStillDraws) {
  platform::Pixmap sheet = render_test::Canvas(32, 16, {0, 0, 0, 255});
  render_test::Fill(sheet, 4, 4, 8, 8, {200, 200, 200, 255});
  platform::Image* strip = platform::LoadStrip(render_test::WritePicture(folder, "half.png", sheet),
                                               16, 16, 0, 2, platform::kImageMasked);
  ASSERT_NE(strip, nullptr);
  platform::SetBlend(platform::Blend::Solid);
  platform::SetColour(60, 70, 80);
  platform::DrawRect(0, 0, kWidth, kHeight);
  const platform::Pixmap before = Grab();

  platform::SetScale(3, 3);
  platform::SetRotation(20);
  platform::SetColour(255, 255, 255);
  for (platform::Blend blend : {platform::Blend::Solid, platform::Blend::Alpha,
                                platform::Blend::Shade, platform::Blend::Light}) {
    platform::SetBlend(blend);
    const int queued = QueuedQuads();
    platform::DrawImage(strip, 100, 100, 1);
    EXPECT_EQ(QueuedQuads(), queued) << "empty frame, blend " << int(blend);
  }
  EXPECT_EQ(Grab().rgba, before.rgba);

  // The calibration draws visible frames with alpha 0 to measure what
  // drawing costs: those must reach the rasteriser.
  platform::SetBlend(platform::Blend::Alpha);
  platform::SetAlpha(0);
  const int queued = QueuedQuads();
  platform::DrawImage(strip, 100, 100, 0);
  EXPECT_EQ(QueuedQuads(), queued + 1);
  EXPECT_EQ(Grab().rgba, before.rgba);
  platform::SetAlpha(1);
  platform::DrawImage(strip, 100, 100, 0);
  EXPECT_TRUE(Near(PixelAt(Grab(), 100, 100), {200, 200, 200}));
  platform::UnloadImage(strip);
}

}  // namespace

namespace {

// Filled shapes are drawn without a texture fetch. Their pixels must be the
// bytes the same quad gives when it samples a white texel, as shapes did
// before: a white image drawn over exactly the rectangle, in every blend
// mode, over a backdrop of several colours.
TEST_F(GlPixelsTest, UntexturedFillsGiveTheBytesOfAWhiteTexel) {
  render_test::TempFolder pictures;
  platform::Image* white = platform::LoadImage(
      render_test::WritePicture(pictures, "white.png",
                                render_test::Canvas(4, 4, {255, 255, 255, 255})),
      0);
  ASSERT_NE(white, nullptr);
  struct Fill {
    int r, g, b;
    float alpha;
  };
  const Fill fills[] = {{0, 0, 0, 0.7f},
                        {255, 255, 0, 0.7f},
                        {17, 130, 250, 0.33f},
                        {200, 100, 50, 1.0f},
                        {90, 1, 254, 0.05f}};
  auto backdrop = [] {
    platform::ClearBackBuffer();
    platform::SetBlend(platform::Blend::Solid);
    platform::SetAlpha(1);
    for (int band = 0; band < 8; ++band) {
      platform::SetColour(30 * band, 255 - 25 * band, (77 * band) % 256);
      platform::DrawRect(0, float(band * 75), kWidth, 75);
    }
  };
  // Panel-like rectangles: whole pixels, and one on half pixels.
  auto shapes = [&](bool textured) {
    int i = 0;
    for (platform::Blend blend : {platform::Blend::Solid, platform::Blend::Alpha,
                                  platform::Blend::Shade, platform::Blend::Light}) {
      for (const Fill& f : fills) {
        platform::SetBlend(blend);
        platform::SetColour(f.r, f.g, f.b);
        platform::SetAlpha(f.alpha);
        const float x = float(20 + (i % 10) * 75) + (i % 3 == 0 ? 0.5f : 0.0f);
        const float y = float(20 + (i / 10) * 140);
        if (textured) {
          platform::SetScale(60.0f / 4, 120.0f / 4);
          platform::DrawImage(white, x + 30, y + 60, 0);
          platform::SetScale(1, 1);
        } else {
          platform::DrawRect(x, y, 60, 120);
        }
        ++i;
      }
    }
  };
  backdrop();
  const platform::Pixmap bare = Grab();
  shapes(true);
  const platform::Pixmap sampled = Grab();
  backdrop();
  shapes(false);
  const platform::Pixmap filled = Grab();
  int differing = 0;
  for (size_t i = 0; i < filled.rgba.size(); ++i) differing += filled.rgba[i] != sampled.rgba[i];
  EXPECT_EQ(differing, 0);
  int drawn = 0;
  for (size_t i = 0; i < filled.rgba.size(); ++i) drawn += filled.rgba[i] != bare.rgba[i];
  EXPECT_GT(drawn, 20 * 60 * 120) << "the shapes covered the backdrop";
  platform::UnloadImage(white);
}

// A frame that repeats the one presented last is not drawn and not swapped
// (the screen keeps showing it). One colour, one position or one blend mode
// of difference makes a frame that is.
TEST_F(GlPixelsTest, AFrameThatRepeatsTheLastIsNeitherDrawnNorSwapped) {
  struct Frame {
    int red = 200;
    float x = 100;
    platform::Blend blend = platform::Blend::Alpha;
  };
  auto draw = [](const Frame& f) {
    platform::ClearBackBuffer();
    platform::SetBlend(f.blend);
    platform::SetColour(f.red, 100, 50);
    platform::SetAlpha(0.8f);
    platform::DrawRect(f.x, 120, 50, 40);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetAlpha(1);
    platform::DrawText("Still", 300, 300);
    platform::FlushDrawing();
    platform::DrawLine(10, 500, 600, 520);
  };
  auto counts = [] { return platform::gl::CountedFrames(); };

  draw({});
  platform::Present(platform::Sync::None);
  const auto before = counts();
  draw({});
  platform::Present(platform::Sync::None);
  EXPECT_EQ(counts().repeated, before.repeated + 1);
  EXPECT_EQ(counts().shown, before.shown);
  EXPECT_EQ(platform::gl::gBatch.lastFrameDrawCalls, 0);

  struct Case {
    const char* name;
    Frame frame;
  };
  const Case cases[] = {
      {"one colour channel", {201, 100, platform::Blend::Alpha}},
      {"one pixel to the right", {201, 101, platform::Blend::Alpha}},
      {"another blend mode", {201, 101, platform::Blend::Light}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto was = counts();
    draw(c.frame);
    platform::Present(platform::Sync::None);
    EXPECT_EQ(counts().shown, was.shown + 1);
    EXPECT_GT(platform::gl::gBatch.lastFrameDrawCalls, 0);
  }

  // A read-back makes the next frame a full one, repeat or not.
  const auto was = counts();
  draw(cases[2].frame);
  Grab();
  platform::Present(platform::Sync::None);
  EXPECT_EQ(counts().shown, was.shown + 1);
}

// Where the host shows the window as soon as the program returns to it (the
// browser), drawing is held until the present: neither an early flush nor the
// runs of a frame drawn as it goes reach GL, so a frame that is never
// presented leaves the window as it was. The present draws the whole frame,
// and a read-back still reads the frame in progress.
TEST_F(GlPixelsTest, HeldDrawingReachesTheWindowOnlyAtThePresentOrARead) {
  struct Held {
    Held() { platform::gl::BatchHoldUntilPresent(true); }
    ~Held() {
      platform::gl::BatchHoldUntilPresent(false);
      platform::SetRepeatedFramesSkipped(true);
    }
  } held;
  auto counts = [] { return platform::gl::CountedFrames(); };
  // Shapes and text in turn: every quad starts a run of its own.
  auto drawRuns = [](int runs) {
    for (int i = 0; i < runs; ++i) {
      platform::SetColour(200, 0, 0);
      platform::DrawRect(float(10 * i), 120, 8, 40);
      platform::SetColour(255, 255, 255);
      platform::DrawText("x", float(10 * i), 300);
    }
  };
  // The font's texture is made on its first draw, which hands on what is
  // recorded before it: done here, in a frame that is presented.
  platform::DrawText("x", 0, 0);
  platform::Present(platform::Sync::None);

  // A frame flushed early and never presented.
  platform::ClearBackBuffer();
  drawRuns(5);
  platform::FlushDrawing();
  EXPECT_FALSE(platform::gl::BackBufferWritten());
  EXPECT_EQ(platform::gl::gBatch.drawCalls, 0);

  // The next frame, drawn as it goes (as the calibration's are): still
  // nothing reaches GL before its present, which then draws every run.
  platform::SetRepeatedFramesSkipped(false);
  platform::ClearBackBuffer();
  drawRuns(20);
  platform::FlushDrawing();
  EXPECT_FALSE(platform::gl::BackBufferWritten());
  EXPECT_EQ(platform::gl::gBatch.drawCalls, 0);
  const auto was = counts();
  platform::Present(platform::Sync::None);
  EXPECT_EQ(counts().shown, was.shown + 1);
  EXPECT_GE(platform::gl::gBatch.lastFrameDrawCalls, 40);
  platform::SetRepeatedFramesSkipped(true);

  // A read-back reads the frame in progress, and only it.
  platform::ClearBackBuffer();
  platform::SetColour(0, 0, 200);
  platform::DrawRect(400, 120, 50, 40);
  platform::FlushDrawing();
  const platform::Pixmap p = Grab();
  EXPECT_TRUE(platform::gl::BackBufferWritten());
  EXPECT_TRUE(Near(PixelAt(p, 420, 140), {0, 0, 200}));
  EXPECT_TRUE(Near(PixelAt(p, 12, 140), {0, 0, 0})) << "a frame before it shows through";
}

}  // namespace

namespace {

// A font is measured as soon as it is loaded but rendered only when it is
// first drawn: a size never drawn holds no glyph pixels and no texture, and
// the first draw gives the pixels of a font rendered when it was loaded.
TEST_F(GlPixelsTest, FontsAreRasterisedOnTheirFirstDraw) {
  platform::Font* lazy = platform::LoadFont(kDejaVu, 37, true);
  platform::Font* never = platform::LoadFont(kDejaVu, 61, true);
  platform::Font* eager = platform::RasteriseFont(kDejaVu, 37, true);
  ASSERT_NE(lazy, nullptr);
  ASSERT_NE(never, nullptr);
  ASSERT_NE(eager, nullptr);
  ASSERT_TRUE(eager->rasterised);
  const std::string text = "Gravity & Thrust: 1234 \xe9\xe8!";
  for (platform::Font* font : {lazy, never}) {
    EXPECT_FALSE(font->rasterised);
    EXPECT_EQ(font->texture, nullptr);
    EXPECT_TRUE(font->coverage.empty());
  }
  platform::SetFont(lazy);
  EXPECT_EQ(platform::TextWidth(text), platform::MeasureText(*eager, text))
      << "measured unrendered";
  EXPECT_EQ(platform::TextHeight(), eager->lineHeight);

  platform::DrawText(text, 40.5f, 100);
  const platform::Pixmap first = Grab();
  EXPECT_TRUE(lazy->rasterised);
  EXPECT_NE(lazy->texture, nullptr);
  EXPECT_EQ(platform::TextWidth(text), platform::MeasureText(*eager, text)) << "measured rendered";

  platform::ClearBackBuffer();
  platform::SetFont(eager);
  platform::DrawText(text, 40.5f, 100);
  const platform::Pixmap reference = Grab();
  int inked = 0;
  for (size_t i = 0; i < reference.rgba.size(); i += 4) inked += reference.rgba[i] > 0;
  EXPECT_GT(inked, 500);
  EXPECT_EQ(first.rgba, reference.rgba);

  platform::Present(platform::Sync::None);
  EXPECT_FALSE(never->rasterised);
  EXPECT_EQ(never->texture, nullptr);
  platform::SetFont(nullptr);
  for (platform::Font* font : {lazy, never, eager}) platform::UnloadFont(font);
}

}  // namespace

namespace {

// Once an image is in the atlas, the atlas holds its only copy of the
// pixels; they come back byte for byte when the display closes, for the next
// one, and the masks stay all along. Frames on a shared page and a picture
// on a page of its own.
TEST_F(GlPixelsTest, AnImagesPixelsAreHeldOnceAndComeBackWithTheDisplay) {
  platform::Pixmap sheet = render_test::Canvas(48, 16, {0, 0, 0, 255});
  render_test::Fill(sheet, 2, 3, 9, 5, {250, 20, 30, 255});
  render_test::Fill(sheet, 17, 1, 12, 12, {10, 200, 90, 77});
  render_test::Fill(sheet, 40, 8, 3, 8, {1, 2, 3, 254});
  const std::string strip = render_test::WritePicture(folder, "strip.png", sheet);
  platform::Pixmap big = render_test::Canvas(600, 40, {90, 80, 70, 255});
  render_test::Fill(big, 500, 10, 90, 20, {5, 250, 5, 128});
  const std::string large = render_test::WritePicture(folder, "large.png", big);

  struct Loaded {
    platform::Image* image;
    platform::Image* reference;  // what loading gives, never placed
  };
  const Loaded loaded[] = {
      {platform::LoadStrip(strip, 16, 16, 0, 3, platform::kImageMasked),
       platform::LoadImageData(strip, 16, 16, 0, 3, platform::kImageMasked)},
      {platform::LoadImage(large, platform::kImageFiltered),
       platform::LoadImageData(large, 0, 0, 0, 1, platform::kImageFiltered)},
  };
  for (const Loaded& l : loaded) {
    ASSERT_NE(l.image, nullptr);
    ASSERT_NE(l.reference, nullptr);
    EXPECT_TRUE(l.image->pixels.empty()) << l.image->name << " kept twice";
    EXPECT_EQ(l.image->masks, l.reference->masks);
  }
  platform::CloseDisplay();
  for (const Loaded& l : loaded) {
    EXPECT_EQ(l.image->pixels, l.reference->pixels) << l.image->name;
  }
  ASSERT_TRUE(platform::OpenDisplay(kWidth, kHeight, 0, 60));
  platform::SetLogicalSize(kWidth, kHeight);
  platform::ClearBackBuffer();
  platform::DrawImage(loaded[0].image, 100, 100, 0);
  platform::DrawImage(loaded[1].image, 400, 300, 0);
  const platform::Pixmap p = Grab();
  EXPECT_TRUE(Near(PixelAt(p, 92 + 2, 92 + 3), {250, 20, 30}));
  EXPECT_TRUE(Near(PixelAt(p, 110, 300), {90, 80, 70}));
  for (const Loaded& l : loaded) {
    EXPECT_TRUE(l.image->pixels.empty()) << l.image->name << " placed again";
    platform::UnloadImage(l.image);
    platform::DestroyImageData(l.reference);
  }
}

}  // namespace
