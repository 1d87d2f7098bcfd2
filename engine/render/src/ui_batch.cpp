/*
 * Gathers textured, coloured triangles in one vertex list, cut into runs that can each be drawn
 * with one call. Begin() opens a run at the current end of the list, so it must come before the
 * shape's vertices are pushed, and the run's count is raised after. Shapes keep the order they
 * were added in, so only neighbours share a run: textures A, B, A make three.
 */
#include "engine/render/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace didud {

namespace {
uint8_t Channel(float value) {
  // Out-of-range values are clamped before the cast; 0.5 becomes 128.
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void UiBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

std::array<uint8_t, 4> UiBatch::Begin(unsigned texture, glm::vec4 color) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
  return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void UiBatch::AddQuad(unsigned texture, const Rect& pixels, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color) {
  std::array<uint8_t, 4> rgba = Begin(texture, color);
  glm::vec2 lo = pixels.min, hi = pixels.Max();
  const UiVertex corners[4] = {{lo, uvMin, rgba},
                               {{hi.x, lo.y}, {uvMax.x, uvMin.y}, rgba},
                               {hi, uvMax, rgba},
                               {{lo.x, hi.y}, {uvMin.x, uvMax.y}, rgba}};
  // Two triangles that share the diagonal from lo to hi.
  for (int corner : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[corner]);
  runs_.back().count += 6;
}

void UiBatch::AddDisc(unsigned texture, const Rect& pixels, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color, int segments) {
  std::array<uint8_t, 4> rgba = Begin(texture, color);
  const glm::vec2 centre = pixels.Center(), radius = pixels.size * 0.5f;
  const glm::vec2 uvCentre = (uvMin + uvMax) * 0.5f, uvRadius = (uvMax - uvMin) * 0.5f;
  // Position and uv follow the same angle, so the disc cuts the picture's corners off rather than
  // squashing it. The last rim point, a full turn on, closes the fan.
  auto rim = [&](int i) {
    float a = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec2 along(std::cos(a), std::sin(a));
    return UiVertex{centre + radius * along, uvCentre + uvRadius * along, rgba};
  };
  const UiVertex middle{centre, uvCentre, rgba};
  for (int i = 0; i < segments; ++i) {
    vertices_.push_back(middle);
    vertices_.push_back(rim(i));
    vertices_.push_back(rim(i + 1));
  }
  runs_.back().count += 3 * segments;
}

}  // namespace didud
