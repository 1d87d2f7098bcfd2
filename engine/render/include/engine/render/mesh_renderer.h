#pragma once
// Draws one part of a catalogue mesh (or all of it) at its object's transform, or a mesh
// made at run time (a combined group of scenery). Objects showing the same mesh part with
// the same colour are drawn together in one instanced call. Beyond `farDistance` from the
// camera a coarser mesh may stand in (the same part of `farMesh`): a far fish is a few
// pixels, and every triangle costs the same to set up.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

struct MeshData;

class MeshRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";
  static void Describe(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("part", &MeshRenderer::part)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("caustics", &MeshRenderer::caustics)
        .Field("layer", &MeshRenderer::layer)
        .Field("oneSided", &MeshRenderer::oneSided)
        .Field("farMesh", &MeshRenderer::farMesh)
        .Field("farDistance", &MeshRenderer::farDistance);
  }

  MeshRef mesh;
  std::string part;       ///< empty: every part of the mesh
  glm::vec4 color{1.0f};  ///< multiplies the vertex colours; alpha below 1 blends
  float emission = 0.0f;  ///< 0 lit by the lights, 1 shows its colour unlit (glows in fog)
  bool caustics = false;  ///< the moving light pattern of the water's surface falls on it
  /// 0..31; only cameras whose cullingMask has this bit draw it (the map's markers).
  int layer = 0;
  /// Only the faces toward the camera are drawn, those whose corners turn counter-clockwise
  /// about their outward normal: for a closed mesh wound so, half the triangles go.
  bool oneSided = false;
  MeshRef farMesh;           ///< drawn instead beyond farDistance; empty: `mesh` at any distance
  float farDistance = 0.0f;  ///< units from the camera to the bounds' centre

  /// Draws `data`, all of it, in place of `mesh` from now on; shared, so it stays as long as
  /// some renderer shows it. Null goes back to `mesh`. Not copied with the object.
  void SetMeshData(std::shared_ptr<const MeshData> data) { meshData_ = std::move(data); }
  const std::shared_ptr<const MeshData>& GetMeshData() const { return meshData_; }

 private:
  std::shared_ptr<const MeshData> meshData_;
};

}  // namespace didud
