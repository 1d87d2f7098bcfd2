#pragma once
// The six planes of a view's volume, for dropping what a camera cannot see before it
// costs a draw.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace didud {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  /// False only when the sphere lies wholly outside one plane.
  bool Overlaps(glm::vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward unit normal, w offset
};

}  // namespace didud
