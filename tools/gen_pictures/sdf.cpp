/*
 * Builds shapes as functions that give a point's signed distance to the outline: negative inside,
 * zero on the edge, positive outside. The basic shapes measure it directly, and the combining
 * functions wrap other shapes and ask them at each point. Every returned function owns copies of
 * its inputs, so it may outlive them. A deeply nested shape costs a call to each of its parts for
 * every point.
 */
#include "tools/gen_pictures/sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace didud::tools {

Sdf Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius) {
  return [=](glm::vec2 p) {
    // `q` is measured from the box shrunk by the radius, which is what rounds the corners. For
    // halfSize (15, 11) and radius 5, a point 15 to the right gives q = (5, -6) and 5 + 0 - 5 = 0,
    // on the edge.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping picks the nearest point of the segment, ends included. `a` and `b` must differ, or
    // this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
  };
}

Sdf Polygon(std::vector<glm::vec2> points) {
  return [points = std::move(points)](glm::vec2 p) {
    // Holds the squared distance, so one root at the end is enough. Needs at least one point, and
    // neighbouring points must differ.
    float best = glm::dot(p - points[0], p - points[0]);
    bool inside = false;
    // `j` trails `i` and starts at the last point, which closes the outline.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2 e = points[j] - points[i], w = p - points[i];
      const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      best = std::min(best, glm::dot(b, b));
      // Crossings of a ray toward +x decide inside, whatever the winding.
      if ((points[i].y > p.y) != (points[j].y > p.y) &&
          p.x < points[i].x + (p.y - points[i].y) * e.x / e.y)
        inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
  };
}

Sdf StarShape(glm::vec2 centre, float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and turns 36 degrees a step, outer and inner points in turn.
    const float angle = -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * float(i) / 5;
    const float r = i % 2 ? inner : outer;
    points.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(std::move(points));
}

Sdf Heart(glm::vec2 centre, float size) {
  // Two round lobes over a point, all one smooth outline.
  const float r = size * 0.3f;
  const Sdf lobes = Union(Circle(centre + glm::vec2(-r * 0.95f, -r * 0.55f), r),
                          Circle(centre + glm::vec2(r * 0.95f, -r * 0.55f), r));
  const Sdf point =
      Polygon({centre + glm::vec2(-r * 1.86f, -r * 0.2f), centre + glm::vec2(r * 1.86f, -r * 0.2f),
               centre + glm::vec2(0, size * 0.62f)});
  return Union(lobes, Grown(point, -0.5f));
}

Sdf Arc(glm::vec2 centre, float radius, float thickness, float from, float to) {
  const float middle = (from + to) / 2, half = (to - from) / 2;
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    float angle = std::atan2(d.y, d.x) - middle;
    // Wraps the difference into -pi to pi, so an arc may cross the seam of atan2. For 1.6 to 4.7
    // the middle is 3.15; a direction of -3.0 gives -6.15, wrapped to 0.13, within the half of
    // 1.55.
    angle = std::remainder(angle, 2 * std::numbers::pi_v<float>);
    if (std::abs(angle) <= half) return std::abs(glm::length(d) - radius) - thickness / 2;
    // Beyond the ends the ring stops with round caps.
    const float end = middle + (angle > 0 ? half : -half);
    const glm::vec2 cap = centre + radius * glm::vec2(std::cos(end), std::sin(end));
    return glm::length(p - cap) - thickness / 2;
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf from, Sdf cut) {
  // Negating `cut` swaps its inside and outside.
  return [=](glm::vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
  return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Grown(Sdf shape, float by) {
  // A negative `by` shrinks the shape.
  return [=](glm::vec2 p) { return shape(p) - by; };
}

Sdf Moved(Sdf shape, glm::vec2 by) {
  return [=](glm::vec2 p) { return shape(p - by); };
}

Sdf Rotated(Sdf shape, glm::vec2 centre, float radians) {
  // The point is turned back by the angle, which makes the shape appear turned forward.
  const float c = std::cos(-radians), s = std::sin(-radians);
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    return shape(centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
  };
}

}  // namespace didud::tools
