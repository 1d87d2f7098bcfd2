#pragma once
// Drives a walking character's animation from the keys, or from the on-screen joystick
// when no key is held: "Walk" forward and back, "Turn" left and right. It moves nothing
// itself.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Animator;

class CharacterControlScript : public Component {
 public:
  static constexpr const char* kTypeName = "CharacterControlScript";
  static void Describe(TypeBuilder<CharacterControlScript>& type);

  Weak<Animator> m_Animator;
  float v = 0;  ///< forward input, -1..1
  float h = 0;  ///< turn input, -1..1

  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
};

/// Moves the player's shark, "Didud", to its own place and heading 0.05 s after the scene
/// starts, then switches its own object off.
class PlayerSpawnerScript : public Component {
 public:
  static constexpr const char* kTypeName = "PlayerSpawnerScript";
  static void Describe(TypeBuilder<PlayerSpawnerScript>&) {}

  void OnStart() override;

 private:
  Routine Spawn();
};

/// A marker for the on-screen controls' object; it has no behaviour.
class CommonOnScreenControl : public Component {
 public:
  static constexpr const char* kTypeName = "CommonOnScreenControl";
  static void Describe(TypeBuilder<CommonOnScreenControl>&) {}
};

}  // namespace didud
