#pragma once
// Merges the meshes of a group of static scenery into one when the scene starts, so the
// group is drawn in one call. The group's object needs a MeshRenderer of its own and must
// sit at the scene's origin, unturned and unscaled: the merged mesh holds the pieces where
// the scene put them. The pieces' own objects are switched off.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class MeshCombineScript : public Component {
 public:
  static constexpr const char* kTypeName = "MeshCombineScript";
  static void Describe(TypeBuilder<MeshCombineScript>&) {}

  void OnStart() override;
};

}  // namespace didud
