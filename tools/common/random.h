#pragma once
// The generators' one random source: splitmix64 from a fixed seed, written out here so
// that every machine and library draws the same numbers and the assets come out
// byte-identical.

#include <cstdint>

namespace didud::tools {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// In [0, 1).
  double Unit() { return double(Next() >> 11) * 0x1.0p-53; }
  /// In [low, high).
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  /// In [-1, 1).
  float Signed() { return float(Range(-1.0, 1.0)); }

 private:
  uint64_t state_;
};

}  // namespace didud::tools
