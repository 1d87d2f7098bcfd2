#pragma once
// Marks an object's shape as ground the navigation mesh is built on: a box by default,
// or triangles given from code (a heightfield, a seabed) until meshes come with the
// renderer. Only the upward-facing parts that are not too steep become walkable; the rest
// (a box's sides) blocks. Read at each build: a scene load or NavWorld::Rebuild.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class NavWalkable : public Component {
 public:
  static constexpr const char* kTypeName = "NavWalkable";
  static void Describe(TypeBuilder<NavWalkable>& type);

  /// Units along the object's own axes, centred on it; scaled and turned with the object.
  /// Used while no triangles are set.
  glm::vec3 size{1.0f};

  /// Replaces the box with triangles in the object's own space (either winding; three
  /// indices per triangle). Copied; takes effect at the next build. Indices past the
  /// vertices are a content mistake: the build logs it and skips the object.
  void SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  /// Back to the box.
  void ClearTriangles();
  bool HasTriangles() const { return !indices_.empty(); }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace didud
