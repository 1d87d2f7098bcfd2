/*
 * Runs rigid bodies, solid colliders and triggers in a Bullet dynamics world and carries poses
 * between that world and the scene's objects. Components register as records; adding one raises a
 * stale flag, and Settle later decides whether a collider stands alone in Bullet or becomes a part
 * of a dynamic body, then rebuilds the bodies whose parts changed. A step has a fixed order: find
 * edited fields, settle, push moved poses in, simulate, write dynamic poses back, deliver
 * contacts. Bullet's user pointers and the components' record_ point straight at the records, so a
 * record must leave Bullet before it is destroyed.
 */
#include "bullet_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "bullet_shapes.h"
#include "contact_tracker.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace didud {

struct BodyRecord;

// Holds one collider's state between steps. `alone` is declared after `shape`, so it is destroyed
// first and does not outlive the shape it points at.
struct ColliderRecord {
  enum class Mode { Out, Alone, Part };  // not in Bullet, its own object, part of a body

  Collider* collider = nullptr;
  Object* object = nullptr;
  uint64_t sequence = 0;         // when the collider joined, to keep a body's parts in order
  uint64_t objectOrder = 0;      // when its object joined; events are sorted by it
  size_t slot = 0;               // index in BulletWorld::Impl::colliders_
  Object* parentSeen = nullptr;  // the object's parent when its body was last looked up
  // The nearest body at or above the object, kinematic ones included, for triggers as well as
  // solids; null if there is none.
  BodyRecord* host = nullptr;
  Mode mode = Mode::Out;
  // The isTrigger value last resolved. DetectChanges compares it with the collider's field to
  // notice an edit.
  bool trigger = false;
  // What `shape` was built from. Both outlive a Detach, so a collider that changes place with the
  // same key keeps its shape.
  ShapeKey key;
  BuiltShape shape;
  std::unique_ptr<btRigidBody> alone;
  btTransform pose = btTransform::getIdentity();  // of `alone`, or of the part in its body
  int partIndex = -1;                             // child index in the body's compound
};

// A copy of the fields last pushed to Bullet, compared as a whole to spot edits. isKinematic is
// not among them because a change of kind needs SwitchKind, not new settings.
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
  size_t slot = 0;  // index in BulletWorld::Impl::bodies_
  // The kind this record is set up for; it may lag behind body->isKinematic until Settle calls
  // SwitchKind.
  bool kinematic = false;
  std::unique_ptr<btRigidBody> rigid;  // dynamic bodies only
  // Null when the body has no parts or one centred part; the rigid body then uses `empty` or that
  // part's shape directly.
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;  // the shape of a dynamic body without solid colliders
  // Sorted by sequence. After RebuildBody an index here is also the part's partIndex and its child
  // index in the compound.
  std::vector<ColliderRecord*> parts;
  // Starts true so that the first Settle runs RebuildBody, which is what puts a new dynamic body
  // into the world.
  bool partsDirty = true;
  BodySettings applied;
  // The local pose written after the last step: anything else means code moved it.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // A kinematic body's pose at the last two steps, for its speed when someone asks.
  int tracked = 0;  // poses recorded since it turned kinematic, up to 2
  // Length of the step that recorded `position`, used as the divisor for a kinematic body's speed.
  float stepSeconds = 0.02f;
  glm::vec3 lastPosition{0.0f}, position{0.0f};
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f}, rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class BulletWorld::Impl {
 public:
  explicit Impl(Runtime& runtime);
  ~Impl();

  void SetGravity(glm::vec3 gravity);
  glm::vec3 Gravity() const;
  void Step(double seconds);
  /// Brings Bullet up to date with the enabled components.
  void Settle();
  PhysicsStats Stats() const;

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
  // Raises a flag and leaves the work to the next Settle, so a burst of changes costs one pass.
  void MarkStale() { stale_ = true; }

  /// For the near callback: a pair with a trigger on either side, during the step.
  void TriggerPair(const btCollisionObject& a, const btCollisionObject& b);

 private:
  // Counts the colliders on one object. The entry goes with the last of them, so an object that
  // gets a collider again later takes a new, higher order.
  struct ObjectEntry {
    uint64_t order = 0;
    int colliders = 0;
  };
  // An ordered pair: {a, b} and {b, a} compare unequal.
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
  // Order matters here: members are destroyed last to first, so world_ goes before the solver,
  // broadphase, dispatcher and configuration it points at.
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  // Unordered lists: removal swaps the last record into the gap and corrects its slot. The
  // unique_ptr keeps a record's address fixed while the vector grows or shuffles.
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::unordered_map<const Object*, BodyRecord*> bodyOf_;
  std::unordered_map<const Object*, ObjectEntry> objects_;
  uint64_t nextSequence_ = 1;
  uint64_t nextOrder_ = 1;
  // Set when the grouping of colliders under bodies may be out of date.
  bool stale_ = false;
  // Trigger overlaps and solid touches found by the step, and the last step's: in a
  // quiet scene they repeat exactly, and the events need no sorting out at all.
  std::vector<Hit> hits_, lastHits_;
  std::vector<Hit> touches_, lastTouches_;
  // Moves on whenever a collider joins, leaves or changes body, so equal pointers above
  // also mean equal colliders and bodies.
  uint64_t generation_ = 0;
  // The generation lastHits_ and lastTouches_ were taken at; their pointers mean something only
  // while it equals generation_.
  uint64_t lastGeneration_ = 0;
  // Kept between calls of ApplySettings so its storage is reused.
  std::vector<BodyPart> scratchParts_;
  ContactTracker tracker_;
};

