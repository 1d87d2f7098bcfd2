/*
 * Keeps vertices and indices as a pair, moved in as given; NavWorld checks the indices when it
 * gathers geometry for a rebuild.
 */
#include "engine/nav/nav_walkable.h"

#include <utility>

namespace didud {

void NavWalkable::Describe(TypeBuilder<NavWalkable>& type) {
  type.Field("size", &NavWalkable::size);
}

void NavWalkable::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
}

void NavWalkable::ClearTriangles() {
  vertices_.clear();
  indices_.clear();
}

}  // namespace didud
