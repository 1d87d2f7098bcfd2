#pragma once
// Level 1's cage door as the player sees it give way. The shark's last hit sets the door's
// panel free (the contact rules make its body no longer kinematic); the door then swings
// open about its hinge rather than dropping into the sand, and the shark held in the cage
// swims out through it and away.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Rigidbody;

class CageDoorScript : public Component {
 public:
  static constexpr const char* kTypeName = "CageDoorScript";
  static void Describe(TypeBuilder<CageDoorScript>& type);

  /// The door's body, which the break sets free.
  Weak<Rigidbody> panel;
  /// What turns as the door swings: the object at the door's hinged edge.
  Weak<Object> hinge;
  float openAngle = -100;  ///< degrees about the hinge's own up axis
  float swingSeconds = 0.8f;
  /// The shark held in the cage, and the scene position it swims out to.
  Weak<Object> captive;
  glm::vec3 exitPoint{0.0f};
  float swimSeconds = 4;
  bool opened = false;

  void OnUpdate() override;

 private:
  void Open();
};

}  // namespace didud
