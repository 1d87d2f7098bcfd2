#pragma once
// The whale players may steer: the shark's controller without the bite. The joystick turns
// and lifts it, the on-screen move button (wired in the scene) or the keys drive it
// forward, and its first press starts the level timer.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Animator;
class Rigidbody;

class WhaleInputController : public Component {
 public:
  static constexpr const char* kTypeName = "WhaleInputController";
  static void Describe(TypeBuilder<WhaleInputController>& type);

  float rotationSpeed = 2;  ///< degrees per second at full sideways deflection
  float moveSpeed = 100;    ///< units per second, forward and up or down alike
  // Run-time state.
  Weak<Animator> _animator;
  glm::vec2 moveInput{0.0f};
  bool isMovePressed = false;
  float moveValue = 0;
  Weak<Rigidbody> _rigidBody;
  bool isTimerStarted = false;

  void MovePressed();
  void MoveReleased();
  /// The shark controller's wrapping clamp.
  static float ClampAngle(float angle, float min, float max);

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace didud
