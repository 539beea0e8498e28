// gl_atlas.cpp - atlas pages, shelf packing and texture uploads.
#include "platform/gl/gl_atlas.h"

#include <algorithm>  // Required for: std::find, std::min, std::max, std::clamp

#include "platform/gl/gl_api.h"    // Required for: textures
#include "platform/gl/gl_batch.h"  // Required for: forgetting deleted textures
#include "platform/gl/gl_frame.h"  // Required for: full frames after texture changes

namespace platform::gl {

uint32_t gAtlasGeneration = 1;

namespace {

struct Shelf {
  int y = 0, height = 0, x = 0;
};

struct Page {
  GLuint texture = 0;
  int width = 0, height = 0;
  bool filtered = false;
  bool dedicated = false;
  int users = 0;
  std::vector<Shelf> shelves;
  int nextY = 0;
};

struct Atlas {
  bool open = false;
  std::vector<Page> pages;  // a slot with texture 0 is free
  std::vector<FontTexture*> fonts;
  std::vector<ImageTextures*> placed;  // every placement of this context, to move when a page grows
  int maxTextureSize = 0;
  bool singleChannel = false;  // one-byte texels read as white with alpha (texture swizzle)
};
Atlas atlas;

GLuint MakeTexture(int width, int height, bool filtered, const void* pixels,
                   GLint internalFormat = GL_RGBA8, GLenum format = GL_RGBA) {
  ForceFullFrame();  // a texture name may be one a presented frame drew with
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  return texture;
}

int NewPage(int width, int height, bool filtered, bool dedicated) {
  size_t slot = 0;
  while (slot < atlas.pages.size() && atlas.pages[slot].texture) ++slot;
  if (slot == atlas.pages.size()) atlas.pages.emplace_back();
  Page& page = atlas.pages[slot];
  page = Page{};
  page.width = width;
  page.height = height;
  page.filtered = filtered;
  page.dedicated = dedicated;
  page.texture = MakeTexture(width, height, filtered, nullptr);
  // Leave the batch's binding as it was.
  glBindTexture(GL_TEXTURE_2D, gBatch.texture);
  return int(slot);
}

// Makes a shared page taller, keeping what it holds: its pixels are copied
// into a new texture and every cell on it is pointed there, its texture
// coordinates scaled to the new height.
void GrowPage(Page& page, int height) {
  BatchFlush();
  const GLuint taller = MakeTexture(page.width, height, page.filtered, nullptr);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture, 0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, page.width, page.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  const float scale = float(page.height) / float(height);  // a power of two: exact
  for (ImageTextures* t : atlas.placed) {
    for (AtlasCell& cell : t->cells) {
      if (cell.texture != page.texture) continue;
      cell.texture = taller;
      cell.v0 *= scale;
      cell.v1 *= scale;
    }
  }
  BatchForgetTexture(page.texture);
  glDeleteTextures(1, &page.texture);
  page.texture = taller;
  page.height = height;
  glBindTexture(GL_TEXTURE_2D, gBatch.texture);
}

bool Reserve(Page& page, int w, int h, int& x, int& y) {
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves) {
    if (h <= s.height && s.x + w <= page.width && (!best || s.height < best->height)) best = &s;
  }
  if (!best || best->height > h * 2) {
    // A shared page starts low and doubles its height as shelves are added.
    if (!page.dedicated && page.nextY + h > page.height && page.nextY + h <= kAtlasPageSize &&
        w <= page.width) {
      int height = page.height;
      while (height < page.nextY + h) height *= 2;
      GrowPage(page, height);
    }
    if (page.nextY + h <= page.height && w <= page.width) {
      page.shelves.push_back({page.nextY, h, 0});
      page.nextY += h;
      best = &page.shelves.back();
    }
  }
  if (!best) return false;
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

// Copies one frame into a page at (x, y) with its one-pixel repeated border.
void UploadCell(const Page& page, const Image& image, int frame, int x, int y) {
  ForceFullFrame();
  const int w = image.width + 2, h = image.height + 2;
  std::vector<uint8_t> padded(size_t(w) * h * 4);
  const uint8_t* src = FramePixels(image, frame);
  for (int py = 0; py < h; ++py) {
    const int sy = std::clamp(py - 1, 0, image.height - 1);
    for (int px = 0; px < w; ++px) {
      const int sx = std::clamp(px - 1, 0, image.width - 1);
      const uint8_t* in = src + (size_t(sy) * image.width + sx) * 4;
      uint8_t* out = &padded[(size_t(py) * w + px) * 4];
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = in[3];
    }
  }
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
}

// Sets the cell's quad to the frame's visible box, the cell's pixels at
// (cellX, cellY) in the page. On a smooth image a texel still tints the
// screen up to one texel beyond its own square, so the box grows by that
// much, within the cell (past the cell's edge the full quad ends too).
void TrimQuad(const Image& image, int frame, const Page& page, int cellX, int cellY,
              AtlasCell& cell) {
  PixelBox box = image.visibleBoxes[size_t(frame)];
  cell.empty = box.Empty();
  if (cell.empty) return;
  if (image.flags & kImageFiltered) {
    box.left = std::max(box.left - 1, 0);
    box.top = std::max(box.top - 1, 0);
    box.right = std::min(box.right + 1, image.width);
    box.bottom = std::min(box.bottom + 1, image.height);
  }
  cell.left = float(box.left - image.handleX);
  cell.top = float(box.top - image.handleY);
  cell.right = float(box.right - image.handleX);
  cell.bottom = float(box.bottom - image.handleY);
  cell.u0 = float(cellX + box.left) / float(page.width);
  cell.v0 = float(cellY + box.top) / float(page.height);
  cell.u1 = float(cellX + box.right) / float(page.width);
  cell.v1 = float(cellY + box.bottom) / float(page.height);
}

void DropShare(int slot) {
  if (slot < 0 || size_t(slot) >= atlas.pages.size()) return;
  Page& page = atlas.pages[size_t(slot)];
  if (!page.texture || --page.users > 0) return;
  BatchForgetTexture(page.texture);
  glDeleteTextures(1, &page.texture);
  page = Page{};
}

}  // namespace

void AtlasOpen() {
  atlas.open = true;
  ++gAtlasGeneration;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &atlas.maxTextureSize);
  // Texture swizzles are core from OpenGL 3.3 on.
  int major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  atlas.singleChannel = major * 10 + minor >= 33;
}

