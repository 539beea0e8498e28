// recording.h - a game as its input: the controls of every frame of flight,
// the values that decide the game, and a hash of the game's state every 60
// frames of flight and after the last, so that a replay is checked as it
// plays.
//
// The game is a function of these alone: a level is laid out from its number
// (level.h), the craft moves by the controls (flight.h), and the drifting
// hazards turn by the seeded generator. Whatever else moves that generator
// between two frames of flight (the pause menu re-seeds it from the clock)
// is noted as the generator's state before the frame that first sees it.
//
// File layout, little-endian; "varint" is 7 bits a byte, low first, and a
// signed value is zigzag-coded first:
//   "CLRP"                 magic
//   u8  format version     kRecordingFormat
//   u16 logic version      kGameLogicVersion: the game's rules the run was played by
//   varints                week, difficulty, variant flags, variant level,
//                          slow system, logical width, logical height, the
//                          run's time stamp (signed), end code, final score
//                          (signed), final level, final spare lives, frames
//   varint n, n x (varint frame, varint state)   the generator's noted states
//   varint n, n x varint (run length << 4 | controls)   the controls, run-length coded
//   varint n, n x u32                            the state hashes
//   u32 final hash         the state after the last frame (format 2 on)
//   u32 checksum           FNV-1a of every byte before it
//
// A recording may come from anywhere (another player's run, a damaged disk),
// so reading one trusts nothing in it: the checksum is checked before
// anything else is read, every header field must lie in its range, and every
// count must fit both the bytes left to hold it and the frames it covers
// (the frames one state hash per 60, at most kMaxRecordedFrames) before
// anything is allocated. What a recording needs in memory is so bounded by
// its size, and a file that breaks a rule is refused with the rule named.
#pragma once

#include <cstdint>  // Required for: fixed-width fields
#include <string>   // Required for: the file's bytes
#include <vector>   // Required for: frames, notes and hashes

#include "game/flight.h"  // Required for: Flight, the controls' bits

namespace crownlift {

// 1: the first; 2: adds the final state's hash.
inline constexpr int kRecordingFormat = 2;
// The version of the game's rules: change it whenever the physics, the level
// layout or anything else a frame of play does changes, so that a replay of
// an older game says so instead of going astray.
inline constexpr int kGameLogicVersion = 1;
inline constexpr int kHashEveryFrames = 60;
// Six hours of flight: the longest run a recording holds. A game that flies
// on past it ends there, as quit.
inline constexpr int kMaxRecordedFrames = 6 * 60 * 60 * 60;

struct RandomNote {
  int32_t frame = 0;   // before this frame of flight (0-based)...
  uint64_t state = 0;  // ...the generator stood here
};

struct Recording {
  int32_t format = kRecordingFormat;  // the file's layout, as read (written the same)
  int32_t logicVersion = kGameLogicVersion;
  int32_t week = 0;
  int32_t difficulty = 0;
  int32_t variantFlags = 0;
  int32_t variantLevel = 0;
  int32_t slowSystem = 0;
  int32_t logicalWidth = 0;
  int32_t logicalHeight = 0;
  int64_t stamp = 0;  // the run's record's time stamp, once recorded
  int32_t endCode = 0;
  int64_t finalScore = 0;
  int32_t finalLevel = 0;
  int32_t finalLives = 0;
  std::vector<uint8_t> controls;  // one per frame of flight
  std::vector<RandomNote> randomNotes;
  std::vector<uint32_t> hashes;  // after frames 60, 120, ...
  uint32_t finalHash = 0;        // after the last frame (format 2 on)
};

enum class RecordingRead {
  kRead,
  kNotARecording,  // no magic word
  kNewerFormat,    // a file format this program does not know
  kOtherLogic,     // read, but recorded by another version of the game's rules
  kDamaged,        // cut short, a byte changed, or a value out of its range
};

// Writes the layout of recording.format (1 or 2).
std::string EncodeRecording(const Recording& recording);
// kOtherLogic still fills out: the caller decides what to make of it. Any
// other answer leaves out as it was and, with why, says what was wrong in
// words a player or a log can be shown ("damaged: difficulty out of range").
RecordingRead DecodeRecording(const std::string& bytes, Recording& out, std::string* why = nullptr);

// A hash of everything a frame of play moves: the craft, the royals, the
// drifting objects, the level, score, lives, bonus and the generator.
uint32_t GameStateHash(const Flight& flight);

}  // namespace crownlift
