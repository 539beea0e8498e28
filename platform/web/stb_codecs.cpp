// stb_codecs.cpp - PNG, TrueType and Ogg Vorbis for the browser build.
//
// The desktop build decodes with libpng, FreeType and libvorbisfile; none of
// them is at hand when compiling to WebAssembly, so the browser build uses
// the single-header decoders Debian ships in libstb-dev (included from the
// system, compiled into the program here): stb_image and stb_image_write for
// PNG, stb_truetype for fonts, stb_vorbis for sounds. Everything around them
// (file reading, size limits, glyph packing, metrics, the Ogg page check) is
// the shared code in platform/common/, so only the decoding itself differs:
//   - glyphs are not hinted, so a glyph's edges may fall half a pixel apart
//     from FreeType's; advances and line heights are rounded the same way;
//   - PNG files are written with stb's deflate, a little larger at level 9.
//
// Depends on: libstb-dev (stb_image, stb_image_write, stb_truetype, stb_vorbis).
#include <algorithm>  // Required for: std::clamp
#include <cmath>      // Required for: std::ceil, std::lround
#include <cstring>    // Required for: std::memcpy

#include "platform/common/audio_internal.h"  // Required for: PcmData, kMaxSoundSeconds
#include "platform/common/font_raster.h"     // Required for: Font, GlyphBitmap, PackGlyphs
#include "platform/common/image_data.h"      // Required for: size limits, FileNameOf
#include "platform/platform.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>  // Required for: stbi_load_from_memory, stbi_info_from_memory

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>  // Required for: stbi_write_png_to_func

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>  // Required for: glyph outlines and their rasterising

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>  // Required for: stb_vorbis_open_memory, get_samples

namespace platform {

bool WholeOggPages(const std::string& bytes);  // sound_decode.cpp

// --- PNG ------------------------------------------------------------------------

bool LoadPng(const std::string& path, Pixmap& pixmap) {
  pixmap = Pixmap{};
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxImageFileBytes)) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = int(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The header alone decides, as on the desktop: no pixel of an image too
  // large for the renderer is decoded.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
  if (!ImageSizeAllowed(width, height)) return false;
  stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!rgba) return false;
  pixmap.width = width;
  pixmap.height = height;
  pixmap.rgba.assign(rgba, rgba + size_t(width) * height * 4);
  stbi_image_free(rgba);
  return true;
}

namespace {
void AppendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}
}  // namespace

bool EncodePng(const Pixmap& pixmap, int compressionLevel, std::string& bytes) {
  bytes.clear();
  if (pixmap.width <= 0 || pixmap.height <= 0 ||
      pixmap.rgba.size() != size_t(pixmap.width) * pixmap.height * 4) {
    return false;
  }
  stbi_write_png_compression_level = std::clamp(compressionLevel, 0, 9);
  if (!stbi_write_png_to_func(AppendToString, &bytes, pixmap.width, pixmap.height, 4,
                              pixmap.rgba.data(), pixmap.width * 4)) {
    bytes.clear();
    return false;
  }
  return true;
}

// --- TrueType ---------------------------------------------------------------------

namespace {
constexpr size_t kMaxFontFileBytes = size_t(32) << 20;

// Calls each(code, face, glyph, scale, ascender) for every printable Latin-1
// glyph of the file at the pixel size. False when the file cannot be read or
// used.
template <typename Each>
bool WalkGlyphs(const std::string& path, int pixelSize, int& lineHeight, Each each) {
  if (pixelSize <= 0 || pixelSize > 1024) return false;
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxFontFileBytes)) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  stbtt_fontinfo face;
  if (offset < 0 || !stbtt_InitFont(&face, data, offset)) return false;
  // The pixel size is the em square, as FreeType's FT_Set_Pixel_Sizes takes it.
  const float scale = stbtt_ScaleForMappingEmToPixels(&face, float(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face, &ascent, &descent, &gap);
  // FreeType rounds a scaled face's ascender up and its line height to nearest.
  const int ascender = int(std::ceil(float(ascent) * scale));
  lineHeight = int(std::lround(float(ascent - descent + gap) * scale));
  for (int code = 32; code <= 255; ++code) {
    if (code >= 127 && code <= 159) continue;  // Latin-1's control codes
    each(code, face, stbtt_FindGlyphIndex(&face, code), scale, ascender);
  }
  return true;
}

