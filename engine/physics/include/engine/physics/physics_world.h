#pragma once
// Rigid bodies, colliders and contact events, on Bullet (which stays in this folder's
// private files). The runtime owns one PhysicsWorld and steps it every fixed 0.02 s,
// right after the components' OnPhysicsStep hooks.
//
// What a step does, in order: colliders and bodies enabled since the last step join the
// world; colliders of kinematic bodies and colliders without a body take their pose from
// their objects' transforms; the world advances; each dynamic body's pose is written back
// to its object; then trigger exits, trigger enters and collision enters are delivered,
// each list sorted by the pair's objects in the order their colliders joined the world.
//
// Pairs: a trigger meets any collider, and two solid colliders touch, only when at least
// one side belongs to a Rigidbody; two solids need a dynamic (non-kinematic) side. Events
// are per pair of objects, not per pair of shapes. Triggers meet by their bounding volumes
// (spheres exactly against spheres and boxes, everything else by axis-aligned bounds):
// the game asks whether something is inside, never where.
//
// Leaving the world: deactivating an object or disabling a collider takes it out at once
// and ends its pairs silently (no exit); activating puts it back, and a trigger it is
// still inside is entered again. An object marked for destruction neither receives nor
// causes events from that moment.

#include <cstddef>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"

namespace didud {

class Collider;
class Rigidbody;
class BulletWorld;

/// What the world holds at the moment, for the stats overlay and benchmarks.
struct PhysicsStats {
  size_t bodies = 0;         ///< enabled Rigidbody components, kinematic ones too
  size_t colliders = 0;      ///< enabled colliders, triggers too
  size_t triggerPairs = 0;   ///< pairs of objects inside one another after the last step
  size_t touchingPairs = 0;  ///< pairs of objects whose solids touched in the last step
};

class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  /// m/s²; (0, -9.81, 0) until changed. Takes effect at the next step, for every body
  /// that uses gravity.
  void SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;

  /// One fixed step of `fixedSeconds`; contact events are delivered before it returns.
  void PhysicsStep(double fixedSeconds) override;
  void SceneLoaded() override;

  PhysicsStats Stats() const;

  /// The Bullet side, for this folder's components; game code uses the components.
  BulletWorld& Backend() const { return *backend_; }

 private:
  std::unique_ptr<BulletWorld> backend_;
};

/// Registers Rigidbody and the collider types.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace didud
