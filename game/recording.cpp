// recording.cpp - a game's recording to and from its file's bytes, and the
// game state's hash.
#include "game/recording.h"

#include <cstdint>  // Required for: INT32_MIN, INT32_MAX
#include <cstring>  // Required for: std::memcpy (a float's bits)
#include <utility>  // Required for: std::move

namespace crownlift {
namespace {

constexpr char kMagic[] = "CLRP";
constexpr size_t kMagicLength = 4;
constexpr uint32_t kFnvStart = 2166136261u, kFnvPrime = 16777619u;

uint32_t Fnv(uint32_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
  return hash;
}

class Writer {
 public:
  void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Fixed(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Varint(uint64_t value) {
    while (value >= 0x80) {
      Byte(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    Byte(static_cast<uint8_t>(value));
  }
  void Signed(int64_t value) {
    Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads what Writer wrote; any read past the end marks the whole read failed.
class Reader {
 public:
  Reader(const std::string& bytes, size_t end) : bytes_(bytes), end_(end) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == end_; }
  uint8_t Byte() {
    if (at_ >= end_) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint64_t Fixed(int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
  }
  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      value |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return value;
    }
    ok_ = false;  // longer than any 64-bit value
    return 0;
  }
  int64_t Signed() {
    const uint64_t raw = Varint();
    return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
  }
  // A count of items each at least one byte long: never more than are left.
  size_t Count() {
    const uint64_t n = Varint();
    if (n > end_ - at_) ok_ = false;
    return ok_ ? static_cast<size_t>(n) : 0;
  }
  int32_t Int32() {
    const int64_t value = Signed();
    if (value < INT32_MIN || value > INT32_MAX) ok_ = false;
    return static_cast<int32_t>(value);
  }

 private:
  const std::string& bytes_;
  size_t end_;
  size_t at_ = 0;
  bool ok_ = true;
};

template <typename T>
uint32_t HashValue(uint32_t hash, T value) {
  return Fnv(hash, &value, sizeof value);
}

uint32_t HashFloat(uint32_t hash, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return HashValue(hash, bits);
}

}  // namespace

std::string EncodeRecording(const Recording& r) {
  Writer w;
  for (size_t i = 0; i < kMagicLength; ++i) w.Byte(static_cast<uint8_t>(kMagic[i]));
  w.Byte(kRecordingFormat);
  w.Fixed(static_cast<uint64_t>(r.logicVersion), 2);
  for (int64_t value : {int64_t(r.week), int64_t(r.difficulty), int64_t(r.variantFlags),
                        int64_t(r.variantLevel), int64_t(r.slowSystem), int64_t(r.logicalWidth),
                        int64_t(r.logicalHeight), r.stamp, int64_t(r.endCode), r.finalScore,
                        int64_t(r.finalLevel), int64_t(r.finalLives), int64_t(r.controls.size())}) {
    w.Signed(value);
  }
  w.Varint(r.randomNotes.size());
  for (const RandomNote& note : r.randomNotes) {
    w.Varint(static_cast<uint64_t>(note.frame));
    w.Varint(note.state);
  }
  std::vector<uint64_t> runs;
  for (size_t i = 0; i < r.controls.size();) {
    size_t length = 1;
    while (i + length < r.controls.size() && r.controls[i + length] == r.controls[i]) ++length;
    runs.push_back((static_cast<uint64_t>(length) << 4) | (r.controls[i] & 0x0F));
    i += length;
  }
  w.Varint(runs.size());
  for (uint64_t run : runs) w.Varint(run);
  w.Varint(r.hashes.size());
  for (uint32_t hash : r.hashes) w.Fixed(hash, 4);
  const std::string& body = w.Bytes();
  w.Fixed(Fnv(kFnvStart, body.data(), body.size()), 4);
  return w.Bytes();
}

RecordingRead DecodeRecording(const std::string& bytes, Recording& out) {
  if (bytes.size() < kMagicLength || bytes.compare(0, kMagicLength, kMagic) != 0) {
    return RecordingRead::kNotARecording;
  }
  if (bytes.size() < kMagicLength + 1 + 4) return RecordingRead::kDamaged;
  if (static_cast<uint8_t>(bytes[kMagicLength]) > kRecordingFormat) {
    return RecordingRead::kNewerFormat;
  }
  const size_t bodyEnd = bytes.size() - 4;
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i)
    stored |= uint32_t(static_cast<uint8_t>(bytes[bodyEnd + i])) << (8 * i);
  if (stored != Fnv(kFnvStart, bytes.data(), bodyEnd)) return RecordingRead::kDamaged;

  Reader in(bytes, bodyEnd);
  for (size_t i = 0; i < kMagicLength + 1; ++i) in.Byte();
  Recording r;
  r.logicVersion = static_cast<int32_t>(in.Fixed(2));
  r.week = in.Int32();
  r.difficulty = in.Int32();
  r.variantFlags = in.Int32();
  r.variantLevel = in.Int32();
  r.slowSystem = in.Int32();
  r.logicalWidth = in.Int32();
  r.logicalHeight = in.Int32();
  r.stamp = in.Signed();
  r.endCode = in.Int32();
  r.finalScore = in.Signed();
  r.finalLevel = in.Int32();
  r.finalLives = in.Int32();
  const int64_t frames = in.Signed();
  // Frames come in runs of at least one a byte; anything more is not ours.
  if (frames < 0 || frames > int64_t(1) << 32) return RecordingRead::kDamaged;
  const size_t notes = in.Count();
  for (size_t i = 0; i < notes && in.Ok(); ++i) {
    RandomNote note;
    const uint64_t frame = in.Varint();
    note.state = in.Varint();
    if (frame > static_cast<uint64_t>(frames)) return RecordingRead::kDamaged;
    note.frame = static_cast<int32_t>(frame);
    r.randomNotes.push_back(note);
  }
  const size_t runs = in.Count();
  for (size_t i = 0; i < runs && in.Ok(); ++i) {
    const uint64_t run = in.Varint();
    const uint64_t length = run >> 4;
    if (length == 0 || length > static_cast<uint64_t>(frames) - r.controls.size()) {
      return RecordingRead::kDamaged;
    }
    r.controls.insert(r.controls.end(), static_cast<size_t>(length),
                      static_cast<uint8_t>(run & 0x0F));
  }
  const size_t hashes = in.Count();
  for (size_t i = 0; i < hashes && in.Ok(); ++i) {
    r.hashes.push_back(static_cast<uint32_t>(in.Fixed(4)));
  }
  if (!in.Ok() || !in.AtEnd() || r.controls.size() != static_cast<size_t>(frames) ||
      r.hashes.size() != r.controls.size() / kHashEveryFrames) {
    return RecordingRead::kDamaged;
  }
  out = std::move(r);
  return out.logicVersion == kGameLogicVersion ? RecordingRead::kRead : RecordingRead::kOtherLogic;
}

uint32_t GameStateHash(const Flight& f) {
  uint32_t h = kFnvStart;
  for (int value : {f.LevelNumber, f.Lives, f.GameScore, f.LevelBonus, f.CrashTimer, f.CrashCause,
                    f.StartHold, f.PoleTop}) {
    h = HashValue(h, static_cast<int32_t>(value));
  }
  for (float value : {f.CraftX, f.CraftY, f.CraftVX, f.CraftVY}) h = HashFloat(h, value);
  for (int k = 1; k <= 2; ++k) {
    h = HashValue(h, static_cast<int32_t>(f.RoyalState[k]));
    h = HashValue(h, static_cast<int32_t>(f.RoyalPole[k]));
    h = HashFloat(h, f.RoyalX[k]);
    h = HashFloat(h, f.RoyalY[k]);
  }
  for (const ar& a : f.StarField) {
    h = HashFloat(h, a.x);
    h = HashFloat(h, a.y);
    h = HashValue(h, static_cast<int32_t>(a.big));
  }
  return HashValue(h, f.Random.State());
}

}  // namespace crownlift
