#pragma once
// The player's shark: the on-screen joystick turns and lifts it, the swim button (or the
// arrow keys and the trigger, once the button shows) drives it forward, the attack button
// (and Space, and a bite message) makes it bite. It moves by setting its rigid body's
// velocity every frame. Each shark of the level carries one, with its own turn rate, speed
// and bite strength.

#include <glm/vec2.hpp>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Animator;
class Rigidbody;
class Sfx;

class DidudInputController : public Component {
 public:
  static constexpr const char* kTypeName = "DidudInputController";
  static void Describe(TypeBuilder<DidudInputController>& type);

  DidudInputController();

  /// Degrees per second of heading change at full sideways deflection.
  float rotationSpeed = 2;
  /// Scene units per second, forward and up or down alike.
  float moveSpeed = 100;
  /// Bite strength, read by the contact rules: a cage hit adds strength / 10.
  float strength = 0.1f;
  Weak<Object> swimButton;
  Weak<Object> attackButton;
  SoundRef attackSound;
  Weak<Sfx> sfx;
  // Run-time state.
  Weak<Animator> _animator;
  glm::vec2 moveInput{0.0f};
  bool isSwimPressed = false;
  float moveValue = 0;
  Weak<Rigidbody> _rigidBody;
  bool isTimerStarted = false;
  int attack = 0;  ///< the animation parameter id of "Attack"

  void SwimPressed();
  void SwimReleased();
  void AttackPressed();
  void AttackReleased();

  /// Wraps angle, min and max into 0..360 and keeps the angle between them the way the
  /// pitch clamp needs it (with -25..25: 40 -> 25, 155 -> 335, 360 -> 0).
  static float ClampAngle(float angle, float min, float max);

  void OnStart() override;
  void OnUpdate() override;

 private:
  /// The first swim input of a level, from the button, a key or the trigger, asks "Time"
  /// to start the countdown; later ones do not.
  void StartTimerOnce();
};

}  // namespace didud
