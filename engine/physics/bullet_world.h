#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld, and the records that
// tie each enabled Rigidbody and collider to its Bullet objects.
//
// A dynamic body is one btRigidBody whose shape is its solid colliders (one shape as it
// is, several in a compound). Every other collider, a trigger or one without a dynamic
// body, is a btRigidBody of its own with no mass, posed from its object's transform
// before each step: kinematic if it is a solid of a kinematic body (so Bullet gives it
// the speed to push with), static otherwise. Components
// only mark the structure stale; Settle() brings Bullet up to date before anything reads
// or steps it, because hooks come in any order (a collider may be enabled before the
// body it belongs to).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/fwd.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"

namespace didud {

struct BodyRecord;

struct ColliderRecord {
  enum class Mode { Out, Alone, Part };  // not in Bullet, its own object, part of a body

  Collider* collider = nullptr;
  Object* object = nullptr;
  uint64_t sequence = 0;         // when the collider joined, to keep a body's parts in order
  uint64_t objectOrder = 0;      // when its object joined; events are sorted by it
  size_t slot = 0;               // index in BulletWorld::colliders_
  Object* parentSeen = nullptr;  // the object's parent when its body was last looked up
  BodyRecord* host = nullptr;
  Mode mode = Mode::Out;
  bool trigger = false;
  ShapeKey key;
  BuiltShape shape;
  std::unique_ptr<btRigidBody> alone;
  btTransform pose = btTransform::getIdentity();  // of `alone`, or of the part in its body
  int partIndex = -1;                             // child index in the body's compound
};

struct BodySettings {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool useGravity = true;
  bool freeze[3] = {false, false, false};
  bool operator==(const BodySettings&) const = default;
};

struct BodyRecord {
  Rigidbody* body = nullptr;
  Object* object = nullptr;
  size_t slot = 0;  // index in BulletWorld::bodies_
  bool kinematic = false;
  std::unique_ptr<btRigidBody> rigid;  // dynamic bodies only
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;  // the shape of a dynamic body without solid colliders
  std::vector<ColliderRecord*> parts;
  bool partsDirty = true;
  BodySettings applied;
  // The local pose written after the last step: anything else means code moved it.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // A kinematic body's pose at the last two steps, for its speed when someone asks.
  int tracked = 0;  // poses recorded since it turned kinematic, up to 2
  float stepSeconds = 0.02f;
  glm::vec3 lastPosition{0.0f}, position{0.0f};
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f}, rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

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
  void MarkStale() { stale_ = true; }

  /// For the near callback: a pair with a trigger on either side, during the step.
  void TriggerPair(const btCollisionObject& a, const btCollisionObject& b);

 private:
  struct ObjectEntry {
    uint64_t order = 0;
    int colliders = 0;
  };
  struct Hit {
    ColliderRecord* a;
    ColliderRecord* b;
    bool operator==(const Hit&) const = default;
  };

  BodyRecord* FindHost(const Object& object) const;
  void Resolve(ColliderRecord& record);
  void Detach(ColliderRecord& record);
  void Attach(ColliderRecord& record, ColliderRecord::Mode mode);
  void Reshape(ColliderRecord& record, const ShapeKey& key);
  void SwitchKind(BodyRecord& body);
  void CreateRigid(BodyRecord& body);
  void RebuildBody(BodyRecord& body);
  void ApplySettings(BodyRecord& body);
  btTransform PartPose(const BodyRecord& body, const ColliderRecord& record) const;
  void DetectChanges();
  void SyncPoses(float seconds);
  void WriteBack();
  void CollectContacts();
  ColliderRecord* PartAt(const btCollisionObject& object, int index) const;
  ContactSide SideOf(const ColliderRecord& record) const;

  Runtime& runtime_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::unordered_map<const Object*, BodyRecord*> bodyOf_;
  std::unordered_map<const Object*, ObjectEntry> objects_;
  uint64_t nextSequence_ = 1;
  uint64_t nextOrder_ = 1;
  bool stale_ = false;
  // Trigger overlaps and solid touches found by the step, and the last step's: in a
  // quiet scene they repeat exactly, and the events need no sorting out at all.
  std::vector<Hit> hits_, lastHits_;
  std::vector<Hit> touches_, lastTouches_;
  // Moves on whenever a collider joins, leaves or changes body, so equal pointers above
  // also mean equal colliders and bodies.
  uint64_t generation_ = 0;
  uint64_t lastGeneration_ = 0;
  std::vector<BodyPart> scratchParts_;
  ContactTracker tracker_;
};

}  // namespace didud