namespace {

// Bullet's user index says what the user pointer is.
constexpr int kColliderEntry = 1;
constexpr int kBodyEntry = 2;
// Solid colliders count as touching within a centimetre: Bullet keeps contact points up
// to 2 cm apart, and a graze that close is a hit to a player.
constexpr btScalar kTouchDistance = 0.01f;

btVector3 ToBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Bullet's quaternion constructor takes w last and glm's takes it first, hence the different order
// in these two conversions.
btQuaternion ToBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// Rotation and position without scale, which a btTransform is not meant to hold; the scale is
// already in the shape's sizes.
btTransform PoseOf(const Object& object) {
  return btTransform(ToBt(object.Rotation()), ToBt(object.Position()));
}

// The collider's own frame in the scene: its object's, moved to the scaled centre.
btTransform AlonePose(const ColliderRecord& record) {
  const Object& object = *record.object;
  glm::vec3 centre = record.collider->center;
  // A centre at the origin needs no matrix. Otherwise the matrix applies scale too: centre (0, 1,
  // 0) on an unrotated object at (5, 0, 0) with scale 2 lands at (5, 2, 0).
  glm::vec3 position = centre == glm::vec3(0.0f)
                           ? object.Position()
                           : glm::vec3(object.LocalToWorld() * glm::vec4(centre, 1.0f));
  return btTransform(ToBt(object.Rotation()), ToBt(position));
}

struct Who {
  const BodyRecord* host;
  bool trigger;
  bool dynamic;
};

// A body entry is the rigid body of a dynamic body and carries solid parts, so it counts as
// dynamic and not as a trigger. A collider entry stands alone, static or kinematic, so it is not
// dynamic even if it has a host.
Who WhoIs(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyEntry)
    return {static_cast<const BodyRecord*>(object.getUserPointer()), false, true};
  auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
  return {record->host, record->trigger, false};
}

// Decides which pairs Bullet tracks at all, so the narrow phase never sees the rest.
class PairFilter : public btOverlapFilterCallback {
 public:
  // Once installed, this replaces Bullet's own group and mask test. A static floor and a kinematic
  // platform are dropped, as neither can be pushed; a trigger without a body and that platform are
  // kept.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Who a = WhoIs(*static_cast<const btCollisionObject*>(p0->m_clientObject));
    Who b = WhoIs(*static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.host == b.host) return false;  // one body, or two colliders without any
    if (a.trigger || b.trigger) return true;
    return a.dynamic || b.dynamic;
  }
};

// Bullet's near callback is a plain function pointer that receives the dispatcher, so the
// dispatcher carries the way back to the world that owns it.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, BulletWorld::Impl& world)
      : btCollisionDispatcher(configuration), world(world) {}
  BulletWorld::Impl& world;
};

// Trigger pairs skip Bullet's narrow phase, where most of a step's time would go: their
// overlap comes from a bounding-volume test instead.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A trigger has CF_NO_CONTACT_RESPONSE set, which makes hasContactResponse false. Its pairs
  // leave no manifold behind, so CollectContacts does not see them as touches.
  if (a->hasContactResponse() && b->hasContactResponse()) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  static_cast<Dispatcher&>(dispatcher).world.TriggerPair(*a, *b);
}

// Meant for colliders standing alone: a solid one that has a host yet is not a part must belong to
// a kinematic body.
bool IsKinematicInBullet(const ColliderRecord& record) {
  return record.host && !record.trigger;
}

BodySettings SettingsOf(const Rigidbody& body) {
  return {body.mass,
          body.drag,
          body.angularDrag,
          body.useGravity,
          {body.freezeRotationX, body.freezeRotationY, body.freezeRotationZ}};
}

// Bullet scales speed by (1 - damping) per second; drag here is a decay rate.
btScalar Damping(float rate) {
  // Bullet multiplies speed by (1 - damping)^dt, so this choice gives exp(-rate * dt). Drag 2
  // becomes damping 0.865, and a 0.02 s step keeps exp(-0.04), about 96% of the speed. Negative
  // rates count as 0.
  return 1.0f - std::exp(-std::max(rate, 0.0f));
}

}  // namespace