// One glyph's metrics, and its bitmap when render is set.
GlyphBitmap MakeGlyph(const stbtt_fontinfo& face, int code, int glyph, float scale, int ascender,
                      bool render) {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face, glyph, &advance, &bearing);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face, glyph, scale, scale, &x0, &y0, &x1, &y1);
  GlyphBitmap g;
  g.code = code;
  g.advance = int(std::lround(float(advance) * scale));
  g.left = x0;
  g.top = ascender + y0;
  if (x1 > x0 && y1 > y0) {
    g.width = x1 - x0;
    g.height = y1 - y0;
    if (render) {
      g.coverage.resize(size_t(g.width) * g.height);
      stbtt_MakeGlyphBitmap(&face, g.coverage.data(), g.width, g.height, g.width, scale, scale,
                            glyph);
    }
  }
  return g;
}

}  // namespace

// Like the desktop's: the metrics now, the glyphs when the font is first drawn.
Font* OpenFont(const std::string& path, int pixelSize, bool smooth) {
  Font* font = new Font;
  font->name = FileNameOf(path);
  font->path = !path.empty() && path[0] == '/' ? path : CurrentFolder() + path;
  font->pixelSize = pixelSize;
  font->smooth = smooth;
  const bool opened =
      WalkGlyphs(path, pixelSize, font->lineHeight,
                 [&](int code, const stbtt_fontinfo& face, int glyph, float scale, int ascender) {
                   const GlyphBitmap g = MakeGlyph(face, code, glyph, scale, ascender, false);
                   font->glyphs[code].advance = g.advance;
                   font->glyphs[code].ink = g.width > 0 && g.height > 0;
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
  std::vector<GlyphBitmap> bitmaps;
  int lineHeight = 0;
  const bool read =
      WalkGlyphs(font.path, font.pixelSize, lineHeight,
                 [&](int code, const stbtt_fontinfo& face, int glyph, float scale, int ascender) {
                   bitmaps.push_back(MakeGlyph(face, code, glyph, scale, ascender, true));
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

// --- Ogg Vorbis ---------------------------------------------------------------------

bool DecodeOgg(const std::string& bytes, PcmData& pcm) {
  pcm = PcmData{};
  // A file cut short is damage, refused before decoding, as on the desktop.
  if (!WholeOggPages(bytes)) return false;
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              int(bytes.size()), &error, nullptr);
  if (!vorbis) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const int channels = info.channels;
  const int64_t rate = info.sample_rate;
  bool ok = (channels == 1 || channels == 2) && rate >= 1000 && rate <= 384000;
  const int64_t maxFrames = kMaxSoundSeconds * rate;
  if (ok && int64_t(stb_vorbis_stream_length_in_samples(vorbis)) > maxFrames) ok = false;
  std::vector<int16_t> samples;
  while (ok) {
    short buffer[4096];
    const int frames =
        stb_vorbis_get_samples_short_interleaved(vorbis, channels, buffer, int(std::size(buffer)));
    if (frames <= 0) break;
    const size_t first = samples.size();
    if (int64_t(first) + int64_t(frames) * channels > maxFrames * channels) {
      ok = false;
      break;
    }
    samples.resize(first + size_t(frames) * size_t(channels));
    std::memcpy(samples.data() + first, buffer, size_t(frames) * size_t(channels) * 2);
  }
  stb_vorbis_close(vorbis);
  if (!ok) return false;
  pcm.rate = int(rate);
  pcm.channels = channels;
  pcm.samples = std::move(samples);
  return true;
}

}  // namespace platform
