// recording.cpp - a game's recording to and from its file's bytes, and the
// game state's hash.
#include "game/recording.h"

#include <cstdint>  // Required for: INT32_MAX
#include <cstring>  // Required for: std::memcpy (a float's bits)
#include <utility>  // Required for: std::move

#include "game/play.h"  // Required for: the end codes a game is recorded with
#include "game/step.h"  // Required for: kStartLives

namespace crownlift {
namespace {

constexpr char kMagic[] = "CLRP";
constexpr size_t kMagicLength = 4;
constexpr uint32_t kFnvStart = 2166136261u, kFnvPrime = 16777619u;
// The play fields a display can have (1280 x 960, 1440 x 900, 1600 x 900)
// with room on every side.
constexpr int kMinFieldWidth = 640, kMaxFieldWidth = 3840;
constexpr int kMinFieldHeight = 480, kMaxFieldHeight = 2160;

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

// Reads what Writer wrote. The first thing found wrong (a read past the end,
// a value out of range) fails the whole read and is kept as its reason.
class Reader {
 public:
  Reader(const std::string& bytes, size_t at, size_t end) : bytes_(bytes), end_(end), at_(at) {}
  bool Ok() const { return reason_ == nullptr; }
  const char* Reason() const { return reason_; }
  void Fail(const char* reason) {
    if (!reason_) reason_ = reason;
  }
  size_t Left() const { return end_ - at_; }
  uint8_t Byte() {
    if (at_ >= end_) {
      Fail("cut short");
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
    Fail("a number longer than 64 bits");
    return 0;
  }
  int64_t Signed() {
    const uint64_t raw = Varint();
    return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
  }
  // A signed value that must lie in [low, high]; reason names it when not.
  int64_t Ranged(int64_t low, int64_t high, const char* reason) {
    const int64_t value = Signed();
    if (Ok() && (value < low || value > high)) Fail(reason);
    return Ok() ? value : 0;
  }
  // A count of items, each at least itemBytes long and at most most of them:
  // never more than the bytes left can hold.
  size_t Count(uint64_t most, size_t itemBytes, const char* reason) {
    const uint64_t n = Varint();
    if (Ok() && (n > most || n > Left() / itemBytes)) Fail(reason);
    return Ok() ? static_cast<size_t>(n) : 0;
  }

 private:
  const std::string& bytes_;
  size_t end_;
  size_t at_;
  const char* reason_ = nullptr;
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
  w.Byte(static_cast<uint8_t>(r.format));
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
  if (r.format >= 2) w.Fixed(r.finalHash, 4);
  const std::string& body = w.Bytes();
  w.Fixed(Fnv(kFnvStart, body.data(), body.size()), 4);
  return w.Bytes();
}

RecordingRead DecodeRecording(const std::string& bytes, Recording& out, std::string* why) {
  const auto refuse = [why](RecordingRead read, const std::string& reason) {
    if (why) *why = reason;
    return read;
  };
  if (bytes.size() < kMagicLength || bytes.compare(0, kMagicLength, kMagic) != 0) {
    return refuse(RecordingRead::kNotARecording, "not a recording");
  }
  // The magic word, the format, the logic version and the checksum at least.
  if (bytes.size() < kMagicLength + 1 + 2 + 4)
    return refuse(RecordingRead::kDamaged, "damaged: cut short");
  // The checksum first: a changed byte anywhere, the format's included, is damage.
  const size_t bodyEnd = bytes.size() - 4;
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i)
    stored |= uint32_t(static_cast<uint8_t>(bytes[bodyEnd + i])) << (8 * i);
  if (stored != Fnv(kFnvStart, bytes.data(), bodyEnd)) {
    return refuse(RecordingRead::kDamaged, "damaged: the checksum does not match");
  }
  const int format = static_cast<uint8_t>(bytes[kMagicLength]);
  if (format == 0) return refuse(RecordingRead::kDamaged, "damaged: format 0");
  if (format > kRecordingFormat) {
    return refuse(RecordingRead::kNewerFormat, "saved by a newer version of the game");
  }