BulletWorld::Impl::Impl(Runtime& runtime) : runtime_(runtime) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
  dispatcher_->setNearCallback(NearCallback);
  // Bullet leaves sphere against box to its general convex test; the exact one costs a
  // fraction of that, and a ball resting on a box floor is the commonest pair there is.
  sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  // The same algorithm serves both orders of the pair; the flag tells it that the box comes first.
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                           boxSphere_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilter>();
  // Set before the first object joins, so that no pair is made without the filter.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), configuration_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static colliders (triggers, those without a body) get new bounds from SyncPoses when
  // they move, and only then.
  world_->setForceUpdateAllAabbs(false);
}

BulletWorld::Impl::~Impl() {
  // Normally empty by now (objects go before services); Bullet must not outlive its bodies.
  for (auto& record : colliders_) {
    // Objects leave the world while it and their shapes still exist. Clearing record_ makes a
    // later Remove for the component return at once.
    if (record->alone) world_->removeRigidBody(record->alone.get());
    record->collider->record_ = nullptr;
  }
  for (auto& body : bodies_) {
    if (body->rigid && body->rigid->isInWorld()) world_->removeRigidBody(body->rigid.get());
    body->body->record_ = nullptr;
  }
  colliders_.clear();
  bodies_.clear();
}

// Bullet hands the new value on to the bodies in the world that take world gravity; ones that join
// later get it in ApplySettings.
void BulletWorld::Impl::SetGravity(glm::vec3 gravity) {
  world_->setGravity(ToBt(gravity));
}

glm::vec3 BulletWorld::Impl::Gravity() const {
  return ToGlm(world_->getGravity());
}

PhysicsStats BulletWorld::Impl::Stats() const {
  return {bodies_.size(), colliders_.size(), tracker_.OverlapCount(), tracker_.TouchCount()};
}

void BulletWorld::Impl::Add(Rigidbody& body) {
  Object& object = body.Owner();
  // The second body gets no record, so the first stays in charge of the object and its colliders.
  if (bodyOf_.count(&object)) {
    runtime_.Log().Error("{}: a second Rigidbody on one object does nothing", object.Path());
    return;
  }
  auto record = std::make_unique<BodyRecord>();
  record->body = &body;
  record->object = &object;
  record->slot = bodies_.size();
  record->kinematic = body.isKinematic;
  // The rigid body is made now but enters the world in RebuildBody, once its parts are known.
  if (!record->kinematic) CreateRigid(*record);
  body.record_ = record.get();
  bodyOf_[&object] = record.get();
  bodies_.push_back(std::move(record));
  // Colliders already on this object or below it may now belong to this body.
  stale_ = true;
}

void BulletWorld::Impl::Remove(Rigidbody& body) {
  BodyRecord* record = body.record_;
  if (!record) return;
  // Colliders that had this host are taken out of Bullet, and the next Settle finds them the next
  // body up the tree, or none. Detach comes before the host is cleared because it edits the host's
  // parts.
  for (auto& collider : colliders_) {
    if (collider->host != record) continue;
    Detach(*collider);
    collider->host = nullptr;
    stale_ = true;
  }
  if (record->rigid && record->rigid->isInWorld()) world_->removeRigidBody(record->rigid.get());
  bodyOf_.erase(record->object);
  body.record_ = nullptr;
  size_t slot = record->slot;
  // Fills the gap with the last record: of three bodies, removing slot 0 moves the one in slot 2
  // to slot 0. If the record is itself last, the swap changes nothing and it is simply popped.
  std::swap(bodies_[slot], bodies_.back());
  bodies_[slot]->slot = slot;
  bodies_.pop_back();
}

void BulletWorld::Impl::Add(Collider& collider) {
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->object = &collider.Owner();
  record->sequence = nextSequence_++;
  ObjectEntry& entry = objects_[record->object];
  // The first collider on an object gives it its place in the event order; further ones share it.
  // The shape is not built here but when Settle resolves the record.
  if (entry.colliders++ == 0) entry.order = nextOrder_++;
  record->objectOrder = entry.order;
  record->slot = colliders_.size();
  collider.record_ = record.get();
  colliders_.push_back(std::move(record));
  stale_ = true;
}

void BulletWorld::Impl::Remove(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  BodyRecord* host = record->host;
  Detach(*record);
  // The body's compound points at this record's shape, which goes with the record.
  if (host && host->partsDirty) RebuildBody(*host);
  auto entry = objects_.find(record->object);
  // With the object's last collider gone, the tracker drops what it holds under this order. The
  // number is not handed out again, as nextOrder_ only grows.
  if (--entry->second.colliders == 0) {
    tracker_.Forget(entry->second.order);
    objects_.erase(entry);
  }
  collider.record_ = nullptr;
  size_t slot = record->slot;
  std::swap(colliders_[slot], colliders_.back());
  colliders_[slot]->slot = slot;
  colliders_.pop_back();
}

