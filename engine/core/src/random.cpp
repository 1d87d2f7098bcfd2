#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace didud {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// Stream 54 of the reference implementation, so its published outputs check ours.
constexpr uint64_t kIncrement = (54ULL << 1) | 1;
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
}

uint32_t RandomSource::Next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  auto rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Spans up to 2^32 - 1 (INT_MIN..INT_MAX) fit; computed in 64 bits so nothing overflows.
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejecting the low remainder keeps every value equally likely, not just nearly so.
  uint32_t threshold = (0u - span) % span;
  uint32_t draw = Next();
  while (draw < threshold) draw = Next();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float RandomSource::Value() {
  // 24 bits fill a float's mantissa exactly, and the division is exact at both ends.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  // min - t*min + t*max gives both ends exactly (t = 0 and t = 1), which min + t*(max - min)
  // can miss by an ulp. std::fma rounds once on every platform; a plain a * b + c is fused on
  // some CPUs and not on others, which would make the sequences differ.
  float t = Value();
  float result = std::fma(t, maxInclusive, std::fma(-t, minInclusive, minInclusive));
  // No pair tried has rounded outside the bounds; the clamp makes that a promise.
  return std::clamp(result, std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

glm::vec3 RandomSource::InsideUnitSphere() {
  // Rejection from the cube keeps the ball uniform; on average 1.9 tries.
  for (;;) {
    // Three statements: the order of arguments to one call is up to the compiler.
    glm::vec3 p;
    p.x = Range(-1.0f, 1.0f);
    p.y = Range(-1.0f, 1.0f);
    p.z = Range(-1.0f, 1.0f);
    if (std::fma(p.x, p.x, std::fma(p.y, p.y, p.z * p.z)) <= 1.0f) return p;
  }
}

}  // namespace didud