  Reader in(bytes, kMagicLength + 1, bodyEnd);
  Recording r;
  r.format = format;
  r.logicVersion = static_cast<int32_t>(in.Fixed(2));
  // Each header field in its range: what this game can have written.
  const auto field = [&in](int64_t low, int64_t high, const char* reason) {
    return static_cast<int32_t>(in.Ranged(low, high, reason));
  };
  r.week = field(1, 9999, "week out of range");
  r.difficulty = field(0, 2, "difficulty out of range");
  r.variantFlags = field(0, 0, "variant flags out of range");
  r.variantLevel = field(0, 0, "variant level out of range");
  r.slowSystem = field(0, 1, "slow-system setting out of range");
  r.logicalWidth = field(kMinFieldWidth, kMaxFieldWidth, "logical width out of range");
  r.logicalHeight = field(kMinFieldHeight, kMaxFieldHeight, "logical height out of range");
  r.stamp = in.Signed();
  r.endCode = field(kGameOver, kQuit, "end code out of range");
  if (in.Ok() && r.endCode != kGameOver && r.endCode != kQuit) in.Fail("end code out of range");
  r.finalScore = in.Ranged(0, INT32_MAX, "final score out of range");
  // A level takes at least a frame of flight.
  r.finalLevel = field(0, kMaxRecordedFrames, "final level out of range");
  r.finalLives = field(0, kStartLives, "final lives out of range");
  const int32_t frames = field(0, kMaxRecordedFrames, "frames out of range");
  // One state hash for every 60 frames, four bytes each (and the final
  // one): frames the rest of the file has no hashes for are not there.
  const size_t hashBytes = static_cast<size_t>(frames / kHashEveryFrames) * 4;
  if (in.Ok() && hashBytes + (format >= 2 ? 4 : 0) > in.Left()) {
    in.Fail("more frames than the file has hashes for");
  }

  const size_t notes = in.Count(static_cast<uint64_t>(frames) + 1, 2, "too many generator notes");
  r.randomNotes.reserve(notes);
  for (size_t i = 0; i < notes && in.Ok(); ++i) {
    RandomNote note;
    const uint64_t frame = in.Varint();
    note.state = in.Varint();
    if (frame > static_cast<uint64_t>(frames)) in.Fail("a generator note past the last frame");
    note.frame = static_cast<int32_t>(frame);
    if (!r.randomNotes.empty() && note.frame < r.randomNotes.back().frame) {
      in.Fail("generator notes out of order");
    }
    r.randomNotes.push_back(note);
  }
  // Each run holds at least one frame.
  const size_t runs = in.Count(static_cast<uint64_t>(frames), 1, "more control runs than frames");
  if (in.Ok()) r.controls.reserve(static_cast<size_t>(frames));
  for (size_t i = 0; i < runs && in.Ok(); ++i) {
    const uint64_t run = in.Varint();
    const uint64_t length = run >> 4;
    if (length == 0 || length > static_cast<uint64_t>(frames) - r.controls.size()) {
      in.Fail("a run of controls longer than the frames");
      break;
    }
    r.controls.insert(r.controls.end(), static_cast<size_t>(length),
                      static_cast<uint8_t>(run & 0x0F));
  }
  if (in.Ok() && r.controls.size() != static_cast<size_t>(frames)) {
    in.Fail("the controls do not cover the frames");
  }
  const size_t hashes = in.Count(static_cast<uint64_t>(frames / kHashEveryFrames), 4,
                                 "more hashes than the frames have");
  if (in.Ok() && hashes != static_cast<size_t>(frames / kHashEveryFrames)) {
    in.Fail("fewer hashes than the frames have");
  }
  r.hashes.reserve(hashes);
  for (size_t i = 0; i < hashes && in.Ok(); ++i) {
    r.hashes.push_back(static_cast<uint32_t>(in.Fixed(4)));
  }
  if (format >= 2) r.finalHash = static_cast<uint32_t>(in.Fixed(4));
  if (in.Ok() && in.Left() != 0) in.Fail("bytes after the end");
  if (!in.Ok()) return refuse(RecordingRead::kDamaged, std::string("damaged: ") + in.Reason());
  out = std::move(r);
  if (out.logicVersion == kGameLogicVersion) return refuse(RecordingRead::kRead, "");
  return refuse(RecordingRead::kOtherLogic, "recorded by another version of the game's rules");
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
