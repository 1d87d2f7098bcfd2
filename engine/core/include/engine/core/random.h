#pragma once
// Seeded random numbers that repeat exactly across runs, compilers and CPUs, so a recorded
// scenario replays the same fish and the same tips. PCG32 (O'Neill), with every draw built
// from its 32-bit output by our own arithmetic rather than the standard distributions,
// whose results differ between standard libraries.

#include <cstdint>

#include <glm/vec3.hpp>

namespace didud {

class RandomSource {
 public:
  /// Seeded with 0; call Seed for a different sequence.
  RandomSource() { Seed(0); }
  explicit RandomSource(uint64_t seed) { Seed(seed); }

  /// Restarts the sequence; the same seed always yields the same draws.
  void Seed(uint64_t seed);

  /// The raw 32-bit output; every other draw consumes one or more of these.
  uint32_t Next();
  /// Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform in [minInclusive, maxInclusive], both ends reachable.
  float Range(float minInclusive, float maxInclusive);
  /// Uniform over 2^24 evenly spaced values from 0 to 1, both included.
  float Value();
  /// Uniform over the solid unit ball (length <= 1).
  glm::vec3 InsideUnitSphere();

 private:
  uint64_t state_ = 0;
};

}  // namespace didud
