// score_table.cpp - the top-25 list, the history graph and the details box.
#include "scores/score_table.h"

#include <vector>  // Required for: the kept graph points

#include "engine/draw.h"           // Required for: draw-state helpers, counted draws
#include "engine/frame_end.h"      // Required for: the pointer (MouseX, MouseY) and its clicks
#include "platform/platform.h"     // Required for: the button and keys the table reads, drawing
#include "engine/common_assets.h"  // Required for: Fonts, Icons, BadgeImages
#include "engine/game.h"           // Required for: whether TheGame() keeps replays
#include "engine/state.h"          // Required for: Display, GameContext.BadgeCount
#include "scores/replays.h"        // Required for: ReplayKept

namespace crownlift {

std::array<const Scores*, kTopTableSize + 1> TopTable{};
const Scores* Highlighted = nullptr;
int Selection = 0;
int GraphScroll = 0;
int64_t MaxScore = 1;

namespace {

constexpr int kGraphHeight = 150;
constexpr int kListRow = 17;
constexpr int kSelectRowBase = 1000;

constexpr int kMarkSize = 9;  // the watch mark's height; its width is 2/3 of it
constexpr int kMarkGap = 12;  // from the mark's left edge to the score digits

// A highlighted run that pruning removed in the same call: its details are
// still shown this frame, from this copy.
Scores prunedHighlight;

// What the drawing shows of the last keeping: where the graph's points are
// and what the pointer lit. The highlight of a column or a row is settled as
// the keeping passes it, as the table has always been lit.
struct GraphPoint {
  int x;     // the column's centre
  int lift;  // the point's height above the bottom line
  bool lit;  // the highlighted run's column
};
struct ListRow {
  bool lit = false;      // the highlighted run's row
  bool marked = false;   // its run can be watched: the mark is drawn
  int markX = 0;         // the mark's left edge
  bool markLit = false;  // the pointer is on the mark
};
struct KeptView {
  bool shown = false;
  int px = 0, pw = 0;
  std::vector<GraphPoint> points;  // newest first, those inside the panel
  std::array<ListRow, kTopTableSize + 1> rows{};
  bool watchButton = false;  // the details box offers its Watch button
  bool watchButtonLit = false;
};
KeptView kept;
}  // namespace

void ResetScoreTable() {
  TopTable.fill(nullptr);
  Highlighted = nullptr;
  Selection = 0;
  GraphScroll = 0;
  MaxScore = 1;
  prunedHighlight = Scores{};
  kept = KeptView{};
}

bool Watchable(const Scores& record) {
  return TheGame().WatchRun != nullptr && ReplayKept(record.Timestamp);
}

namespace {

bool Matches(const Scores& record, int difficulty, int variantLevel, int variantFlags) {
  return record.Level == variantLevel && record.GameMode == difficulty &&
         record.GameFlags == variantFlags;
}

bool InTopTable(const Scores* record) {
  for (int slot = 1; slot <= kTopTableSize; ++slot) {
    if (TopTable[slot] == record) return true;
  }
  return false;
}

void BuildTopTable(const std::list<Scores>& list, int difficulty, int variantLevel,
                   int variantFlags) {
  TopTable.fill(nullptr);
  MaxScore = 0;
  for (const Scores& record : list) {
    if (!Matches(record, difficulty, variantLevel, variantFlags)) continue;
    if (record.Score > MaxScore) MaxScore = record.Score;
    // Below the last run with the same score, so equal scores stay newest first.
    int slot = 1;
    while (slot <= kTopTableSize && TopTable[slot] && TopTable[slot]->Score >= record.Score) ++slot;
    if (slot > kTopTableSize) continue;
    for (int below = kTopTableSize; below > slot; --below) TopTable[below] = TopTable[below - 1];
    TopTable[slot] = &record;
  }
  if (MaxScore == 0) MaxScore = 1;
}

// Height of a run's point above the bottom line, 0..150. A hand-edited file
// can hold any 64-bit score, so the product is taken in 128 bits; a negative
// score sits on the bottom line.
int GraphLift(int64_t score) {
  if (score <= 0) return 0;
  __extension__ typedef __int128 Wide;
  return static_cast<int>(static_cast<Wide>(score) * kGraphHeight / MaxScore);
}

std::string Padded(int64_t value, int digits) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// ---- Keeping ----

// The frame's input as the table reads it, taken once at the top of
// KeepScoreTable.
struct TableInput {
  int x = 0, y = 0;       // the pointer
  bool pressed = false;   // the left button held
  bool clicked = false;   // a left click polled for this frame that no reader has taken yet
  bool previous = false;  // Left held
  bool next = false;      // Right held
  bool watch = false;     // W held
};

TableInput ReadTableInput() {
  TableInput in;
  in.x = MouseX;
  in.y = MouseY;
  in.pressed = platform::MouseDown(platform::kMouseLeft);
  in.clicked = MouseHitLeft != 0;
  in.previous = platform::KeyDown(platform::kKeyLeft);
  in.next = platform::KeyDown(platform::kKeyRight);
  in.watch = platform::KeyDown(platform::KeyOfLetter('W'));
  return in;
}

// Whether the pointer lies strictly inside the rectangle, as MouseInRect.
bool Over(const TableInput& in, int x, int y, int w, int h) {
  return in.x > x && in.y > y && in.x < x + w && in.y < y + h;
}

// Text widths in the list's font, whatever font is selected: the keeping
// measures without leaving a font behind.
int LogTextWidth(const std::string& text) {
  platform::Font* const was = platform::GetFont();
  platform::SetFont(Fonts[kFontLog]);
  const int width = platform::TextWidth(text);
  platform::SetFont(was);
  return width;
}

std::string PaddedScore(int64_t score) {
  const std::string padded = "000000000000" + std::to_string(score);
  return padded.substr(padded.size() - 12);
}

constexpr const char* kWatchLabel = "Watch (W)";

// The details box's Watch button: its left edge, top and size.
struct ButtonRect {
  int left, top, w, h;
};
ButtonRect WatchButtonRect(int px, int pw) {
  const int listTop = Display.VirtualHeight - 589;
  const int right = px + pw + 1;
  const int left = right - LogTextWidth(kWatchLabel) - kMarkGap - 6;
  return {left, listTop - 26, right - left + 4, 24};
}

void KeepGraph(std::list<Scores>& list, const TablePlace& place, const TableInput& in) {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  const int top = vh - 10 - kGraphHeight;
  const int px = place.panelX, pw = place.panelWidth;

  Highlighted = nullptr;
  kept.points.clear();
  int k = 0;
  int x = vw - 24 + GraphScroll;
  for (auto it = list.begin(); it != list.end();) {
    const Scores& record = *it;
    if (!Matches(record, place.difficulty, place.variantLevel, place.variantFlags)) {
      ++it;
      continue;
    }
    ++k;
    if (k == Selection && !Highlighted) Highlighted = &record;
    const bool prune = k > kKeptRecent && !InTopTable(&record);

    if (x > px + 1) {
      if (Over(in, x - 9, top, 19, kGraphHeight)) {
        Highlighted = &record;
        if (in.pressed) Selection = k;
      }
      kept.points.push_back({x, GraphLift(record.Score), Highlighted == &record});
      x -= 18;
    }

    if (prune) {
      if (Highlighted == &record) {
        prunedHighlight = record;
        Highlighted = &prunedHighlight;
      }
      it = list.erase(it);
    } else {
      ++it;
    }
  }

  // Resting the pointer at either end of the graph scrolls it, a step a frame.
  if (Over(in, vw - pw - 32, top, 64, kGraphHeight) && GraphScroll < 1000) GraphScroll += 8;
  if (Over(in, vw - 32, top, 62, kGraphHeight) && GraphScroll > 0) GraphScroll -= 8;
}

// Returns the run whose watch mark took the frame's click, or null.
const Scores* KeepList(const TablePlace& place, TableInput& in) {
  const int px = place.panelX, pw = place.panelWidth;
  const int listTop = Display.VirtualHeight - 589;
  const Scores* asked = nullptr;
  for (int r = 1; r <= kTopTableSize; ++r) {
    ListRow& row = kept.rows[r];
    row = ListRow{};
    const Scores* record = TopTable[r];
    if (!record) continue;
    const int y = listTop + kListRow * (r - 1);
    if (r == Selection - kSelectRowBase && !Highlighted) Highlighted = record;
    if (Over(in, px + 9, y, pw, 18)) {
      Highlighted = record;
      if (in.pressed) Selection = kSelectRowBase + r;
    }
    if (Watchable(*record)) {
      row.marked = true;
      row.markX = px + pw + 1 - LogTextWidth(PaddedScore(record->Score)) - kMarkGap;
      row.markLit = Over(in, row.markX - 2, y, kMarkSize + 4, kListRow);
      if (row.markLit && in.clicked) {
        in.clicked = false;  // the click is the mark's
        asked = record;
      }
    }
    row.lit = Highlighted == record;
  }
  return asked;
}

// Returns the highlighted run when its Watch button took the frame's click, or null.
const Scores* KeepDetails(const TablePlace& place, TableInput& in) {
  kept.watchButton = Highlighted && Watchable(*Highlighted);
  kept.watchButtonLit = false;
  if (!kept.watchButton) return nullptr;
  const ButtonRect b = WatchButtonRect(place.panelX, place.panelWidth);
  kept.watchButtonLit = Over(in, b.left, b.top, b.w, b.h);
  if (!kept.watchButtonLit || !in.clicked) return nullptr;
  in.clicked = false;
  return Highlighted;
}

// ---- Drawing: reads the kept view, changes nothing ----

// The watch mark: a small "play" triangle pointing right, its top-left
// corner at (x, y), brighter under the pointer.
void DrawWatchMark(int x, int y, bool lit) {
  if (lit) {
    SetDrawColour(255, 255, 120, 1);
  } else {
    SetDrawColour(120, 220, 255, 0.9f);
  }
  const float width = kMarkSize * 2.0f / 3.0f;
  for (int row = 0; row < kMarkSize; ++row) {
    const float half = (kMarkSize - 1) / 2.0f;
    const float reach = width * (1.0f - (row > half ? row - half : half - row) / (half + 0.5f));
    platform::DrawRect(static_cast<float>(x), static_cast<float>(y + row), reach + 1, 1);
  }
}

void DrawGraph(int px, int pw) {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  const int bottom = vh - 10, top = vh - 10 - kGraphHeight;

  ResetDrawState();
  SetDrawColour(0, 0, 0, 0.6f);
  platform::DrawRect(static_cast<float>(px + 7), static_cast<float>(vh - 585),
                     static_cast<float>(pw + 2), 575);
  SetDrawColour(0, 0, 80, 1);
  platform::DrawLine(static_cast<float>(px + 7), static_cast<float>(top),
                     static_cast<float>(vw - 8), static_cast<float>(top));

  bool havePrevious = false;
  int previousX = 0, previousY = 0;
  for (const GraphPoint& point : kept.points) {
    const int x = point.x, v = point.lift;
    const int y = bottom - v;
    SetDrawColour(static_cast<float>(255 - v), 255, 80, 1);
    DrawCountedImage(Icons, x - 8, y - 8, 7, kMainSprites);
    SetDrawColour(255, static_cast<float>(80 + v), 80);
    if (havePrevious) {
      platform::DrawLine(static_cast<float>(x), static_cast<float>(y),
                         static_cast<float>(previousX), static_cast<float>(previousY));
    }
    SetDrawColour(0, 0, 0, 0.3f);
    platform::DrawLine(static_cast<float>(x - 9), static_cast<float>(top),
                       static_cast<float>(x - 9), static_cast<float>(vh - 11));
    havePrevious = true;
    previousX = x;
    previousY = y;
    if (point.lit) {
      SetDrawColour(255, 255, 255, 0.3f);
      platform::DrawRect(static_cast<float>(x - 9), static_cast<float>(top), 19, kGraphHeight);
    }
  }
}

void DrawList(int px, int pw) {
  const int listTop = Display.VirtualHeight - 589;
  platform::SetFont(Fonts[kFontLog]);
  for (int r = 1; r <= kTopTableSize; ++r) {
    const Scores* record = TopTable[r];
    if (!record) continue;
    const ListRow& row = kept.rows[r];
    const int y = listTop + kListRow * (r - 1);
    // Opaque: the graph's column lines leave alpha 0.3 behind them.
    SetDrawColour(255, 255, 255, 1);
    DrawTextAligned(px + 9, y, record->Name.substr(0, 24), kAlignLeft, kAlignTop);
    DrawTextAligned(px + pw + 1, y, PaddedScore(record->Score), kAlignRight, kAlignTop);
    if (row.marked) {
      DrawWatchMark(row.markX, y + (kListRow - kMarkSize) / 2, row.markLit);
      SetDrawColour(255, 255, 255, 1);
    }
    if (row.lit) {
      SetDrawColour(255, 255, 255, 0.3f);
      platform::DrawRect(static_cast<float>(px + 9), static_cast<float>(y), static_cast<float>(pw),
                         kListRow);
    }
  }
}

void DrawDetails(int px, int pw) {
  const Scores& record = *Highlighted;
  const int listTop = Display.VirtualHeight - 589;
  SetDrawColour(255, 255, 255, 0.6f);
  platform::DrawRect(static_cast<float>(px + 3), static_cast<float>(listTop - 140),
                     static_cast<float>(pw), 140);
  platform::SetFont(Fonts[kFontReadout]);
  SetDrawColour(80, 80, 0);
  // Whole when it fits the box, else cut with "..." before the box's edge.
  DrawTextAligned(px + 9, listTop - 136, FittedText(record.Name, pw - 12, KeepEnd::Start),
                  kAlignLeft, kAlignTop);
  SetDrawColour(0, 0, 80);
  DrawTextAligned(px + pw + 1, listTop - 115, std::to_string(record.Score), kAlignRight, kAlignTop);
  platform::SetFont(Fonts[kFontTable]);
  SetDrawColour(0, 80, 0);
  if (record.Best[30] == 1)
    DrawTextAligned(px + 9, listTop - 90, "Complete!", kAlignLeft, kAlignMiddle);
  SetDrawColour(0, 0, 0);
  platform::SetFont(Fonts[kFontLog]);
  const std::string when = DateText(record.Timestamp) + ", " + TimeText(record.Timestamp);
  DrawTextAligned(px + 9, listTop - 4, when, kAlignLeft, kAlignBottom);
  if (kept.watchButton) {
    // The Watch button, bottom right: the mark and its word.
    const ButtonRect b = WatchButtonRect(px, pw);
    const bool lit = kept.watchButtonLit;
    SetDrawColour(0, 0, 60, lit ? 0.35f : 0.15f);
    platform::DrawRect(static_cast<float>(b.left), static_cast<float>(b.top),
                       static_cast<float>(b.w), static_cast<float>(b.h));
    DrawWatchMark(b.left + 4, b.top + (24 - kMarkSize) / 2, lit);
    SetDrawColour(0, 0, 80);
    DrawTextAligned(px + pw + 1, listTop - 4, kWatchLabel, kAlignRight, kAlignBottom);
  }
  SetDrawScale(0.28f);
  SetDrawColour(255, 255, 255);
  for (int b = 1; b <= GameContext.BadgeCount; ++b) {
    if (HasBadge(record.Badges, b)) {
      DrawCountedImage(BadgeImages, px + 11 + 20 * (b - 1), listTop - 50, b - 1, kMainSprites);
    }
  }
  SetDrawScale(1);
}

}  // namespace

TableRequest KeepScoreTable(std::list<Scores>& list, const TablePlace& place, bool shown,
                            bool requestsFree, bool& keyLatch) {
  BuildTopTable(list, place.difficulty, place.variantLevel, place.variantFlags);
  kept.shown = shown;
  kept.px = place.panelX;
  kept.pw = place.panelWidth;
  if (!shown) return {};

  // The one look at the frame's pointer, clicks and keys.
  TableInput in = ReadTableInput();
  const bool hadClick = in.clicked;
  KeepGraph(list, place, in);
  const Scores* clicked = KeepList(place, in);
  if (const Scores* button = KeepDetails(place, in)) clicked = button;
  // A click the table took is not another reader's (the settings overlay's).
  if (hadClick && !in.clicked) MouseHitLeft = 0;

  TableRequest request;
  if (TheGame().WatchRun == nullptr) return request;
  if (!in.previous && !in.next && !in.watch) keyLatch = false;
  if (!requestsFree) return request;
  if (clicked) {
    request.watch = clicked;
  } else if (!keyLatch && (in.previous || in.next)) {
    keyLatch = true;
    request.step = in.previous ? -1 : 1;
    StepListSelection(request.step);
  } else if (!keyLatch && in.watch) {
    keyLatch = true;
    if (Highlighted && Watchable(*Highlighted)) request.watch = Highlighted;
  }
  // Selected as it is watched, so it is still selected afterwards.
  if (request.watch) {
    SelectRun(list, request.watch, place.difficulty, place.variantLevel, place.variantFlags);
  }
  return request;
}

void DrawScoreTable() {
  if (!kept.shown) return;
  DrawGraph(kept.px, kept.pw);
  DrawList(kept.px, kept.pw);
  if (Highlighted) DrawDetails(kept.px, kept.pw);
}

void SelectRun(const std::list<Scores>& list, const Scores* run, int difficulty, int variantLevel,
               int variantFlags) {
  for (int r = 1; r <= kTopTableSize; ++r) {
    if (TopTable[r] == run) {
      Selection = kSelectRowBase + r;
      return;
    }
  }
  int k = 0;
  for (const Scores& record : list) {
    if (!Matches(record, difficulty, variantLevel, variantFlags)) continue;
    ++k;
    if (&record == run) {
      Selection = k;
      return;
    }
  }
}

void StepListSelection(int step) {
  int rows = 0;
  while (rows < kTopTableSize && TopTable[rows + 1]) ++rows;
  if (rows == 0) return;
  const int row = Selection - kSelectRowBase;
  const int next = row >= 1 && row <= rows ? row + step : 1;
  Selection = kSelectRowBase + (next < 1 ? 1 : next > rows ? rows : next);
}

std::string TimeText(int64_t stamp) {
  return Padded(stamp / 3600 % 24, 2) + ":" + Padded(stamp / 60 % 60, 2) + ":" +
         Padded(stamp % 60, 2);
}

std::string DateText(int64_t stamp) {
  const int64_t days = stamp / 86400;
  const int64_t day = (days - 1) % 31 + 1;
  const int64_t months = (days - day) / 31;
  const int64_t month = (months - 1) % 12 + 1;
  const int64_t year = (months - month) / 12;
  return Padded(day, 2) + "-" + Padded(month, 2) + "-" + Padded(year, 4);
}

bool HasBadge(int32_t badges, int b) {
  if (b < 1 || b > 32) return false;
  return (static_cast<uint32_t>(badges) >> (b - 1) & 1u) != 0;
}

}  // namespace crownlift
