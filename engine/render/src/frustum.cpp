#include "frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace didud {

Frustum::Frustum(const glm::mat4& viewProjection) {
  // Each clip-space bound -w <= x, y, z <= w is a plane in the scene: row 3 plus or minus
  // row i of the matrix.
  glm::mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = rows[3] + rows[axis];
    planes_[axis * 2 + 1] = rows[3] - rows[axis];
  }
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::Overlaps(glm::vec3 centre, float radius) const {
  for (const glm::vec4& plane : planes_)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

}  // namespace didud
