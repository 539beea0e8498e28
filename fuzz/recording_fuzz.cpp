// recording_fuzz.cpp - a run's recording (.clrp) as any bytes.
//
// Random bytes almost never carry a right checksum, so the field and count
// checks behind it would go untested. Each input is therefore decoded twice:
// as it is, and with its last four bytes replaced by the checksum of the
// rest. Whatever is read must hold what the decoder promises: memory bounded
// by the file's size (the controls one per frame, at most 15 frames a byte
// plus the 59 after the last hash), every value in its range, and a
// recording that encodes and reads back the same.
#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: the file's bytes

#include "game/recording.h"  // Required for: DecodeRecording, EncodeRecording

namespace {

uint32_t Fnv(const std::string& bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 16777619u;
  return hash;
}

void Check(const std::string& bytes) {
  using namespace crownlift;
  Recording r;
  std::string why;
  const RecordingRead read = DecodeRecording(bytes, r, &why);
  if (read != RecordingRead::kRead && read != RecordingRead::kOtherLogic) {
    if (why.empty()) __builtin_trap();  // every refusal says why
    return;
  }
  if (r.controls.size() > 15 * bytes.size() + kHashEveryFrames - 1) __builtin_trap();
  if (r.controls.size() > static_cast<size_t>(kMaxRecordedFrames)) __builtin_trap();
  if (r.randomNotes.size() > bytes.size()) __builtin_trap();
  if (r.hashes.size() != r.controls.size() / kHashEveryFrames) __builtin_trap();
  if (r.difficulty < 0 || r.difficulty > 2 || r.finalLives < 0 || r.finalScore < 0) {
    __builtin_trap();
  }
  for (uint8_t control : r.controls) {
    if (control > 0x0F) __builtin_trap();
  }
  Recording again;
  if (DecodeRecording(EncodeRecording(r), again) != read) __builtin_trap();
  if (again.controls != r.controls || again.hashes != r.hashes || again.finalHash != r.finalHash ||
      again.stamp != r.stamp || again.finalScore != r.finalScore || again.format != r.format) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (bytes.size() >= 4) {
    const uint32_t sum = Fnv(bytes, bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(sum >> (8 * i));
    Check(bytes);
  }
  return 0;
}
