#pragma once
// Shapes built from a few numbers: swept cross-sections (bodies, tubes, spheres), boxes and
// flat fins. Each comes out with its normals made; paint it afterwards.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/gen_meshes/shape.h"

namespace didud::tools {

/// One elliptical cross-section of a swept shape. `right` × `up` points along the sweep.
struct Section {
  glm::vec3 centre{0};
  float halfWidth = 1;   ///< along `right`; 0 with halfHeight 0: a single point (a tip)
  float halfHeight = 1;  ///< along `up`
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  float lowerScale = 1;  ///< below the centre line the height is scaled: a flatter belly
};

/// Joins the sections in order with `segments` vertices round each; open ends that are not
/// tips are closed with a flat cap.
Shape Sweep(const std::vector<Section>& sections, int segments);

/// A body along +z: sections facing z, `count` of them spaced smoothly through the keys
/// (Catmull-Rom on every field), so a handful of measured rings make a smooth hull.
std::vector<Section> Resample(const std::vector<Section>& keys, int count);

/// A tube of `radius` through the points, its sections kept from twisting.
Shape Tube(const std::vector<glm::vec3>& path, float radius, int sides);

Shape Ellipsoid(glm::vec3 radii, int rings, int segments);
/// Flat faces, each its own vertices.
Shape Box(glm::vec3 halfExtents);

/// A flat fin: the outline (counter-clockwise or not) in the plane spanned by `u` and `v`
/// from `origin`, fanned from `hub`, thick there and thinning toward the edge.
Shape Fin(const std::vector<glm::vec2>& outline, glm::vec2 hub, glm::vec3 origin, glm::vec3 u,
          glm::vec3 v, float thickness);

/// Corner cutting: each pass doubles the points and rounds the outline.
std::vector<glm::vec2> Rounded(const std::vector<glm::vec2>& outline, int passes);

}  // namespace didud::tools
