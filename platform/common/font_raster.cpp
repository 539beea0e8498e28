// font_raster.cpp - FreeType rasterising, glyph atlas packing, text metrics.
//
// A font is rendered once, when it is first drawn: every printable Latin-1 glyph
// (codes 32..126 and 160..255; the control codes between draw nothing) at
// the requested pixel size, anti-aliased, packed into one coverage atlas with
// a pixel of clear space around each glyph so filtered (smooth) drawing never
// picks up a neighbour. Metrics are rounded to whole pixels, so text widths
// are integers and the same wherever they are measured.
//
// The browser build rasterises with its own library instead
// (platform/web/stb_codecs.cpp; CROWNLIFT_STB_CODECS): only RasteriseFont
// differs, packing and metrics are this file's.
#include "platform/common/font_raster.h"

#if !defined(CROWNLIFT_STB_CODECS)
#include <ft2build.h>   // Required for: FreeType's configuration
#include FT_FREETYPE_H  // Required for: FT_Face, FT_Load_Char, rendering
#endif

#include <algorithm>  // Required for: std::sort, std::max
#include <cstring>    // Required for: std::memcpy

#include "platform/common/draw_state.h"  // Required for: the current font
#include "platform/common/image_data.h"  // Required for: FileNameOf

namespace platform {

namespace {

constexpr int kGap = 1;  // clear pixels around every glyph in the atlas

#if !defined(CROWNLIFT_STB_CODECS)
int RoundedPixels(long f26dot6) { return int((f26dot6 + 32) >> 6); }
#endif

}  // namespace

void PackGlyphs(Font& font, const std::vector<GlyphBitmap>& bitmaps) {
  // Shelf packing, tallest first, into a width that keeps the atlas roughly square.
  std::vector<const GlyphBitmap*> order;
  long area = 0;
  int widest = 1;
  for (const GlyphBitmap& g : bitmaps) {
    order.push_back(&g);
    area += long(g.width + kGap) * (g.height + kGap);
    widest = std::max(widest, g.width + 2 * kGap);
  }
  std::stable_sort(order.begin(), order.end(), [](const GlyphBitmap* l, const GlyphBitmap* r) {
    return l->height > r->height;
  });
  int width = 64;
  while (long(width) * width < area * 5 / 4 && width < 4096) width *= 2;
  width = std::max(width, widest);

  struct Spot {
    const GlyphBitmap* glyph;
    int x, y;
  };
  std::vector<Spot> spots;
  int x = kGap, y = kGap, shelf = 0;
  for (const GlyphBitmap* g : order) {
    if (g->width == 0 || g->height == 0) {
      spots.push_back({g, 0, 0});
      continue;
    }
    if (x + g->width + kGap > width) {
      y += shelf + kGap;
      x = kGap;
      shelf = 0;
    }
    spots.push_back({g, x, y});
    x += g->width + kGap;
    shelf = std::max(shelf, g->height);
  }
  font.rasterised = true;
  font.atlasWidth = width;
  font.atlasHeight = y + shelf + kGap;
  font.coverage.assign(size_t(font.atlasWidth) * font.atlasHeight, 0);
  for (const Spot& s : spots) {
    const GlyphBitmap& g = *s.glyph;
    if (g.code < 0 || g.code > 255) continue;
    Glyph& out = font.glyphs[g.code];
    out = Glyph{s.x, s.y, g.width, g.height, g.left, g.top, g.advance, g.width > 0 && g.height > 0};
    for (int row = 0; row < g.height; ++row) {
      std::memcpy(&font.coverage[size_t(s.y + row) * width + s.x],
                  g.coverage.data() + size_t(row) * g.width, size_t(g.width));
    }
  }
}

#if !defined(CROWNLIFT_STB_CODECS)
namespace {
// TrueType files of a few Latin fonts are tens to hundreds of kilobytes.
constexpr size_t kMaxFontFileBytes = size_t(32) << 20;
}  // namespace

namespace {

// Calls each(code, slot) for every printable Latin-1 glyph of the face at the
// pixel size, loaded with `loadFlags`, after setup(face). False when the file
// cannot be read or used.
template <typename Setup, typename Each>
bool WalkGlyphs(const std::string& path, int pixelSize, FT_Int32 loadFlags, Setup setup,
                Each each) {
  if (pixelSize <= 0 || pixelSize > 1024) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  // Read through the file layer, so only a regular file of a sane size is
  // opened; FreeType reads the face from these bytes while it is open.
  std::string bytes;
  FT_Face face = nullptr;
  if (!ReadWholeFile(path, bytes, kMaxFontFileBytes) ||
      FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         FT_Long(bytes.size()), 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return false;
  }
  setup(face);
  for (int code = 32; code <= 255; ++code) {
    // Latin-1's control codes (127..159) have nothing to draw.
    if (code >= 127 && code <= 159) continue;
    if (FT_Load_Char(face, FT_ULong(code), loadFlags) != 0) continue;
    each(code, face->glyph);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

std::string AbsolutePath(const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : CurrentFolder() + path;
}

}  // namespace

Font* OpenFont(const std::string& path, int pixelSize, bool smooth) {
  Font* font = new Font;
  font->name = FileNameOf(path);
  font->path = AbsolutePath(path);
  font->pixelSize = pixelSize;
  font->smooth = smooth;
  // The same loading as the rendering pass, without the rendering: the same
  // hinted advances.
  const bool opened = WalkGlyphs(
      path, pixelSize, FT_LOAD_DEFAULT,
      [&](FT_Face face) { font->lineHeight = RoundedPixels(face->size->metrics.height); },
      [&](int code, FT_GlyphSlot slot) {
        Glyph& g = font->glyphs[code];
        g.advance = RoundedPixels(slot->advance.x);
        g.ink = slot->metrics.width > 0 && slot->metrics.height > 0;
      });
  if (!opened) {
    delete font;
    return nullptr;
  }
  return font;
}

bool RasteriseGlyphs(Font& font) {
  if (font.rasterised) return font.atlasWidth > 0;
  font.rasterised = true;
  int ascender = 0;
  std::vector<GlyphBitmap> bitmaps;
  const bool read = WalkGlyphs(
      font.path, font.pixelSize, FT_LOAD_RENDER,
      [&](FT_Face face) { ascender = RoundedPixels(face->size->metrics.ascender); },
      [&](int code, FT_GlyphSlot slot) {
        const FT_Bitmap& bitmap = slot->bitmap;
        GlyphBitmap g;
        g.code = code;
        g.advance = RoundedPixels(slot->advance.x);
        g.left = slot->bitmap_left;
        g.top = ascender - slot->bitmap_top;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
          g.width = int(bitmap.width);
          g.height = int(bitmap.rows);
          g.coverage.resize(size_t(g.width) * g.height);
          for (int row = 0; row < g.height; ++row) {
            std::memcpy(&g.coverage[size_t(row) * g.width], bitmap.buffer + row * bitmap.pitch,
                        size_t(g.width));
          }
        }
        bitmaps.push_back(std::move(g));
      });
  if (!read) return false;
  PackGlyphs(font, bitmaps);
  return true;
}

Font* RasteriseFont(const std::string& path, int pixelSize, bool smooth) {
  Font* font = OpenFont(path, pixelSize, smooth);
  if (font) RasteriseGlyphs(*font);
  return font;
}
#endif

void DestroyFontData(Font* font) {
  if (font && font != BuiltinFont()) delete font;
}

const Font& ResolveFont(const Font* font) { return font ? *font : *BuiltinFont(); }

int MeasureText(const Font& font, const std::string& text) {
  int width = 0;
  for (unsigned char c : text) width += font.glyphs[c].advance;
  return width;
}

int TextWidth(const std::string& text) { return MeasureText(ResolveFont(gDrawState.font), text); }

int TextHeight() { return ResolveFont(gDrawState.font).lineHeight; }

}  // namespace platform
