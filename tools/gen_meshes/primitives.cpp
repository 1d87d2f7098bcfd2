/*
 * Builds triangle shapes from sections, paths and outlines, wound counter-clockwise as seen from
 * outside. `Tube` and `Ellipsoid` only work out a list of sections and leave the surface to
 * `Sweep`; `Resample` fills in such a list beforehand. `Box` and `Fin` place their own vertices,
 * and `Rounded` prepares an outline for `Fin`.
 */
#include "tools/gen_meshes/primitives.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace didud::tools {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Both sizes must be zero; a section flat in one direction still gets a full ring.
bool IsTip(const Section& s) {
  return s.halfWidth <= 0 && s.halfHeight <= 0;
}

// Gives b at t 0 and c at t 1, while a and d only shape the slopes. It can overshoot: the values
// 1, 0, 0, 1 give -0.125 halfway, which is why `Resample` clamps the sizes.
template <class T>
T CatmullRom(T a, T b, T c, T d, float t) {
  return 0.5f * ((2.0f * b) + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                 (3.0f * b - a - 3.0f * c + d) * t * t * t);
}

}  // namespace

// Needs at least one section. If `right` × `up` pointed against the sweep, the faces would turn
// inward.
Shape Sweep(const std::vector<Section>& sections, int segments) {
  Shape shape;
  std::vector<std::vector<uint32_t>> rings;
  for (const Section& s : sections) {
    std::vector<uint32_t> ring;
    if (IsTip(s)) {
      ring.push_back(shape.AddVertex(s.centre));
    } else {
      for (int j = 0; j < segments; ++j) {
        const float angle = kTwoPi * float(j) / float(segments);
        float y = std::sin(angle) * s.halfHeight;
        if (y < 0) y *= s.lowerScale;
        ring.push_back(
            shape.AddVertex(s.centre + s.right * (std::cos(angle) * s.halfWidth) + s.up * y));
      }
    }
    rings.push_back(std::move(ring));
  }
  auto at = [&](const std::vector<uint32_t>& ring, int j) {
    return ring.size() == 1 ? ring[0] : ring[size_t(j % segments)];
  };
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const auto& a = rings[i];
    const auto& b = rings[i + 1];
    for (int j = 0; j < segments; ++j) {
      // Two full rings get both triangles of each quad. At a tip, the triangle that would use its
      // one vertex twice is left out.
      if (a.size() > 1) shape.AddTriangle(at(a, j), at(a, j + 1), at(b, j + 1));
      if (b.size() > 1) shape.AddTriangle(at(a, j), at(b, j + 1), at(b, j));
    }
  }
  // The start cap faces back along the sweep, so it is wound the other way.
  auto cap = [&](const std::vector<uint32_t>& ring, const Section& s, bool atStart) {
    if (ring.size() == 1) return;
    const uint32_t hub = shape.AddVertex(s.centre);
    for (int j = 0; j < segments; ++j) {
      if (atStart)
        shape.AddTriangle(hub, at(ring, j + 1), at(ring, j));
      else
        shape.AddTriangle(hub, at(ring, j), at(ring, j + 1));
    }
  };
  cap(rings.front(), sections.front(), true);
  cap(rings.back(), sections.back(), false);
  SmoothNormals(shape);
  return shape;
}

// Needs two keys and a `count` of 2 at the least. Rings are spread evenly over key numbers, not
// length: with 11 keys and 34 rings, ring 5 falls at 5 * 10 / 33 = 1.515, so k is 1 and t 0.515.
// `right` and `up` are copied from key k, not blended.
std::vector<Section> Resample(const std::vector<Section>& keys, int count) {
  std::vector<Section> out;
  const int last = int(keys.size()) - 1;
  for (int i = 0; i < count; ++i) {
    const float position = float(i) / float(count - 1) * float(last);
    // The final ring lands on `last`, which has no key after it; holding k one back gives t = 1
    // there instead.
    const int k = std::min(int(position), last - 1);
    const float t = position - float(k);
    const Section& a = keys[std::max(k - 1, 0)];
    const Section& b = keys[k];
    const Section& c = keys[k + 1];
    const Section& d = keys[std::min(k + 2, last)];
    Section s = b;
    s.centre = CatmullRom(a.centre, b.centre, c.centre, d.centre, t);
    s.halfWidth = std::max(0.0f, CatmullRom(a.halfWidth, b.halfWidth, c.halfWidth, d.halfWidth, t));
    s.halfHeight =
        std::max(0.0f, CatmullRom(a.halfHeight, b.halfHeight, c.halfHeight, d.halfHeight, t));
    s.lowerScale = CatmullRom(a.lowerScale, b.lowerScale, c.lowerScale, d.lowerScale, t);
    // Only the ends may be points; inside, a vanishing ring would pinch the hull.
    if (i > 0 && i < count - 1 && IsTip(s)) s.halfWidth = s.halfHeight = 1e-3f;
    out.push_back(s);
  }
  return out;
}