// The search starts at the object itself, so its own body wins over a parent's, and a nearer
// ancestor's over a farther one's.
BodyRecord* BulletWorld::Impl::FindHost(const Object& object) const {
  for (const Object* o = &object; o; o = o->Parent()) {
    auto it = bodyOf_.find(o);
    if (it != bodyOf_.end()) return it->second;
  }
  return nullptr;
}

void BulletWorld::Impl::Settle() {
  if (!stale_) return;
  stale_ = false;
  // Kinds are switched first because Resolve reads host->kinematic to pick a mode. Bodies are
  // rebuilt last because Resolve is what changes their part lists.
  for (auto& body : bodies_)
    if (body->body->isKinematic != body->kinematic) SwitchKind(*body);
  for (auto& record : colliders_) Resolve(*record);
  for (auto& body : bodies_)
    if (body->partsDirty) RebuildBody(*body);
}

void BulletWorld::Impl::Resolve(ColliderRecord& record) {
  BodyRecord* host = FindHost(*record.object);
  bool trigger = record.collider->isTrigger;
  // A solid under a dynamic body becomes a part. Triggers, solids under a kinematic body and
  // solids without a body stand alone.
  auto mode = !trigger && host && !host->kinematic ? ColliderRecord::Mode::Part
                                                   : ColliderRecord::Mode::Alone;
  // Stored even when nothing else changes, or DetectChanges would report the same move of parent
  // at each step.
  record.parentSeen = record.object->Parent();
  if (record.mode == mode && record.host == host && record.trigger == trigger) return;
  // Detach needs the old host to take the record off its part list, and Attach needs the new host
  // and trigger flag, so the two assignments stay between them.
  Detach(record);
  record.host = host;
  record.trigger = trigger;
  Attach(record, mode);
}

// Takes the collider out of Bullet but leaves its host and shape in place. A former part's shape
// is still in the body's compound until RebuildBody runs, so the shape must live until then.
void BulletWorld::Impl::Detach(ColliderRecord& record) {
  ++generation_;
  if (record.mode == ColliderRecord::Mode::Alone) {
    world_->removeRigidBody(record.alone.get());
    record.alone.reset();
  } else if (record.mode == ColliderRecord::Mode::Part) {
    std::erase(record.host->parts, &record);
    record.host->partsDirty = true;
  }
  record.mode = ColliderRecord::Mode::Out;
}

// Expects a detached record with host and trigger already set. Being a part is what asks for a
// hull, so a mesh moving between the two modes gets a new key and is rebuilt.
void BulletWorld::Impl::Attach(ColliderRecord& record, ColliderRecord::Mode mode) {
  ++generation_;
  bool part = mode == ColliderRecord::Mode::Part;
  ShapeKey key = KeyOf(*record.collider, record.object->LossyScale(), part);
  if (!record.shape.shape || !(key == record.key)) {
    record.key = key;
    BuildShape(*record.collider, key, record.shape);
  }
  record.mode = mode;
  if (part) {
    auto& parts = record.host->parts;
    // Keeps parts in the order their colliders joined, whatever order they attach in: 5 goes
    // between 3 and 7.
    parts.insert(std::upper_bound(parts.begin(), parts.end(), &record,
                                  [](const ColliderRecord* x, const ColliderRecord* y) {
                                    return x->sequence < y->sequence;
                                  }),
                 &record);
    record.host->partsDirty = true;
    return;
  }
  // Mass 0 makes a static object in Bullet. There is no motion state, so poses go in through
  // setWorldTransform.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record.shape.shape.get());
  record.alone = std::make_unique<btRigidBody>(info);
  btRigidBody& alone = *record.alone;
  int flags = alone.getCollisionFlags();
  // Only solids that push need Bullet's kinematic motion; a trigger stays static in
  // Bullet's eyes whatever moves it, and SyncPoses updates it when it moves.
  if (IsKinematicInBullet(record)) {
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    alone.setActivationState(DISABLE_DEACTIVATION);
  }
  if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  alone.setCollisionFlags(flags);
  record.pose = AlonePose(record);
  alone.setWorldTransform(record.pose);
  // Bullet works out a kinematic object's speed from the gap between these two transforms.
  // Starting them equal keeps a new one from seeming to have jumped from the origin.
  alone.setInterpolationWorldTransform(record.pose);
  // Set before the object joins the world, because joining can already run PairFilter, which reads
  // both.
  alone.setUserIndex(kColliderEntry);
  alone.setUserPointer(&record);
  world_->addRigidBody(&alone, 1, -1);
}

