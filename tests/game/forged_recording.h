// forged_recording.h - recordings written byte by byte, with a right
// checksum, holding whatever a hostile or broken writer could put in them:
// header values past any int32, counts that promise more than the file holds.
// The game's own encoder cannot write these; the decoder must refuse them.
#pragma once

#include <array>    // Required for: the header's fields
#include <cstdint>  // Required for: the fields' widths
#include <string>   // Required for: the file's bytes

#include "game/play.h"       // Required for: kGameOver
#include "game/recording.h"  // Required for: kRecordingFormat, kGameLogicVersion

namespace game_testing {

// The header's varints in the file's order (recording.h).
enum ForgedField {
  kWeek,
  kDifficulty,
  kVariantFlags,
  kVariantLevel,
  kSlowSystem,
  kLogicalWidth,
  kLogicalHeight,
  kStamp,
  kEndCode,
  kFinalScore,
  kFinalLevel,
  kFinalLives,
  kFrames,
  kFieldCount
};

inline std::string Varint(uint64_t value) {
  std::string out;
  while (value >= 0x80) {
    out += static_cast<char>(value | 0x80);
    value >>= 7;
  }
  return out + static_cast<char>(value);
}

inline std::string Zigzag(int64_t value) {
  return Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
}

inline std::string U32(uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
  return out;
}

struct ForgedRecording {
  int format = crownlift::kRecordingFormat;
  int logicVersion = crownlift::kGameLogicVersion;
  // A quit run of 120 frames on Medium, on the 1280 x 960 field.
  std::array<int64_t, kFieldCount> header = {
      270, 1, 0, 0, 0, 1280, 960, 1000, crownlift::kGameOver, 0, 0, 0, 120};
  // Everything after the header: by default no notes, one run of 120
  // frames of Up, two hashes and (format 2) the final hash.
  std::string body = Varint(0) + Varint(1) + Varint(120u << 4 | crownlift::kControlUp) + Varint(2) +
                     U32(1) + U32(2) + U32(3);

  // The file, its checksum right.
  std::string Bytes() const {
    std::string out = "CLRP";
    out += static_cast<char>(format);
    out += static_cast<char>(logicVersion & 0xFF);
    out += static_cast<char>((logicVersion >> 8) & 0xFF);
    for (int64_t value : header) out += Zigzag(value);
    out += body;
    uint32_t hash = 2166136261u;
    for (char c : out) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return out + U32(hash);
  }
};

}  // namespace game_testing
