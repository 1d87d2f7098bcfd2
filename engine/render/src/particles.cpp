/*
 * Works out a burst's particles afresh at each call and keeps nothing between frames. Each
 * random-looking choice is a hash of the owner's handle, the burst's start and the particle's
 * number, so a particle keeps its direction, pace and relative size from one frame to the next.
 */
#include "particles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "engine/core/object.h"
#include "engine/render/particle_burst.h"

namespace didud {
namespace {

// splitmix64: a well-mixed 64-bit value from any counter.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

float Unit(uint64_t bits) {
  // A float holds 24 bits exactly, so the result stays below 1 and never rounds up to it.
  return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24);
}

}  // namespace

void AppendParticles(const ParticleBurst& burst, glm::vec3 origin, double now,
                     std::vector<ParticleInstance>& out) {
  if (burst.startedAt < 0 || burst.lifetime <= 0 || burst.count <= 0) return;
  double age = now - burst.startedAt;
  if (age < 0 || age >= burst.lifetime) return;
  float life = burst.lifetime;
  float t = static_cast<float>(age);
  float progress = t / life;
  float swell = burst.fadeIn > 0 ? std::min(t / burst.fadeIn, 1.0f) : 1.0f;
  // The speed falls linearly to nothing at the end of the lifetime.
  float travelled = burst.speed * (t - t * t / (2.0f * life));
  Handle handle = burst.Owner().GetHandle();
  uint64_t seed = Mix((uint64_t{handle.index} << 32 | handle.generation) ^
                      Mix(std::bit_cast<uint64_t>(burst.startedAt)));
  for (int i = 0; i < burst.count; ++i) {
    // Counters 2i and 2i + 1 give each particle two hashes that no other particle in the burst
    // uses.
    uint64_t a = Mix(seed + 2 * static_cast<uint64_t>(i));
    uint64_t b = Mix(seed + 2 * static_cast<uint64_t>(i) + 1);
    // An even spread of z with an even spread of angle covers the sphere evenly, without crowding
    // at the poles.
    float z = 2.0f * Unit(a) - 1.0f;
    float angle = glm::two_pi<float>() * Unit(b);
    float ring = std::sqrt(1.0f - z * z);
    glm::vec3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
    // The shift brings up bits that the direction didn't use, so pace doesn't follow from z.
    float pace = 0.5f + 0.5f * Unit(a << 24);  // some run ahead of the cloud
    float size = burst.size * (0.6f + 0.4f * Unit(b << 24)) * (1.0f + burst.growth * progress);
    glm::vec4 color = burst.color;
    color.a *= swell * (1.0f - progress);
    out.push_back({glm::vec4(origin + direction * (travelled * pace), size), color});
  }
}

}  // namespace didud
