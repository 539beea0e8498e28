// score_table.h - the score table in the front end's right-hand panel.
//
// For the difficulty and variant currently chosen it shows a top-25 list by
// score, a history graph of every matching run (newest on the right), and a
// details box for the run under the pointer or last clicked. Each frame the
// front end first keeps the table (KeepScoreTable: the frame's keys, pointer
// and clicks move the highlight, the selection and the graph's scroll, ask
// for a replay, and prune old runs from the list) and then, while the table
// is shown, draws it as kept (DrawScoreTable, which changes nothing).
//
// Depends on: the score records (scores/scores.h), the draw helpers
// (engine/draw.h), the pointer and its clicks sampled by BeginFrame
// (engine/frame_end.h), the fonts, icons and badges (engine/common_assets.h).
#pragma once

#include <array>    // Required for: TopTable
#include <cstdint>  // Required for: 64-bit stamps and scores
#include <list>     // Required for: the score list
#include <string>   // Required for: date and time texts

#include "scores/scores.h"

namespace crownlift {

inline constexpr int kTopTableSize = 25;  // slots 1..25; slot 1 the highest score
inline constexpr int kKeptRecent = 50;    // matching runs that pruning never touches

// The top 25 of the last keeping call, slot 0 unused; null slots are empty.
// Rebuilt on every call; valid until the list next changes.
extern std::array<const Scores*, kTopTableSize + 1> TopTable;
// The record whose details the last keeping call chose to show, or null.
extern const Scores* Highlighted;
// The last clicked entry: k for the k-th matching run of the graph, 1000 + r
// for row r of the list, 0 for none. A position, not a record.
extern int Selection;
// Horizontal scroll of the graph in pixels, 0..1000 in steps of 8.
extern int GraphScroll;
// The largest matching score of the last call, at least 1: the graph's scale.
extern int64_t MaxScore;

// Every value above back to its start: no table, nothing selected or scrolled.
void ResetScoreTable();

// Where the table stands and which runs it lists.
struct TablePlace {
  int panelX = 0, panelWidth = 0;  // the panel's left edge and width
  int difficulty = 0, variantLevel = 0, variantFlags = 0;
};

// What keeping the table asks of the front end this frame.
struct TableRequest {
  // The run whose replay was asked for (its row's watch mark or the details
  // box's Watch button clicked, or W on the highlighted run), selected as it
  // is asked for; null for none. Runs with a replay (replays.h) carry the
  // mark only when the game keeps replays.
  const Scores* watch = nullptr;
  int step = 0;  // -1 or +1: Left or Right moved the selection one row
};

// Keeps the table for this frame. Builds the top 25 of list for the place's
// difficulty and variant; when shown, also reads the frame's input (the
// pointer, the left button and its click, Left, Right and W) once: the
// pointer highlights a run and a press selects it, resting at either end of
// the graph scrolls it, a click on a watch mark or the Watch button asks for
// that run's replay (and is taken from the frame), Left and Right step the
// selection through the list and W asks for the highlighted run's replay;
// and removes from list the matching runs older than the 50 newest that are
// not in the top 25. The keys and the requests act only when the game keeps
// replays; requestsFree false (the settings overlay is over the table) drops
// the requests. keyLatch is the caller's: the keys act once, then wait
// until all three are let go.
TableRequest KeepScoreTable(std::list<Scores>& list, const TablePlace& place, bool shown,
                            bool requestsFree, bool& keyLatch);

// Draws the table as the last KeepScoreTable call kept it, inside its
// panel; nothing when that call kept it hidden. Reads the kept state and
// changes none of it, so drawing twice draws the same twice. The list must
// not have changed since that call.
void DrawScoreTable();

// Whether the Hiscore tab offers to watch record's replay.
bool Watchable(const Scores& record);
// Selects run as a click would: its row of the top 25, else its place in the
// graph (the k-th matching run); nothing when it matches neither.
void SelectRun(const std::list<Scores>& list, const Scores* run, int difficulty, int variantLevel,
               int variantFlags);
// Moves the selection by step rows of the top 25 (negative: up), from the
// selected row, or onto the first row when no row is selected.
void StepListSelection(int step);

// The calendar date and the time of day a Timestamp was made from:
// "31-12-2010" and "23:59:07".
std::string DateText(int64_t stamp);
std::string TimeText(int64_t stamp);

// Whether badge b (1-based) is set in the bits, that is bit b - 1.
bool HasBadge(int32_t badges, int b);

}  // namespace crownlift
