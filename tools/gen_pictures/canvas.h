#pragma once
// A picture being drawn: shapes filled with paints, laid one over another, anti-aliased
// from their distances. Written out as a PNG of straight (not premultiplied) RGBA.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "tools/gen_pictures/sdf.h"

namespace didud::tools {

/// sRGB colour and alpha, each 0..1.
using Rgba = glm::vec4;
Rgba Hex(uint32_t rgb, float alpha = 1);

/// The colour at a point.
using Paint = std::function<Rgba(glm::vec2)>;
Paint Solid(Rgba color);
/// From `top` at y = `y0` to `bottom` at y = `y1`, held beyond.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
Paint Radial(glm::vec2 centre, float radius, Rgba inner, Rgba outer);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Centre() const { return {width_ / 2.0f, height_ / 2.0f}; }

  /// Covers the inside of `shape`; the edge is `softness` pixels wide (1: crisp and smooth).
  void Fill(const Sdf& shape, const Paint& paint, float softness = 1);
  /// A blurred copy of the shape, `blur` pixels soft, moved by `offset`: a drop shadow.
  void Shadow(const Sdf& shape, float blur, glm::vec2 offset, Rgba color);
  /// Every pixel, whatever its distance.
  void Flood(const Paint& paint);

  /// False with `error` naming the file when it cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  void Blend(int x, int y, Rgba color, float coverage);
  /// Calls `pixel` with the distance of every pixel within `reach` of the shape.
  void Covered(const Sdf& shape, float reach, const std::function<void(int, int, float)>& pixel);

  int width_, height_;
  std::vector<glm::vec4> pixels_;  // premultiplied, so layers blend in any order of alpha
};

}  // namespace didud::tools