// For a collider that keeps its mode but whose key changed. The key includes the centre: a part
// gets its new pose from RebuildBody, a lone collider from SyncPoses.
void BulletWorld::Impl::Reshape(ColliderRecord& record, const ShapeKey& key) {
  record.key = key;
  if (record.mode == ColliderRecord::Mode::Alone) {
    // Out and back in, so Bullet drops the pair algorithms made for the old shape.
    world_->removeRigidBody(record.alone.get());
    BuildShape(*record.collider, key, record.shape);
    // BuildShape has just replaced the old shape, so the object must be pointed at the new one
    // before it goes back in.
    record.alone->setCollisionShape(record.shape.shape.get());
    world_->addRigidBody(record.alone.get(), 1, -1);
  } else if (record.mode == ColliderRecord::Mode::Part) {
    BuildShape(*record.collider, key, record.shape);
    // DetectChanges runs ahead of Settle in a step, so the body is rebuilt around the new shape
    // before Bullet simulates.
    record.host->partsDirty = true;
    stale_ = true;
  }
}

void BulletWorld::Impl::SwitchKind(BodyRecord& body) {
  body.kinematic = body.body->isKinematic;
  // Poses from an earlier kinematic spell must not count towards a speed.
  body.tracked = 0;
  if (body.kinematic) {
    // Its solid parts become colliders of their own when Resolve runs next.
    if (body.rigid->isInWorld()) world_->removeRigidBody(body.rigid.get());
    body.rigid.reset();
    body.compound.reset();
  } else {
    // A new rigid body starts at rest at the object's current pose.
    CreateRigid(body);
  }
  body.partsDirty = true;
}

void BulletWorld::Impl::CreateRigid(BodyRecord& body) {
  // Mass and inertia of 1 are placeholders; ApplySettings sets the real ones before the body
  // enters the world.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &body.empty, btVector3(1, 1, 1));
  body.rigid = std::make_unique<btRigidBody>(info);
  btTransform pose = PoseOf(*body.object);
  body.rigid->setWorldTransform(pose);
  body.rigid->setInterpolationWorldTransform(pose);
  // Bodies never sleep: colliders moved by their transforms would not wake them.
  body.rigid->setActivationState(DISABLE_DEACTIVATION);
  body.rigid->setUserIndex(kBodyEntry);
  body.rigid->setUserPointer(&body);
  // Recorded as already written, so SyncPoses does not take the starting pose for a move made by
  // code.
  body.writtenPosition = body.object->LocalPosition();
  body.writtenRotation = body.object->LocalRotation();
  body.partsDirty = true;
}

btTransform BulletWorld::Impl::PartPose(const BodyRecord& body,
                                        const ColliderRecord& record) const {
  btTransform own = AlonePose(record);
  btTransform frame = PoseOf(*body.object);
  // The collider's scene pose seen from the body: with the body at (1, 0, 0), unrotated, a
  // collider at (1, 2, 0) gets (0, 2, 0).
  return frame.inverseTimes(own);
}

void BulletWorld::Impl::RebuildBody(BodyRecord& body) {
  body.partsDirty = false;
  // A kinematic body has no rigid body; its solids are in the world on their own.
  if (!body.rigid) return;
  btRigidBody& rigid = *body.rigid;
  // Taken out and added again at the end, so pairs and cached contacts of the old shape are
  // dropped.
  if (rigid.isInWorld()) world_->removeRigidBody(&rigid);
  auto& parts = body.parts;
  btCollisionShape* shape = &body.empty;
  std::unique_ptr<btCompoundShape> compound;
  // One collider on the body's own object with no offset has the body's pose, so its shape can
  // serve directly and the compound is spared.
  bool single = parts.size() == 1 && parts[0]->object == body.object &&
                parts[0]->collider->center == glm::vec3(0.0f);
  if (single) {
    parts[0]->pose = btTransform::getIdentity();
    parts[0]->partIndex = 0;
    shape = parts[0]->shape.shape.get();
  } else if (!parts.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
      parts[i]->pose = PartPose(body, *parts[i]);
      parts[i]->partIndex = static_cast<int>(i);
      compound->addChildShape(parts[i]->pose, parts[i]->shape.shape.get());
    }
    shape = compound.get();
  }
  rigid.setCollisionShape(shape);
  // Replaces the old compound only after the rigid body has stopped pointing at it.
  body.compound = std::move(compound);
  // Comes after the poses are set, since the inertia is worked out from them.
  ApplySettings(body);
  world_->addRigidBody(&rigid, 1, -1);
}

