#pragma once
// Shapes as signed distances in pixels: negative inside, positive outside, zero on the
// edge. Distances make anti-aliasing, borders, glows and soft shadows one operation each.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace didud::tools {

using Sdf = std::function<float(glm::vec2)>;

Sdf Circle(glm::vec2 centre, float radius);
/// `radius` rounds the corners; 0 gives a sharp box.
Sdf RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius);
/// A stroke from `a` to `b` with round ends, `radius` thick either side.
Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius);
/// Any simple polygon, either winding.
Sdf Polygon(std::vector<glm::vec2> points);
/// A five-pointed star, point up; `inner` is the valleys' radius.
Sdf StarShape(glm::vec2 centre, float outer, float inner);
Sdf Heart(glm::vec2 centre, float size);
/// The part of a ring between two angles (radians, 0 toward +x, growing clockwise as y
/// runs down), `thickness` wide.
Sdf Arc(glm::vec2 centre, float radius, float thickness, float from, float to);

Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf from, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
/// Grown outward by `by` pixels (inward when negative): borders and outlines.
Sdf Grown(Sdf shape, float by);
Sdf Moved(Sdf shape, glm::vec2 by);
/// Turned about `centre` by `radians`.
Sdf Rotated(Sdf shape, glm::vec2 centre, float radians);

}  // namespace didud::tools
