#pragma once
// Cycles the gameplay camera through the three follow settings on its own object, one
// enabled at a time: the on-screen camera button and the key "c" switch to the next.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class CamSmoothFollowScript;

class CameraManager : public Component {
 public:
  static constexpr const char* kTypeName = "CameraManager";
  static void Describe(TypeBuilder<CameraManager>& type);

  /// The follow settings on this object, in component order, found when the scene starts.
  std::vector<Weak<CamSmoothFollowScript>> cams;
  int camNum = 0;  ///< the enabled one

  /// 0 -> 1 -> 2 -> 0; ignored while the object carries fewer than three follow settings.
  void SwitchCamera();

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace didud
