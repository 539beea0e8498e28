// draw.cpp - the drawing half of the headless backend: a recorder.
//
// Nothing is rasterised. Every draw call is appended to a list with the full
// draw state at that moment, so a test can ask what was drawn where and how;
// each Present (display.cpp) stamps the frame the following draws belong to.
// Images and fonts are loaded with the same common code as the real backend,
// so sizes, frames, masks, text metrics and the overlap test are the real
// ones; only textures are missing. A grabbed back buffer is black.
//
// The logical size is drawing state in both backends, so SetLogicalSize is
// implemented here (display.cpp reads it back through LogicalSize()).
#include <algorithm>  // Required for: std::max

#include "platform/common/draw_state.h"           // Required for: gDrawState
#include "platform/common/font_raster.h"          // Required for: fonts, glyph counts
#include "platform/common/image_data.h"           // Required for: image loading
#include "platform/headless/headless.h"           // Required for: DrawRecord and the record calls
#include "platform/headless/headless_internal.h"  // Required for: the seam with display.cpp

namespace platform {

namespace {

struct Recorder {
  std::vector<headless::DrawRecord> draws;
  bool recording = true;
  int64_t frame = 0;  // the frame the next draw belongs to
  int64_t quads = 0;  // drawn and not yet handed on (Present, FlushDrawing) or dropped (clear)
  int logicalWidth = 0, logicalHeight = 0;
  bool keepPictures = false;
  bool kept = false;
  uint64_t keptKey = 0;
  int keptWidth = 0, keptHeight = 0;  // the logical size it was kept at
  int64_t keptTakings = 0;            // every KeepPicture, so a frame that keeps never repeats
};
Recorder recorder;

// The frame in progress and the one on the "screen", as the real backend
// compares them: every draw with its state, from the frame's clear on.
struct Frames {
  std::vector<headless::DrawRecord> now, shown;
  bool nowComplete = false;  // began with a clear
  bool shownComparable = false;
  bool written = false;  // drawing was handed on since the last frame was shown
  bool skipRepeats = true;
  int64_t shownCount = 0, rasterisedCount = 0;
  bool rasterised = false;  // the frame in progress was counted as rasterised
};
Frames frames;

bool SameDraw(const headless::DrawRecord& a, const headless::DrawRecord& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.text == b.text && a.frame == b.frame && a.image == b.image && a.font == b.font &&
         a.r == b.r && a.g == b.g && a.b == b.b && a.alpha == b.alpha && a.blend == b.blend &&
         a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation;
}

void Note(const headless::DrawRecord& d) {
  if (frames.nowComplete) frames.now.push_back(d);
}

headless::DrawRecord& Record(headless::DrawRecord::Kind kind, float x, float y, float w, float h,
                             int64_t quads) {
  recorder.quads += quads;
  static headless::DrawRecord scratch;
  headless::DrawRecord& d = recorder.recording ? recorder.draws.emplace_back() : scratch;
  d = headless::DrawRecord{};
  const DrawState& s = gDrawState;
  d.kind = kind;
  d.x = x;
  d.y = y;
  d.w = w;
  d.h = h;
  d.font = s.font;
  d.r = s.r;
  d.g = s.g;
  d.b = s.b;
  d.alpha = s.alpha;
  d.blend = s.blend;
  d.scaleX = s.scaleX;
  d.scaleY = s.scaleY;
  d.rotation = s.rotation;
  d.presented = recorder.frame;
  return d;
}

}  // namespace

// --- Seam with the rest of the headless backend ------------------------------

namespace headless {

void RecordPresent(int64_t frameIndex) {
  if (recorder.recording) {
    DrawRecord& d = recorder.draws.emplace_back();
    d.kind = DrawRecord::Kind::Present;
    d.presented = frameIndex;
  }
  recorder.frame = frameIndex + 1;
}

int64_t TakePendingQuads() {
  const int64_t quads = recorder.quads;
  recorder.quads = 0;
  return quads;
}

void ResetDraws() {
  recorder = Recorder{};
  frames = Frames{};
  ResetDrawStateToDefaults();
}

bool FrameRepeats(bool whole) {
  if (!frames.skipRepeats || !frames.nowComplete || !frames.shownComparable || frames.written) {
    return false;
  }
  const auto& now = frames.now;
  const auto& shown = frames.shown;
  if (whole ? now.size() != shown.size() : now.size() > shown.size()) return false;
  for (size_t i = 0; i < now.size(); ++i) {
    if (!SameDraw(now[i], shown[i])) return false;
  }
  return true;
}

void NoteHandedOn() {
  frames.written = true;
  if (!frames.rasterised) ++frames.rasterisedCount;
  frames.rasterised = true;
}

void EndFrame(bool shown) {
  if (shown) {
    frames.shown.swap(frames.now);
    frames.shownComparable = frames.nowComplete;
    frames.written = false;
    ++frames.shownCount;
  }
  frames.now.clear();
  frames.nowComplete = false;
  frames.rasterised = false;
}

void ForceFullFrame() { frames.shownComparable = false; }

void LogicalSize(int& width, int& height) {
  width = recorder.logicalWidth;
  height = recorder.logicalHeight;
}

const std::vector<DrawRecord>& Draws() { return recorder.draws; }

std::vector<DrawRecord> DrawsOfLastFrame() {
  const std::vector<DrawRecord>& all = recorder.draws;
  int last = -1, previous = -1;
  for (int i = int(all.size()) - 1; i >= 0; --i) {
    if (all[size_t(i)].kind != DrawRecord::Kind::Present) continue;
    if (last < 0) {
      last = i;
    } else {
      previous = i;
      break;
    }
  }
  if (last < 0) return {};
  return std::vector<DrawRecord>(all.begin() + (previous + 1), all.begin() + last);
}

void ClearDraws() { recorder.draws.clear(); }

void SetRecordDraws(bool on) { recorder.recording = on; }

void SetKeepPictures(bool on) {
  recorder.keepPictures = on;
  recorder.kept = false;
}

int64_t ShownCount() { return frames.shownCount; }
int64_t RasterisedCount() { return frames.rasterisedCount; }

}  // namespace headless

// --- platform.h --------------------------------------------------------------

void SetRepeatedFramesSkipped(bool on) {
  frames.skipRepeats = on;
  headless::ForceFullFrame();
}

void SetLogicalSize(int width, int height) {
  if (width != recorder.logicalWidth || height != recorder.logicalHeight) {
    headless::ForceFullFrame();
  }
  recorder.logicalWidth = width;
  recorder.logicalHeight = height;
}

// As in the real renderer, what was drawn and never handed on is dropped
// unrasterised and costs nothing.
void ClearBackBuffer() {
  recorder.quads = 0;
  frames.now.clear();
  frames.nowComplete = true;
  frames.rasterised = false;
  Record(headless::DrawRecord::Kind::Clear, 0, 0, 0, 0, 0);
  // A clear is the same whatever the draw state says.
  headless::DrawRecord clear;
  clear.kind = headless::DrawRecord::Kind::Clear;
  Note(clear);
}

void KeepPicture(uint64_t key) {
  if (!recorder.keepPictures) return;
  headless::DrawRecord taken;
  taken.kind = headless::DrawRecord::Kind::Picture;
  taken.text = "kept";
  taken.frame = int(++recorder.keptTakings);
  Note(taken);
  recorder.kept = true;
  recorder.keptKey = key;
  recorder.keptWidth = recorder.logicalWidth;
  recorder.keptHeight = recorder.logicalHeight;
}

bool DrawKeptPicture(uint64_t key) {
  if (!recorder.kept || recorder.keptKey != key || recorder.keptWidth != recorder.logicalWidth ||
      recorder.keptHeight != recorder.logicalHeight) {
    return false;
  }
  headless::DrawRecord& d = Record(headless::DrawRecord::Kind::Picture, 0, 0,
                                   float(recorder.logicalWidth), float(recorder.logicalHeight), 1);
  d.text = std::to_string(key);
  d.frame = int(recorder.keptTakings);
  Note(d);
  return true;
}

void DrawRect(float x, float y, float w, float h) {
  Note(Record(headless::DrawRecord::Kind::Rect, x, y, w, h, 1));
}

void DrawOval(float x, float y, float w, float h) {
  Note(Record(headless::DrawRecord::Kind::Oval, x, y, w, h, 1));
}

void DrawLine(float x1, float y1, float x2, float y2) {
  Note(Record(headless::DrawRecord::Kind::Line, x1, y1, x2, y2, 1));
}

void DrawText(const std::string& text, float x, float y) {
  const Font& font = ResolveFont(gDrawState.font);
  int64_t glyphs = 0;
  for (unsigned char c : text) glyphs += font.glyphs[c].ink ? 1 : 0;
  headless::DrawRecord& d = Record(headless::DrawRecord::Kind::Text, x, y,
                                   float(MeasureText(font, text)), float(font.lineHeight), glyphs);
  d.text = text;
  Note(d);
}

void DrawImage(Image* image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= image->frames) return;
  headless::DrawRecord& d =
      Record(headless::DrawRecord::Kind::Image, x, y, float(image->width), float(image->height), 1);
  d.text = image->name;
  d.frame = frame;
  d.image = image;
  Note(d);
}

