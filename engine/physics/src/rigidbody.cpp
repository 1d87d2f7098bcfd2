/*
 * Connects a rigid body component to the runtime's Bullet world: enabling adds it, disabling or
 * destroying removes it, and motion calls are forwarded while record_ is set. Without a record
 * there is nothing to move, so setters and forces do nothing and both velocities read as zero.
 */
#include "engine/physics/rigidbody.h"

#include "bullet_world.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace didud {

namespace {
BulletWorld& WorldOf(const Component& component) {
  return component.GetRuntime().Physics().Backend();
}
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotationX", &Rigidbody::freezeRotationX)
      .Field("freezeRotationY", &Rigidbody::freezeRotationY)
      .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
      .Method("SetKinematic", &Rigidbody::SetKinematic);
}

void Rigidbody::OnEnabled() {
  WorldOf(*this).Add(*this);
}

void Rigidbody::OnDisabled() {
  WorldOf(*this).Remove(*this);
}

Rigidbody::~Rigidbody() {
  if (record_) WorldOf(*this).Remove(*this);
}

// A velocity given while there is no record is dropped, not stored for when the body is enabled.
void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (record_) WorldOf(*this).SetVelocity(*this, velocity);
}

glm::vec3 Rigidbody::Velocity() const {
  return record_ ? WorldOf(*this).Velocity(*this) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
  if (record_) WorldOf(*this).SetAngularVelocity(*this, radiansPerSecond);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  return record_ ? WorldOf(*this).AngularVelocity(*this) : glm::vec3(0.0f);
}

// The field changes even without a record. With one, marking stale alone would leave Bullet on the
// old kind of body until something settled it, so Settle runs at once and the switch is complete
// on return.
void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (!record_) return;
  BulletWorld& world = WorldOf(*this);
  world.MarkStale();
  world.Settle();
}

void Rigidbody::AddForce(glm::vec3 worldForce) {
  if (record_) WorldOf(*this).AddForce(*this, worldForce);
}

void Rigidbody::AddRelativeTorque(glm::vec3 localTorque) {
  if (record_) WorldOf(*this).AddRelativeTorque(*this, localTorque);
}

}  // namespace didud
