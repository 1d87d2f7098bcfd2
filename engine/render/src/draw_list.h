#pragma once
// One camera's mesh draws: the visible MeshRenderers grouped so that everything sharing a
// mesh part and a look goes out in one instanced call (two, when some are far enough for
// their coarser mesh), opaque groups first from near to far so that what they hide is never
// shaded, then the see-through ones from far to near so they blend over what lies behind.

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace didud {

class Frustum;
struct GpuMesh;
struct GpuPart;

/// What one MeshRenderer draws this frame.
struct MeshInstance {
  const GpuMesh* mesh = nullptr;
  const GpuPart* part = nullptr;
  const GpuMesh* farMesh = nullptr;  ///< null: `mesh` at every distance
  const GpuPart* farPart = nullptr;
  float farDistance = 0.0f;  ///< beyond it (from the eye to `centre`) the far mesh draws
  glm::vec4 color{1.0f};
  float emission = 0.0f;
  bool caustics = false;
  int layer = 0;
  bool oneSided = false;  ///< back faces culled
  glm::mat4 model{1.0f};
  glm::vec3 centre{0.0f};  ///< of the part's bounding sphere, in the scene
  float radius = 0.0f;     ///< in the scene
};

/// One instanced draw: `instanceCount` model matrices from `firstInstance` on.
struct DrawBatch {
  const MeshInstance* look = nullptr;  ///< the first of the group: its colour and light
  const GpuMesh* mesh = nullptr;       ///< the look's mesh, or its far mesh
  const GpuPart* part = nullptr;
  size_t firstInstance = 0;
  size_t instanceCount = 0;
  bool blended = false;
  float nearest = std::numeric_limits<float>::max();  ///< from the eye: solid ones near first
  float farthest = 0.0f;                              ///< from the eye: see-through ones far first
};

/// Puts instances that can share a draw next to one another; once a frame, before the
/// cameras build their lists from them.
void GroupForInstancing(std::vector<MeshInstance>& instances);

class DrawList {
 public:
  /// Rebuilds the list from grouped `instances`, keeping what overlaps the frustum on the
  /// layers of `cullingMask`.
  void Build(const std::vector<MeshInstance>& instances, const Frustum& frustum, glm::vec3 eye,
             int cullingMask = -1);
  const std::vector<glm::mat4>& Models() const { return models_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }

 private:
  std::vector<glm::mat4> models_;
  std::vector<DrawBatch> batches_;
  std::vector<std::pair<float, const MeshInstance*>> visible_;  // reused every build
};

}  // namespace didud
