// random.cpp - the seedable pseudo-random generator of both backends.
//
// Our own splitmix64, so the same seed gives the same sequence on every
// machine, compiler and backend (levels are laid out from a seed: a level must
// look the same in the tests as on the player's screen). Not for security.
#include "platform/platform.h"

#include <cmath>    // Required for: std::nextafter
#include <utility>  // Required for: std::swap

namespace platform {

namespace {

Random generator;  // the program's own: menus, calibration, file tags

}  // namespace

uint64_t Random::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::Real(double lo, double hi) {
  // Uniform in [0, 1) with 53 bits of resolution.
  const double unit = double(Next() >> 11) * 0x1.0p-53;
  if (!(lo < hi)) return lo + (hi - lo) * unit;  // empty or reversed range
  const double value = lo + (hi - lo) * unit;
  // Rounding can land exactly on hi for wide ranges; the range is half-open.
  return value < hi ? value : std::nextafter(hi, lo);
}

int Random::Int(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;  // 1 .. 2^32
  // Reject the top partial block so every value is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t bits;
  do {
    bits = Next();
  } while (bits >= limit);
  return int(int64_t(lo) + int64_t(bits % span));
}

void SeedRandom(int64_t seed) { generator.Seed(seed); }
uint64_t RandomState() { return generator.State(); }
double RandomReal(double lo, double hi) { return generator.Real(lo, hi); }
int RandomInt(int lo, int hi) { return generator.Int(lo, hi); }

}  // namespace platform
