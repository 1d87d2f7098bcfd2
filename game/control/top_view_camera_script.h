#pragma once
// The mini-map's camera: straight above the player's shark, looking down with the shark's
// heading at the top of the view. It places itself after every frame update. Its target is
// the "COM" child of the object tagged "Car"; without one the camera stays where it is.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class TopViewCameraScript : public Component {
 public:
  static constexpr const char* kTypeName = "TopViewCameraScript";
  static void Describe(TypeBuilder<TopViewCameraScript>& type);

  float distance = 10;  ///< above the target, scene units
  Weak<Object> target;
  Weak<Object> m_transform;  ///< the camera itself, taken at each enabling

  void OnEnabled() override;
  void OnStart() override;
  void OnAfterUpdate() override;
};

}  // namespace didud