// Reads a font's coverage back from its texture, if the font no longer
// holds it.
void RecoverCoverage(const FontTexture& t) {
  Font* font = t.owner;
  if (!font || !t.texture || !font->coverage.empty()) return;
  font->coverage.resize(size_t(font->atlasWidth) * font->atlasHeight);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, font->coverage.data());
  glBindTexture(GL_TEXTURE_2D, gBatch.texture);
}

// Reads back the pixels of every placed image that no longer holds them,
// each page once.
void RecoverImagePixels(const std::vector<ImageTextures*>& placements) {
  std::vector<std::vector<uint8_t>> pageTexels(atlas.pages.size());
  for (ImageTextures* t : placements) {
    Image* image = t->owner;
    if (!image || !image->pixels.empty()) continue;
    const size_t frameBytes = size_t(image->width) * image->height * 4;
    image->pixels.resize(frameBytes * size_t(image->frames));
    for (int f = 0; f < image->frames; ++f) {
      const AtlasCell& cell = t->cells[size_t(f)];
      size_t slot = 0;
      while (slot < atlas.pages.size() && atlas.pages[slot].texture != cell.texture) ++slot;
      if (slot == atlas.pages.size()) continue;
      const Page& page = atlas.pages[slot];
      std::vector<uint8_t>& texels = pageTexels[slot];
      if (texels.empty()) {
        texels.resize(size_t(page.width) * page.height * 4);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
      }
      uint8_t* out = image->pixels.data() + frameBytes * size_t(f);
      for (int row = 0; row < image->height; ++row) {
        const uint8_t* in =
            texels.data() + (size_t(cell.pageY + row) * page.width + cell.pageX) * 4;
        std::copy(in, in + size_t(image->width) * 4, out + size_t(row) * image->width * 4);
      }
    }
  }
  glBindTexture(GL_TEXTURE_2D, gBatch.texture);
}

void AtlasClose() {
  BatchFlush();
  RecoverImagePixels(atlas.placed);
  for (Page& page : atlas.pages) {
    if (page.texture) glDeleteTextures(1, &page.texture);
  }
  for (FontTexture* font : atlas.fonts) {
    RecoverCoverage(*font);
    if (font->texture) glDeleteTextures(1, &font->texture);
    font->texture = 0;
    font->owner = nullptr;
  }
  atlas.pages.clear();
  atlas.fonts.clear();
  atlas.placed.clear();
  atlas.open = false;
  ++gAtlasGeneration;
}

