// recording.h - a game as its input: the controls of every frame of flight,
// the values that decide the game, and a hash of the game's state every 60
// frames of flight, so that a replay is checked as it plays.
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
//   u32 checksum           FNV-1a of every byte before it
#pragma once

#include <cstdint>  // Required for: fixed-width fields
#include <string>   // Required for: the file's bytes
#include <vector>   // Required for: frames, notes and hashes

#include "game/flight.h"  // Required for: Flight, the controls' bits

namespace crownlift {

inline constexpr int kRecordingFormat = 1;
// The version of the game's rules: change it whenever the physics, the level
// layout or anything else a frame of play does changes, so that a replay of
// an older game says so instead of going astray.
inline constexpr int kGameLogicVersion = 1;
inline constexpr int kHashEveryFrames = 60;

struct RandomNote {
  int32_t frame = 0;   // before this frame of flight (0-based)...
  uint64_t state = 0;  // ...the generator stood here
};

struct Recording {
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
};

enum class RecordingRead {
  kRead,
  kNotARecording,  // no magic word
  kNewerFormat,    // a file format this program does not know
  kOtherLogic,     // read, but recorded by another version of the game's rules
  kDamaged,        // cut short, or a byte changed
};

std::string EncodeRecording(const Recording& recording);
// kOtherLogic still fills out: the caller decides what to make of it.
RecordingRead DecodeRecording(const std::string& bytes, Recording& out);

// A hash of everything a frame of play moves: the craft, the royals, the
// drifting objects, the level, score, lives, bonus and the generator.
uint32_t GameStateHash(const Flight& flight);

}  // namespace crownlift