Shape Tube(const std::vector<glm::vec3>& path, float radius, int sides) {
  std::vector<Section> sections;
  glm::vec3 up(0, 1, 0);
  for (size_t i = 0; i < path.size(); ++i) {
    // Runs from the point before to the point after, or from the end itself at either end. The two
    // must differ, as a zero length cannot be normalized.
    const glm::vec3 ahead = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
    const glm::vec3 forward = glm::normalize(ahead);
    // Carry the last up along the path (parallel transport) so the tube does not twist.
    if (std::abs(glm::dot(up, forward)) > 0.99f)
      up = std::abs(forward.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    // Takes out the part along the path, leaving `up` square to it. The diver's leg starts nearly
    // straight down, with a dot of about -0.993, so there the x axis has replaced the first `up`.
    up = glm::normalize(up - forward * glm::dot(up, forward));
    const glm::vec3 right = glm::cross(up, forward);
    sections.push_back({path[i], radius, radius, right, up});
  }
  return Sweep(sections, sides);
}

// `rings` counts the bands, so there is one section more. The poles get an exact 0 so that
// rounding in the sine cannot keep `IsTip` from seeing a point. The normals are worked out from
// the origin, so move the shape only afterwards.
Shape Ellipsoid(glm::vec3 radii, int rings, int segments) {
  std::vector<Section> sections;
  for (int i = 0; i <= rings; ++i) {
    const float angle = std::numbers::pi_v<float> * float(i) / float(rings);
    const float across = std::sin(angle);
    sections.push_back({{0, 0, -radii.z * std::cos(angle)},
                        i == 0 || i == rings ? 0 : radii.x * across,
                        i == 0 || i == rings ? 0 : radii.y * across});
  }
  Shape shape = Sweep(sections, segments);
  // The sweep's normals follow the faces; a true ellipsoid's are known exactly.
  for (MeshVertex& v : shape.vertices) v.normal = glm::normalize(v.position / (radii * radii));
  return shape;
}

Shape Box(glm::vec3 h) {
  Shape shape;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      // Carrying the sign here keeps u × v along n on both sides: y × z = x, and -y × z = -x.
      const glm::vec3 u = axes[(axis + 1) % 3] * sign;
      const glm::vec3 v = axes[(axis + 2) % 3];
      const glm::vec3 centre = n * h;
      const glm::vec3 du = u * h, dv = v * h;
      const uint32_t a = shape.AddVertex(centre - du - dv);
      const uint32_t b = shape.AddVertex(centre + du - dv);
      const uint32_t c = shape.AddVertex(centre + du + dv);
      const uint32_t d = shape.AddVertex(centre - du + dv);
      shape.AddTriangle(a, b, c);
      shape.AddTriangle(a, c, d);
      for (uint32_t i : {a, b, c, d}) shape.vertices[i].normal = n;
    }
  }
  return shape;
}

// The signed area shows which way the outline runs, and a clockwise one is reversed so that the
// winding below holds. `hub` must see every edge, and some point must lie away from it, since
// `reach` divides. A fin 0.5 thick is 0.165 at its farthest point.
Shape Fin(const std::vector<glm::vec2>& outline, glm::vec2 hub, glm::vec3 origin, glm::vec3 u,
          glm::vec3 v, float thickness) {
  std::vector<glm::vec2> points = outline;
  float area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(points.begin(), points.end());
  float reach = 0;
  for (glm::vec2 p : points) reach = std::max(reach, glm::length(p - hub));
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  auto place = [&](glm::vec2 p, float side) {
    // Thick at the hub, a third of that at the far edge.
    const float t = thickness * (1 - 0.67f * glm::length(p - hub) / reach);
    return origin + u * p.x + v * p.y + n * (side * t * 0.5f);
  };
  Shape shape;
  const auto count = static_cast<uint32_t>(points.size());
  for (float side : {1.0f, -1.0f}) {
    Shape face;
    const uint32_t centre = face.AddVertex(place(hub, side));
    for (glm::vec2 p : points) face.AddVertex(place(p, side));
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t a = 1 + i, b = 1 + (i + 1) % count;
      if (side > 0)
        face.AddTriangle(centre, a, b);
      else
        face.AddTriangle(centre, b, a);
    }
    SmoothNormals(face);
    shape.Add(face);
  }
  // The rim repeats the edge points as its own vertices, so its normals are made apart from those
  // of the faces.
  Shape rim;
  for (uint32_t i = 0; i < count; ++i) {
    const glm::vec2 p = points[i], q = points[(i + 1) % count];
    const uint32_t a = rim.AddVertex(place(p, 1)), b = rim.AddVertex(place(q, 1));
    const uint32_t c = rim.AddVertex(place(q, -1)), d = rim.AddVertex(place(p, -1));
    rim.AddTriangle(a, d, c);
    rim.AddTriangle(a, c, b);
  }
  SmoothNormals(rim);
  shape.Add(rim);
  return shape;
}

// Replaces each edge with points a quarter and three quarters along it: (0, 0) to (4, 0) leaves
// (1, 0) and (3, 0). The old corners are gone, and 6 points become 24 after two passes.
std::vector<glm::vec2> Rounded(const std::vector<glm::vec2>& outline, int passes) {
  std::vector<glm::vec2> points = outline;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<glm::vec2> next;
    for (size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
      next.push_back(a * 0.75f + b * 0.25f);
      next.push_back(a * 0.25f + b * 0.75f);
    }
    points = std::move(next);
  }
  return points;
}

}  // namespace didud::tools
