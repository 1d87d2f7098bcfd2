#pragma once
// Smooth value noise for the generators: dunes on the seabed, lumps on rocks, mottling in
// pictures. Built on integer hashing alone, so it is the same on every machine.

#include <cmath>
#include <cstdint>

namespace didud::tools {

/// In [0, 1), fixed for each lattice point and seed.
inline float LatticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= uint32_t(x) * 0x85EBCA77u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= uint32_t(y) * 0xC2B2AE3Du;
  h = (h ^ (h >> 13)) * 0x297A2D39u;
  h ^= uint32_t(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  h ^= h >> 13;
  return float(h >> 8) / float(1 << 24);
}

/// Smoothly interpolated lattice values, in [0, 1].
inline float ValueNoise(float x, float y, float z, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const auto ix = int32_t(fx), iy = int32_t(fy), iz = int32_t(fz);
  auto fade = [](float t) { return t * t * (3 - 2 * t); };
  const float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float layers[2];
  for (int dz = 0; dz < 2; ++dz) {
    const float a =
        lerp(LatticeValue(ix, iy, iz + dz, seed), LatticeValue(ix + 1, iy, iz + dz, seed), tx);
    const float b = lerp(LatticeValue(ix, iy + 1, iz + dz, seed),
                         LatticeValue(ix + 1, iy + 1, iz + dz, seed), tx);
    layers[dz] = lerp(a, b, ty);
  }
  return lerp(layers[0], layers[1], tz);
}

/// Octaves of value noise, each twice as fine and half as strong; in [0, 1].
inline float FractalNoise(float x, float y, float z, int octaves, uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(x, y, z, seed + uint32_t(i));
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
    z *= 2;
  }
  return sum / total;
}

}  // namespace didud::tools
