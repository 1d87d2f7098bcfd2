#pragma once
// One setting of the gameplay camera: it follows its target from behind, turning smoothly
// toward the target's direction of travel (or its heading) and easing its height toward
// the wanted one. The camera object carries three of them, one enabled at a time; the
// camera manager switches between them. It places the camera after every frame update, so
// it sees where the shark ended the frame.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class CamSmoothFollowScript : public Component {
 public:
  static constexpr const char* kTypeName = "CamSmoothFollowScript";
  static void Describe(TypeBuilder<CamSmoothFollowScript>& type);

  float distance = 10;  ///< behind the target, scene units, along the ground
  float height = 5;     ///< above the target
  /// The camera looks at a point height x viewHeightRatio above the target.
  float viewHeightRatio = 0.5f;
  float heightDamping = 2;    ///< per second
  float rotationDamping = 3;  ///< per second
  /// True: the wanted heading is the target's direction of travel; false: its own heading.
  bool followVelocity = true;
  float velocityDamping = 5;  ///< per second
  /// Set when the scene starts: the shark, or the "joint4" of its model.
  Weak<Object> target;
  /// True: follow the shark itself; false: the "joint4" child of its first child.
  bool isTargetDidud = false;
  // Run-time state.
  glm::vec3 m_smoothLastPos{0.0f};
  glm::vec3 m_smoothVelocity{0.0f};  ///< units per second
  float m_smoothTargetAngle = 0;     ///< degrees
  Weak<Object> m_transform;

  void OnEnabled() override;
  void OnStart() override;
  void OnAfterUpdate() override;

 private:
  void ResetSmoothing();
};

}  // namespace didud