void BulletWorld::Impl::ApplySettings(BodyRecord& body) {
  BodySettings settings = SettingsOf(*body.body);
  btRigidBody& rigid = *body.rigid;
  // Logged when the bad value first shows up, not again while it stays the same.
  if (settings.mass <= 0 && settings.mass != body.applied.mass)
    runtime_.Log().Error("{}: Rigidbody.mass must be above 0, not {}", body.object->Path(),
                         settings.mass);
  body.applied = settings;
  // Bullet reads mass 0 as static, so zero and negative masses become a gram.
  float mass = std::max(settings.mass, 1e-3f);
  scratchParts_.clear();
  for (const ColliderRecord* part : body.parts)
    scratchParts_.push_back({part->shape.shape.get(), part->pose, part->shape.volume});
  rigid.setMassProps(mass, InertiaOf(scratchParts_, mass));
  // setMassProps changes the inertia in the body's own frame; this brings the one in world axes up
  // to date with it.
  rigid.updateInertiaTensor();
  rigid.setDamping(Damping(settings.drag), Damping(settings.angularDrag));
  rigid.setAngularFactor(btVector3(settings.freeze[0] ? 0 : 1, settings.freeze[1] ? 0 : 1,
                                   settings.freeze[2] ? 0 : 1));
  int flags = rigid.getFlags();
  if (settings.useGravity) {
    rigid.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(world_->getGravity());
  } else {
    // Zero gravity alone would not last: Bullet gives world gravity to a body without this flag
    // when it is added or when the world's gravity changes.
    rigid.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
}

void BulletWorld::Impl::Step(double seconds) {
  DetectChanges();
  // Must come before SyncPoses, which relies on the modes, part indices and compounds settled
  // here.
  Settle();
  float dt = static_cast<float>(seconds);
  SyncPoses(dt);
  // The near callback fills this during the simulation below.
  hits_.clear();
  // With no substeps allowed, Bullet takes dt as a single step, so a pair goes through the near
  // callback once.
  world_->stepSimulation(dt, 0, dt);
  // Done before contacts are delivered, so handlers find objects where this step left them.
  WriteBack();
  CollectContacts();
}

// Polls the component fields and the object's parent and scale, so direct edits to them are picked
// up at the next step.
void BulletWorld::Impl::DetectChanges() {
  for (auto& body : bodies_) {
    if (body->body->isKinematic != body->kinematic) {
      stale_ = true;
    } else if (body->rigid && !body->partsDirty && !(SettingsOf(*body->body) == body->applied)) {
      // Skipped for a body waiting to be rebuilt, as RebuildBody applies the settings itself.
      ApplySettings(*body);
    }
  }
  for (auto& record : colliders_) {
    if (record->object->Parent() != record->parentSeen ||
        record->collider->isTrigger != record->trigger) {
      stale_ = true;
      continue;  // Resolve builds the shape it needs
    }
    // Not in Bullet yet, so there is nothing to reshape.
    if (record->mode == ColliderRecord::Mode::Out) continue;
    ShapeKey key = KeyOf(*record->collider, record->object->LossyScale(),
                         record->mode == ColliderRecord::Mode::Part);
    if (!(key == record->key)) Reshape(*record, key);
  }
}

void BulletWorld::Impl::SyncPoses(float seconds) {
  for (auto& record : colliders_) {
    if (record->mode == ColliderRecord::Mode::Alone) {
      btTransform pose = AlonePose(*record);
      if (pose == record->pose) continue;
      record->pose = pose;
      // The interpolation transform is left at the old pose on purpose: for a kinematic object
      // Bullet takes the gap as motion, and so what it hits is pushed.
      record->alone->setWorldTransform(pose);
      // Kinematic ones are active and updated by Bullet; static ones only on request.
      if (!IsKinematicInBullet(*record)) world_->updateSingleAabb(record->alone.get());
    } else if (record->mode == ColliderRecord::Mode::Part &&
               record->object != record->host->object && record->host->compound) {
      // Parts on child objects can move within the body, so the compound's child is moved with
      // them. Parts on the body's own object cannot, except by a changed centre, which goes
      // through the key.
      btTransform pose = PartPose(*record->host, *record);
      if (pose == record->pose) continue;
      record->pose = pose;
      record->host->compound->updateChildTransform(record->partIndex, pose);
    }
  }
  for (auto& body : bodies_) {
    Object& object = *body->object;
    if (body->rigid) {
      // Local poses are compared, so moving a parent does not count as moving the body, which
      // stays where Bullet has it in the scene.
      if (object.LocalPosition() == body->writtenPosition &&
          object.LocalRotation() == body->writtenRotation)
        continue;
      btTransform pose = PoseOf(object);
      body->rigid->setWorldTransform(pose);
      // Both transforms are set, so the move is a jump; the body's velocity is left as it was.
      body->rigid->setInterpolationWorldTransform(pose);
      body->writtenPosition = object.LocalPosition();
      body->writtenRotation = object.LocalRotation();
    } else {
      // Shifts the previous pose back before recording the new one; two poses are needed for a
      // speed.
      body->lastPosition = body->position;
      body->lastRotation = body->rotation;
      body->position = object.Position();
      body->rotation = object.Rotation();
      body->stepSeconds = seconds;
      body->tracked = std::min(body->tracked + 1, 2);
    }
  }
}

void BulletWorld::Impl::WriteBack() {
  for (auto& body : bodies_) {
    if (!body->rigid) continue;
    const btTransform& pose = body->rigid->getWorldTransform();
    Object& object = *body->object;
    object.SetPosition(ToGlm(pose.getOrigin()));
    object.SetRotation(ToGlm(pose.getRotation()));
    // Read back instead of reusing the values set above: the comparison in SyncPoses is exact, and
    // going through the parent may round them.
    body->writtenPosition = object.LocalPosition();
    body->writtenRotation = object.LocalRotation();
  }
}

// Runs in Bullet's collision pass, before bodies are moved, so overlaps belong to the poses the
// step started with.
void BulletWorld::Impl::TriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
  // Each side is one collider standing alone or the solid parts of a dynamic body.
  auto forEachPart = [](const btCollisionObject& object, auto&& visit) {
    if (object.getUserIndex() == kColliderEntry) {
      auto* record = static_cast<ColliderRecord*>(object.getUserPointer());
      visit(*record, *object.getCollisionShape(), object.getWorldTransform());
      return;
    }
    auto* body = static_cast<BodyRecord*>(object.getUserPointer());
    if (!body->compound) {  // one shape at the body's origin, or none
      if (!body->parts.empty())
        visit(*body->parts[0], *object.getCollisionShape(), object.getWorldTransform());
      return;
    }
    for (ColliderRecord* part : body->parts)
      visit(*part, *part->shape.shape, object.getWorldTransform() * part->pose);
  };
  // Tests each part of one side against each part of the other, so a body with three parts inside
  // one trigger gives three hits.
  forEachPart(a, [&](ColliderRecord& ra, const btCollisionShape& sa, const btTransform& ta) {
    forEachPart(b, [&](ColliderRecord& rb, const btCollisionShape& sb, const btTransform& tb) {
      if (ShapesOverlap(sa, ta, sb, tb)) hits_.push_back({&ra, &rb});
    });
  });
}

