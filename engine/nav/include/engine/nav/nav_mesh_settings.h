#pragma once
// The grain a scene's navigation mesh is built at. The first active one in the scene
// applies to every build while the scene is loaded; without one, the NavWorld's own
// NavMeshDef does. A wide, flat sea floor needs no half-unit cells.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

struct NavMeshDef;

class NavMeshSettings : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshSettings";
  static void Describe(TypeBuilder<NavMeshSettings>& type) {
    type.Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("tileSize", &NavMeshSettings::tileSize);
  }

  float cellSize = 0.5f;     ///< units; NavMeshDef::cellSize
  float cellHeight = 0.2f;   ///< units; NavMeshDef::cellHeight
  float agentRadius = 0.5f;  ///< units the mesh keeps from walls and ledges
  int tileSize = 64;         ///< cells per tile side

  /// `def` with this component's values in place of its own.
  NavMeshDef Applied(NavMeshDef def) const;
};

}  // namespace didud
