#pragma once
// Private to engine/nav: Recast voxelises the walkable triangles tile by tile, in
// parallel, and the tiles become one Detour mesh.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/nav_world.h"

class dtNavMesh;

namespace didud {

/// A solid box in scene units: a centre, three unit axes and the half size along each.
struct NavBox {
  glm::vec3 centre{0.0f};
  glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 half{0.5f};
};

/// What the mesh is built on, in scene units. Triangles are wound so that walkable ones
/// face up (+y by the right hand rule over v0 -> v1 -> v2, as Recast reads them).
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<NavBox> boxes;
  bool Empty() const { return triangles.empty() && boxes.empty(); }
};

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;

/// Null, with `error` saying why, when the build fails; a mesh without a single walkable
/// polygon also fails.
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshDef& def, std::string& error);

}  // namespace didud