// Gives null for a body without solid parts. The index can be used directly because RebuildBody
// adds children in the order of `parts`.
ColliderRecord* BulletWorld::Impl::PartAt(const btCollisionObject& object, int index) const {
  if (object.getUserIndex() == kColliderEntry)
    return static_cast<ColliderRecord*>(object.getUserPointer());
  auto* body = static_cast<BodyRecord*>(object.getUserPointer());
  if (body->parts.empty()) return nullptr;
  // A compound names the child in the contact point; a single shape has only one.
  if (body->compound && index >= 0 && static_cast<size_t>(index) < body->parts.size())
    return body->parts[index];
  return body->parts[0];
}

// The body is named only when it sits on another object than the collider; otherwise that field
// stays null.
ContactSide BulletWorld::Impl::SideOf(const ColliderRecord& record) const {
  Object* body =
      record.host && record.host->object != record.object ? record.host->object : nullptr;
  return {record.objectOrder, record.object, body, record.collider, record.sequence};
}

void BulletWorld::Impl::CollectContacts() {
  touches_.clear();
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      // A point 0.005 m apart counts and one at 0.015 m does not. The first near enough settles
      // the manifold, which gives at most one touch.
      if (point.getDistance() > kTouchDistance) continue;
      ColliderRecord* a = PartAt(*manifold.getBody0(), point.m_index0);
      ColliderRecord* b = PartAt(*manifold.getBody1(), point.m_index1);
      if (a && b) touches_.push_back({a, b});
      break;
    }
  }
  // If the generation moved, the old lists may hold pointers to destroyed records, so the
  // comparison of lists is skipped and both count as changed.
  bool sameColliders = generation_ == lastGeneration_;
  bool overlapsChanged = !sameColliders || hits_ != lastHits_;
  bool touchesChanged = !sameColliders || touches_ != lastTouches_;
  if (overlapsChanged)
    for (const Hit& hit : hits_) tracker_.AddOverlap(SideOf(*hit.a), SideOf(*hit.b));
  if (touchesChanged)
    for (const Hit& touch : touches_) tracker_.AddTouch(SideOf(*touch.a), SideOf(*touch.b));
  // Swapping keeps the storage of both vectors for the next step.
  lastHits_.swap(hits_);
  lastTouches_.swap(touches_);
  lastGeneration_ = generation_;
  // Last: handlers may add or remove colliders, which moves the generation on.
  tracker_.Deliver(overlapsChanged, touchesChanged);
}

// Settles first so that a pending change of kind has made or dropped the rigid body. Kinematic
// bodies and ones without a record ignore the call.
void BulletWorld::Impl::SetVelocity(Rigidbody& body, glm::vec3 velocity) {
  Settle();
  if (!body.record_ || !body.record_->rigid) return;
  body.record_->rigid->setLinearVelocity(ToBt(velocity));
}

