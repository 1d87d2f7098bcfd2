#pragma once
// The part of a view that looks up. The open water below the horizon is the fog's own
// colour, which a clear paints for next to nothing, so only the screen above the horizon
// needs the water's gradient shaded pixel by pixel.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace didud {

/// A convex polygon in clip space (x and y), corners in order.
struct ScreenPolygon {
  std::array<glm::vec2, 5> corners{};
  int count = 0;  ///< 0 when the whole view looks level or down
};

/// The screen, -1 to 1 both ways, cut where the ray through each pixel, from `eye` by
/// `inverseViewProjection`, turns upward. The ray is the one the background's vertex
/// shader makes: to the far plane, not divided by its w, so it runs straight across the
/// screen and turns on one line.
ScreenPolygon UpwardPartOfView(const glm::mat4& inverseViewProjection, glm::vec3 eye);

}  // namespace didud
