#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld. Bullet itself stays in
// bullet_world.cpp and bullet_shapes.cpp, where the records tie each enabled Rigidbody
// and collider to its Bullet objects.
//
// A dynamic body is one btRigidBody whose shape is its solid colliders (one shape as it
// is, several in a compound). Every other collider, a trigger or one without a dynamic
// body, is a btRigidBody of its own with no mass, posed from its object's transform
// before each step: kinematic if it is a solid of a kinematic body (so Bullet gives it
// the speed to push with), static otherwise. Components
// only mark the structure stale; Settle() brings Bullet up to date before anything reads
// or steps it, because hooks come in any order (a collider may be enabled before the
// body it belongs to).

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/fwd.h"
#include "engine/physics/physics_world.h"

namespace didud {

class Collider;
class Rigidbody;

class BulletWorld {
 public:
  explicit BulletWorld(Runtime& runtime);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  void SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;
  void Step(double seconds);
  /// Brings Bullet up to date with the enabled components.
  void Settle();
  PhysicsStats Stats() const;

  // For the components.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void SetVelocity(Rigidbody& body, glm::vec3 velocity);
  glm::vec3 Velocity(const Rigidbody& body);
  void SetAngularVelocity(Rigidbody& body, glm::vec3 velocity);
  glm::vec3 AngularVelocity(const Rigidbody& body);
  void AddForce(Rigidbody& body, glm::vec3 force);
  void AddRelativeTorque(Rigidbody& body, glm::vec3 torque);
  Rigidbody* AttachedRigidbody(const Collider& collider);
  void MarkStale();

  /// Bullet's side, opaque outside bullet_world.cpp.
  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace didud