Font* LoadFont(const std::string& path, int pixelSize, bool smooth) {
  return OpenFont(path, pixelSize, smooth);
}

void UnloadFont(Font* font) {
  if (!font || font == BuiltinFont()) return;
  if (gDrawState.font == font) gDrawState.font = nullptr;
  DestroyFontData(font);
}

Image* LoadImage(const std::string& path, unsigned flags) {
  return LoadImageData(path, 0, 0, 0, 1, flags);
}

Image* LoadStrip(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                 int cellCount, unsigned flags) {
  if (cellWidth <= 0 || cellHeight <= 0) return nullptr;
  return LoadImageData(path, cellWidth, cellHeight, firstCell, cellCount, flags);
}

void UnloadImage(Image* image) { DestroyImageData(image); }

// Reading pixels back hands the frame on, as in the real backend.
Pixmap GrabBackBuffer(int x, int y, int width, int height) {
  if (frames.nowComplete || recorder.quads > 0) headless::NoteHandedOn();
  Pixmap pixmap;
  pixmap.width = std::max(width, 0);
  pixmap.height = std::max(height, 0);
  pixmap.rgba.assign(size_t(pixmap.width) * pixmap.height * 4, 0);
  for (size_t i = 3; i < pixmap.rgba.size(); i += 4) pixmap.rgba[i] = 255;
  return pixmap;
}

Image* GrabImage(int x, int y, int width, int height) {
  return BuildSingleImage(GrabBackBuffer(x, y, width, height), "", kImageFiltered);
}

}  // namespace platform
