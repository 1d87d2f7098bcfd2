/*
 * Rasterises distance shapes into a premultiplied float image and writes it as an 8-bit PNG. Fill
 * and Shadow visit pixels through Covered, which skips blocks too far from the shape, while Flood
 * visits them all; each turns its result into a coverage for Blend. The image starts fully
 * transparent and layers add up in call order.
 */
#include "tools/gen_pictures/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <stb/stb_image_write.h>

namespace didud::tools {

Rgba Hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 255) / 255, float((rgb >> 8) & 255) / 255, float(rgb & 255) / 255,
          alpha};
}

Paint Solid(Rgba color) {
  return [color](glm::vec2) { return color; };
}

Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](glm::vec2 p) {
    // `y0` and `y1` must differ, as their difference is the divisor.
    return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
  };
}

Paint Radial(glm::vec2 centre, float radius, Rgba inner, Rgba outer) {
  return [=](glm::vec2 p) {
    return glm::mix(inner, outer, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f));
  };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), glm::vec4(0)) {}

// Puts `color`, given with straight alpha, over the pixel. Alpha builds up the same way as colour:
// 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. There is no bounds check, so callers keep x and y
// inside the picture.
void Canvas::Blend(int x, int y, Rgba color, float coverage) {
  const float a = color.a * coverage;
  if (a <= 0) return;
  glm::vec4& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1 - a);
}

void Canvas::Covered(const Sdf& shape, float reach,
                     const std::function<void(int, int, float)>& pixel) {
  // Distances are never more than the true distance, so a block whose centre is farther
  // than its half-diagonal plus the reach has nothing to draw: most shapes are small.
  constexpr int kBlock = 8;
  // Half the diagonal of an 8-pixel block is about 5.6569; 0.7072 rounds it up to 5.6576, so no
  // block is dropped by a hair.
  const float halfDiagonal = kBlock * 0.7072f;
  for (int by = 0; by < height_; by += kBlock)
    for (int bx = 0; bx < width_; bx += kBlock) {
      if (shape({bx + kBlock / 2.0f, by + kBlock / 2.0f}) > halfDiagonal + reach) continue;
      for (int y = by; y < std::min(by + kBlock, height_); ++y)
        for (int x = bx; x < std::min(bx + kBlock, width_); ++x)
          pixel(x, y, shape({x + 0.5f, y + 0.5f}));
    }
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float softness) {
  Covered(shape, softness, [&](int x, int y, float d) {
    // With softness 1, coverage is 1 at half a pixel inside, 0.5 on the edge and 0 at half a pixel
    // outside. Softness must be above zero.
    const float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
    if (coverage > 0) Blend(x, y, paint({x + 0.5f, y + 0.5f}), coverage);
  });
}

void Canvas::Shadow(const Sdf& shape, float blur, glm::vec2 offset, Rgba color) {
  Covered(Moved(shape, offset), blur, [&](int x, int y, float d) {
    // Fades over `blur` on each side of the edge, reaching zero just where Covered's reach ends;
    // the cubic flattens both ends of the fade.
    const float t = std::clamp(0.5f - d / (2 * blur), 0.0f, 1.0f);
    Blend(x, y, color, t * t * (3 - 2 * t));
  });
}

void Canvas::Flood(const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Blend(x, y, paint({x + 0.5f, y + 0.5f}), 1);
}

bool Canvas::WritePng(const std::string& path, std::string& error) const {
  std::vector<uint8_t> bytes;
  bytes.reserve(pixels_.size() * 4);
  for (const glm::vec4& p : pixels_) {
    // Back to straight alpha: the engine's images blend that way.
    const glm::vec3 color = p.a > 0 ? glm::vec3(p) / p.a : glm::vec3(0);
    for (int c = 0; c < 3; ++c)
      bytes.push_back(uint8_t(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255)));
    bytes.push_back(uint8_t(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255)));
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace didud::tools
