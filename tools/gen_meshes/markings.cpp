/*
 * Turns a vertex's position into a weight from 0 to 1, which the painters use as the share of a
 * second colour in `Mix`. Each pattern ends in `Smooth`, which softens its edge, and nothing is
 * kept between calls.
 */
#include "tools/gen_meshes/markings.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "tools/common/random.h"

namespace didud::tools {

namespace {

// With edge0 above edge1 the curve falls: Smooth(0.9f, 0.6f, 0.75f) has t = 0.5 and gives 0.5.
// Equal edges would divide by zero.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

float BellyAmount(glm::vec3 p, float lineY, float softness) {
  return Smooth(lineY + softness, lineY - softness, p.y);
}

float Spots(glm::vec3 p, float spacing, float radius, uint64_t seed) {
  // Round the girth by arc length at a typical body radius, so spots stay round.
  const glm::vec2 at(p.z, std::atan2(p.y, p.x) * 1.1f);
  const glm::vec2 cell = glm::floor(at / spacing);
  float best = 1e9f;
  for (int dz = -1; dz <= 1; ++dz) {
    for (int da = -1; da <= 1; ++da) {
      const glm::vec2 c = cell + glm::vec2(dz, da);
      // Seeded from the cell alone, so vertices in neighbouring cells find the same centre.
      Random random(seed ^ (uint64_t(int64_t(c.x) + 1000) * 73856093u) ^
                    (uint64_t(int64_t(c.y) + 1000) * 19349663u));
      const glm::vec2 centre =
          (c + glm::vec2(random.Range(0.2, 0.8), random.Range(0.2, 0.8))) * spacing;
      best = std::min(best, glm::length(at - centre));
    }
  }
  return Smooth(radius, radius * 0.6f, best);
}

float Stripes(glm::vec3 p, float period, float width) {
  const float wave = 0.35f * std::sin(p.y * 2.2f) + 0.15f * std::sin(p.x * 3.1f);
  // `fmod` keeps its argument's sign, hence the `abs` first.
  const float phase = std::fmod(std::abs(p.z / period + wave), 1.0f);
  const float fromMiddle = std::abs(phase - 0.5f) * 2;  // 0 in a band's middle, 1 between
  return Smooth(width + 0.1f, width - 0.1f, fromMiddle);
}

}  // namespace didud::tools