// Bullet knows the speed of a dynamic body. A kinematic one's comes from its last two poses: x
// going from 1.0 to 1.1 in a 0.02 s step is 5 m/s. It is zero until two poses are recorded.
glm::vec3 BulletWorld::Impl::Velocity(const Rigidbody& body) {
  Settle();
  if (!body.record_) return glm::vec3(0.0f);
  const BodyRecord& record = *body.record_;
  if (!record.rigid)
    return record.tracked < 2 ? glm::vec3(0.0f)
                              : (record.position - record.lastPosition) / record.stepSeconds;
  return ToGlm(body.record_->rigid->getLinearVelocity());
}

void BulletWorld::Impl::SetAngularVelocity(Rigidbody& body, glm::vec3 velocity) {
  Settle();
  if (!body.record_ || !body.record_->rigid) return;
  body.record_->rigid->setAngularVelocity(ToBt(velocity));
}

glm::vec3 BulletWorld::Impl::AngularVelocity(const Rigidbody& body) {
  Settle();
  if (!body.record_) return glm::vec3(0.0f);
  const BodyRecord& record = *body.record_;
  if (!record.rigid) {
    if (record.tracked < 2) return glm::vec3(0.0f);
    // The rotation that takes the last pose to the current one, in world axes.
    glm::quat turn = record.rotation * glm::inverse(record.lastRotation);
    // q and -q are the same rotation; a w of at least 0 picks the shorter way, so a turn of 350
    // degrees reads as 10 degrees the other way.
    if (turn.w < 0) turn = -turn;
    float angle = glm::angle(turn);
    // A turn this small has no dependable axis, so it counts as none.
    return angle > 1e-6f ? glm::axis(turn) * (angle / record.stepSeconds) : glm::vec3(0.0f);
  }
  return ToGlm(body.record_->rigid->getAngularVelocity());
}

void BulletWorld::Impl::AddForce(Rigidbody& body, glm::vec3 force) {
  Settle();
  // Bullet sums forces until the end of the next step, then clears them.
  if (body.record_ && body.record_->rigid) body.record_->rigid->applyCentralForce(ToBt(force));
}

void BulletWorld::Impl::AddRelativeTorque(Rigidbody& body, glm::vec3 torque) {
  Settle();
  if (!body.record_ || !body.record_->rigid) return;
  btRigidBody& rigid = *body.record_->rigid;
  // The torque is given in the body's axes and Bullet wants world axes, so it is rotated by the
  // body's orientation first.
  rigid.applyTorque(rigid.getWorldTransform().getBasis() * ToBt(torque));
}

// Settles first so the answer reflects bodies added or removed since the last step. Triggers and
// colliders under kinematic bodies have a host too.
Rigidbody* BulletWorld::Impl::AttachedRigidbody(const Collider& collider) {
  Settle();
  ColliderRecord* record = collider.record_;
  return record && record->host ? record->host->body : nullptr;
}

BulletWorld::BulletWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}
// Defaulted here because destroying impl_ needs the full definition of Impl.
BulletWorld::~BulletWorld() = default;
void BulletWorld::SetGravity(glm::vec3 gravity) {
  impl_->SetGravity(gravity);
}
glm::vec3 BulletWorld::Gravity() const {
  return impl_->Gravity();
}
// Contact handlers run inside this call, after the poses are written.
void BulletWorld::Step(double seconds) {
  impl_->Step(seconds);
}
void BulletWorld::Settle() {
  impl_->Settle();
}
PhysicsStats BulletWorld::Stats() const {
  return impl_->Stats();
}
void BulletWorld::Add(Rigidbody& body) {
  impl_->Add(body);
}
void BulletWorld::Remove(Rigidbody& body) {
  impl_->Remove(body);
}
void BulletWorld::Add(Collider& collider) {
  impl_->Add(collider);
}
void BulletWorld::Remove(Collider& collider) {
  impl_->Remove(collider);
}
void BulletWorld::SetVelocity(Rigidbody& body, glm::vec3 velocity) {
  impl_->SetVelocity(body, velocity);
}
// Not const, since settling may rebuild bodies before the speed is read.
glm::vec3 BulletWorld::Velocity(const Rigidbody& body) {
  return impl_->Velocity(body);
}
void BulletWorld::SetAngularVelocity(Rigidbody& body, glm::vec3 velocity) {
  impl_->SetAngularVelocity(body, velocity);
}
glm::vec3 BulletWorld::AngularVelocity(const Rigidbody& body) {
  return impl_->AngularVelocity(body);
}
void BulletWorld::AddForce(Rigidbody& body, glm::vec3 force) {
  impl_->AddForce(body, force);
}
void BulletWorld::AddRelativeTorque(Rigidbody& body, glm::vec3 torque) {
  impl_->AddRelativeTorque(body, torque);
}
Rigidbody* BulletWorld::AttachedRigidbody(const Collider& collider) {
  return impl_->AttachedRigidbody(collider);
}
void BulletWorld::MarkStale() {
  impl_->MarkStale();
}

}  // namespace didud