ImageTextures* PlaceImage(Image& image) {
  if (!atlas.open || image.frames <= 0) return nullptr;
  const int w = image.width + 2, h = image.height + 2;
  if (w > atlas.maxTextureSize || h > atlas.maxTextureSize) return nullptr;
  if (image.textures && image.textures->generation == gAtlasGeneration) {
    RecoverImagePixels({image.textures});
  }
  ReleaseImage(image);
  BatchFlush();
  ImageTextures* t = new ImageTextures;
  t->owner = &image;
  t->generation = gAtlasGeneration;
  t->cells.resize(size_t(image.frames));
  atlas.placed.push_back(t);  // before any page it uses can grow
  const bool filtered = (image.flags & kImageFiltered) != 0;
  const bool large = image.width > kLargeCell || image.height > kLargeCell;
  int current = -1;
  for (int f = 0; f < image.frames; ++f) {
    int x = 0, y = 0;
    int slot = -1;
    if (large) {
      slot = NewPage(w, h, filtered, true);
      x = 0;
      y = 0;
    } else {
      if (current >= 0 && Reserve(atlas.pages[size_t(current)], w, h, x, y)) {
        slot = current;
      } else {
        for (size_t i = 0; i < atlas.pages.size() && slot < 0; ++i) {
          Page& page = atlas.pages[i];
          if (page.texture && !page.dedicated && page.filtered == filtered &&
              Reserve(page, w, h, x, y)) {
            slot = int(i);
          }
        }
        if (slot < 0) {
          slot = NewPage(kAtlasPageSize, kFirstPageHeight, filtered, false);
          Reserve(atlas.pages[size_t(slot)], w, h, x, y);
        }
      }
    }
    current = slot;
    Page& page = atlas.pages[size_t(slot)];
    if (std::find(t->pages.begin(), t->pages.end(), slot) == t->pages.end()) {
      t->pages.push_back(slot);
      ++page.users;
    }
    UploadCell(page, image, f, x, y);
    AtlasCell& cell = t->cells[size_t(f)];
    cell.texture = page.texture;
    cell.pageX = x + 1;
    cell.pageY = y + 1;
    TrimQuad(image, f, page, x + 1, y + 1, cell);
  }
  glBindTexture(GL_TEXTURE_2D, gBatch.texture);
  image.textures = t;
  // The pages hold the pixels now.
  std::vector<uint8_t>().swap(image.pixels);
  return t;
}

void ReleaseImage(Image& image) {
  ImageTextures* t = image.textures;
  if (!t) return;
  if (t->generation == gAtlasGeneration) {
    for (int slot : t->pages) DropShare(slot);
    atlas.placed.erase(std::remove(atlas.placed.begin(), atlas.placed.end(), t),
                       atlas.placed.end());
  }
  delete t;
  image.textures = nullptr;
}

FontTexture* PlaceFont(Font& font) {
  if (!atlas.open) return nullptr;
  // A font is rendered on its first draw.
  if (!font.rasterised && !RasteriseGlyphs(font)) return nullptr;
  if (font.atlasWidth <= 0 || font.atlasHeight <= 0) return nullptr;
  if (font.atlasWidth > atlas.maxTextureSize || font.atlasHeight > atlas.maxTextureSize) {
    return nullptr;
  }
  ReleaseFont(font);
  if (font.coverage.size() != size_t(font.atlasWidth) * font.atlasHeight) return nullptr;
  BatchFlush();
  FontTexture* t = new FontTexture;
  t->owner = &font;
  t->generation = gAtlasGeneration;
  if (atlas.singleChannel) {
    // One byte a texel, the coverage, read by the shaders as white with that
    // alpha: the same texels as RGBA (255, 255, 255, coverage) at a quarter
    // of the memory.
    t->texture = MakeTexture(font.atlasWidth, font.atlasHeight, font.smooth, font.coverage.data(),
                             GL_R8, GL_RED);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // The texture holds it now (the built-in font is tiny and keeps its own).
    if (&font != BuiltinFont()) std::vector<uint8_t>().swap(font.coverage);
  } else {
    std::vector<uint8_t> rgba(font.coverage.size() * 4, 255);
    for (size_t i = 0; i < font.coverage.size(); ++i) rgba[i * 4 + 3] = font.coverage[i];
    t->texture = MakeTexture(font.atlasWidth, font.atlasHeight, font.smooth, rgba.data());
  }
  glBindTexture(GL_TEXTURE_2D, gBatch.texture);
  t->invWidth = 1.0f / float(font.atlasWidth);
  t->invHeight = 1.0f / float(font.atlasHeight);
  atlas.fonts.push_back(t);
  font.texture = t;
  return t;
}

void ReleaseFont(Font& font, bool keepCoverage) {
  FontTexture* t = font.texture;
  if (!t) return;
  auto it = std::find(atlas.fonts.begin(), atlas.fonts.end(), t);
  if (it != atlas.fonts.end()) {
    if (keepCoverage) RecoverCoverage(*t);
    if (t->texture) {
      BatchForgetTexture(t->texture);
      glDeleteTextures(1, &t->texture);
    }
    atlas.fonts.erase(it);
  }
  delete t;
  font.texture = nullptr;
}

}  // namespace platform::gl
