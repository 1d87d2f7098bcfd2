/*
 * Passes gravity, stepping, settling and statistics straight to the BulletWorld it owns, and
 * registers the physics component types by which they can be looked up.
 */
#include "engine/physics/physics_world.h"

#include "bullet_world.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace didud {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : backend_(std::make_unique<BulletWorld>(runtime)) {}

// Defaulted here, where BulletWorld is a complete type, because the unique_ptr needs that to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  backend_->SetGravity(gravity);
}

glm::vec3 PhysicsWorld::Gravity() const {
  return backend_->Gravity();
}

void PhysicsWorld::PhysicsStep(double fixedSeconds) {
  backend_->Step(fixedSeconds);
}

void PhysicsWorld::SceneLoaded() {
  // The whole scene is enabled by now, so each collider finds its body at once.
  backend_->Settle();
}

PhysicsStats PhysicsWorld::Stats() const {
  return backend_->Stats();
}

// The concrete shapes are registered one by one; Collider itself is not.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Register<Rigidbody>();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<MeshCollider>();
}

}  // namespace didud
