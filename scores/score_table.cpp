// score_table.cpp - the top-25 list, the history graph and the details box.
#include "scores/score_table.h"

#include "engine/draw.h"       // Required for: draw-state helpers, counted draws
#include "engine/frame_end.h"  // Required for: the pointer (MouseX, MouseY) and its clicks
#include "platform/platform.h"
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
const Scores* WatchClicked = nullptr;

namespace {

constexpr int kGraphHeight = 150;
constexpr int kListRow = 17;
constexpr int kSelectRowBase = 1000;

constexpr int kMarkSize = 9;  // the watch mark's height; its width is 2/3 of it
constexpr int kMarkGap = 12;  // from the mark's left edge to the score digits

// A highlighted run that pruning removed in the same call: its details are
// still shown this frame, from this copy.
Scores prunedHighlight;
}  // namespace

void ResetScoreTable() {
  TopTable.fill(nullptr);
  Highlighted = nullptr;
  Selection = 0;
  GraphScroll = 0;
  MaxScore = 1;
  WatchClicked = nullptr;
  prunedHighlight = Scores{};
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

std::string Padded(int64_t value, int digits) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

void DrawGraph(std::list<Scores>& list, int px, int pw, int difficulty, int variantLevel,
               int variantFlags) {
  const int vw = Display.VirtualWidth, vh = Display.VirtualHeight;
  const int bottom = vh - 10, top = vh - 10 - kGraphHeight;

  ResetDrawState();
  SetDrawColour(0, 0, 0, 0.6f);
  platform::DrawRect(static_cast<float>(px + 7), static_cast<float>(vh - 585),
                     static_cast<float>(pw + 2), 575);
  SetDrawColour(0, 0, 80, 1);
  platform::DrawLine(static_cast<float>(px + 7), static_cast<float>(top),
                     static_cast<float>(vw - 8), static_cast<float>(top));

  Highlighted = nullptr;
  bool havePrevious = false;
  int previousX = 0, previousY = 0;
  int k = 0;
  int x = vw - 24 + GraphScroll;
  for (auto it = list.begin(); it != list.end();) {
    const Scores& record = *it;
    if (!Matches(record, difficulty, variantLevel, variantFlags)) {
      ++it;
      continue;
    }
    ++k;
    if (k == Selection && !Highlighted) Highlighted = &record;
    const bool prune = k > kKeptRecent && !InTopTable(&record);

    if (x > px + 1) {
      const int v = GraphLift(record.Score);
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
      if (MouseInRect(x - 9, top, 19, kGraphHeight)) {
        Highlighted = &record;
        if (platform::MouseDown(platform::kMouseLeft)) Selection = k;
      }
      if (Highlighted == &record) {
        SetDrawColour(255, 255, 255, 0.3f);
        platform::DrawRect(static_cast<float>(x - 9), static_cast<float>(top), 19, kGraphHeight);
      }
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
  if (MouseInRect(vw - pw - 32, top, 64, kGraphHeight) && GraphScroll < 1000) GraphScroll += 8;
  if (MouseInRect(vw - 32, top, 62, kGraphHeight) && GraphScroll > 0) GraphScroll -= 8;
}

void DrawList(int px, int pw) {
  const int listTop = Display.VirtualHeight - 589;
  platform::SetFont(Fonts[kFontLog]);
  for (int r = 1; r <= kTopTableSize; ++r) {
    const Scores* record = TopTable[r];
    if (!record) continue;
    const int y = listTop + kListRow * (r - 1);
    if (r == Selection - kSelectRowBase && !Highlighted) Highlighted = record;
    // Opaque: the graph's column lines leave alpha 0.3 behind them.
    SetDrawColour(255, 255, 255, 1);
    if (MouseInRect(px + 9, y, pw, 18)) {
      Highlighted = record;
      if (platform::MouseDown(platform::kMouseLeft)) Selection = kSelectRowBase + r;
    }
    DrawTextAligned(px + 9, y, record->Name.substr(0, 24), kAlignLeft, kAlignTop);
    const std::string padded = "000000000000" + std::to_string(record->Score);
    const std::string score = padded.substr(padded.size() - 12);
    DrawTextAligned(px + pw + 1, y, score, kAlignRight, kAlignTop);
    if (Watchable(*record)) {
      const int markX = px + pw + 1 - platform::TextWidth(score) - kMarkGap;
      const bool over = MouseInRect(markX - 2, y, kMarkSize + 4, kListRow);
      DrawWatchMark(markX, y + (kListRow - kMarkSize) / 2, over);
      if (over && MouseHitLeft != 0) {
        MouseHitLeft = 0;  // the click is the mark's
        WatchClicked = record;
      }
      SetDrawColour(255, 255, 255, 1);
    }
    if (Highlighted == record) {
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
  if (Watchable(record)) {
    // The Watch button, bottom right: the mark and its word.
    const std::string label = "Watch (W)";
    const int right = px + pw + 1, labelWidth = platform::TextWidth(label);
    const int left = right - labelWidth - kMarkGap - 6, top = listTop - 26;
    const bool over = MouseInRect(left, top, right - left + 4, 24);
    SetDrawColour(0, 0, 60, over ? 0.35f : 0.15f);
    platform::DrawRect(static_cast<float>(left), static_cast<float>(top),
                       static_cast<float>(right - left + 4), 24);
    DrawWatchMark(left + 4, top + (24 - kMarkSize) / 2, over);
    SetDrawColour(0, 0, 80);
    DrawTextAligned(right, listTop - 4, label, kAlignRight, kAlignBottom);
    if (over && MouseHitLeft != 0) {
      MouseHitLeft = 0;
      WatchClicked = &record;
    }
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

void DrawScoreTable(std::list<Scores>& list, int panelX, int panelWidth, int difficulty,
                    int variantLevel, int variantFlags, bool draw) {
  BuildTopTable(list, difficulty, variantLevel, variantFlags);
  WatchClicked = nullptr;
  if (!draw) return;
  DrawGraph(list, panelX, panelWidth, difficulty, variantLevel, variantFlags);
  DrawList(panelX, panelWidth);
  if (Highlighted) DrawDetails(panelX, panelWidth);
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
