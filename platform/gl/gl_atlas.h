// gl_atlas.h - textures for images and fonts.
//
// Image frames are packed into shared atlas pages (2048 wide, as tall as
// what they hold in steps of a power of two up to 2048; one set of pages for
// smooth images and one for sharp ones), so sprites of different
// images usually come from one texture and draw in one batch. All frames of
// one load are packed together, in order. A frame wider or taller than
// kLargeCell gets a page of its own (a grabbed screen, a big logo), which
// goes away with its image. Each cell has a one-pixel border that repeats its
// edge pixels, so smooth scaling never samples a neighbour. A page lives
// while any image on it does. Cells are stored whole; only the quads that
// draw them are trimmed.
//
// Fonts get one texture each, made from their coverage atlas when they are
// first drawn (the glyphs are rendered then too, font_raster.h): one byte a
// texel, read as white with the coverage as alpha. The texture then holds the
// only copy of the coverage (it is read back before the texture goes), so
// glyph pixels are not kept twice.
//
// Placement happens when an image is loaded with a display open, or on its
// first draw otherwise, and again after a new GL context replaces the old one
// (the generation number tells stale placements apart). As with fonts, the
// atlas then holds the only copy of an image's pixels (nothing else reads
// them; collisions use the masks): they are read back from the pages when
// the context closes, to be placed again on the next one.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <vector>   // Required for: cells, page lists

#include "platform/common/font_raster.h"  // Required for: Font
#include "platform/common/image_data.h"   // Required for: Image

namespace platform {

// The quad a frame is drawn with: only the part of the cell that can show
// (its visible box, widened by one texel on smooth images, since the filter
// reaches that far), so a sprite's transparent border costs no fill. Its
// corners are offsets from the handle in unscaled pixels; a frame with no
// visible pixel has no quad.
struct AtlasCell {
  unsigned texture = 0;
  bool empty = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int pageX = 0, pageY = 0;  // the cell's first pixel in its page (inside its border)
};

struct ImageTextures {
  Image* owner = nullptr;
  uint32_t generation = 0;
  std::vector<AtlasCell> cells;  // one per frame
  std::vector<int> pages;        // pages this image holds a share of
};

struct FontTexture {
  Font* owner = nullptr;
  uint32_t generation = 0;
  unsigned texture = 0;
  float invWidth = 0, invHeight = 0;
};

}  // namespace platform

namespace platform::gl {

constexpr int kAtlasPageSize = 2048;  // width of a shared page, and its greatest height
constexpr int kFirstPageHeight =
    64;  // a shared page's height when it is made; it doubles as it fills
constexpr int kLargeCell = 510;

extern uint32_t gAtlasGeneration;  // changes with every GL context

void AtlasOpen();   // a new context is current
void AtlasClose();  // deletes every texture; placements become stale

// Up-to-date placement of the image; nullptr when it cannot have one (no
// context, or a frame larger than the GL allows).
ImageTextures* PlaceImage(Image& image);
void ReleaseImage(Image& image);  // gives up its share of its pages; its pixels go too
// While a font's single-channel texture exists, it is the only copy of the
// glyph pixels: the font's coverage is read back from it when the texture
// goes (a closing context, ReleaseFont) unless the font goes with it.
FontTexture* PlaceFont(Font& font);
void ReleaseFont(Font& font, bool keepCoverage = true);

inline ImageTextures* ImagePlacement(Image& image) {
  ImageTextures* t = image.textures;
  return t && t->generation == gAtlasGeneration ? t : PlaceImage(image);
}
inline FontTexture* FontPlacement(Font& font) {
  FontTexture* t = font.texture;
  return t && t->generation == gAtlasGeneration ? t : PlaceFont(font);
}

}  // namespace platform::gl
