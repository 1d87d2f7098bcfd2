#pragma once
// A rigid body: its object's colliders, and those of descendants without a body of their
// own, move as one. A dynamic body is moved by the world and its pose written back to
// its object after each step; setting its transform from code teleports it. A kinematic
// body is moved only by its transform (components, tweens) and pushes dynamic bodies.
// The centre of mass is the object's origin; mass spreads over the solid colliders by
// their volume.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

struct BodyRecord;

class Rigidbody : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  static void Describe(TypeBuilder<Rigidbody>& type);

  // Field changes made from code take effect at the next physics step.
  float mass = 1.0f;  ///< kg; only dynamic bodies use it
  /// 1/s: with no force a body's speed falls as e^(-drag · t).
  float drag = 0.0f;
  float angularDrag = 0.05f;  ///< 1/s, as drag for the spin
  bool useGravity = true;
  bool isKinematic = false;
  // Locks turning about the scene's axes (not the body's own).
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  /// m/s in scene axes; takes effect at once. Ignored by a kinematic body and by one
  /// outside the world (inactive object, disabled component).
  void SetVelocity(glm::vec3 velocity);
  /// m/s; for a kinematic body, how fast its transform moved over the last step.
  glm::vec3 Velocity() const;
  /// rad/s about scene axes; ignored like SetVelocity.
  void SetAngularVelocity(glm::vec3 radiansPerSecond);
  glm::vec3 AngularVelocity() const;

  /// Takes effect at once. Turning kinematic stops the body where it is: from then on
  /// only its transform moves it. Turning dynamic again starts it at rest.
  void SetKinematic(bool kinematic);
  bool IsKinematic() const { return isKinematic; }

  /// Newtons in scene axes, acting through the centre of mass for the next physics step
  /// only: the speed changes by force / mass × 0.02 s. Ignored by a kinematic body.
  void AddForce(glm::vec3 worldForce);
  /// N·m about the body's own axes, for the next physics step only.
  void AddRelativeTorque(glm::vec3 localTorque);

  void OnEnabled() override;
  void OnDisabled() override;
  ~Rigidbody() override;

 private:
  friend class BulletWorld;
  BodyRecord* record_ = nullptr;  // set while the world holds this body
};

}  // namespace didud
