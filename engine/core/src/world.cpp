/*
 * Owns the object trees, as scene roots and kept-alive roots, and drives the life of their
 * components. A change of activation is first spread down the tree, then each changed object is
 * synced, which calls the created, enabled and disabled hooks and enters components in the
 * per-hook lists. The Run methods walk those lists, each in its own frame phase. Destroy only
 * queues an object; EndFrame carries it out and then closes the gaps left in the lists.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine_runner.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace didud {

// The component remembers its index in this list, so Remove needs no search.
void HookList::Add(Component& component) {
  component.hookSlots_[hook_] = static_cast<int32_t>(items_.size());
  items_.push_back(&component);
}

// Leaves a null instead of erasing, so the other components' stored slots stay right. A negative
// slot means not listed, which lets callers remove from lists the component was not in.
void HookList::Remove(Component& component) {
  int32_t& slot = component.hookSlots_[hook_];
  if (slot < 0) return;
  items_[slot] = nullptr;
  slot = -1;
  holes_ = true;
}

// Slides the entries down in order and rewrites their slots: [A, null, C] becomes [A, C] and C's
// slot goes from 2 to 1. Indices shift, so it must not run during a pass over the list.
void HookList::Compact() {
  if (!holes_) return;
  size_t kept = 0;
  for (Component* c : items_) {
    if (!c) continue;
    c->hookSlots_[hook_] = static_cast<int32_t>(kept);
    items_[kept++] = c;
  }
  items_.resize(kept);
  holes_ = false;
}

World::World(Runtime& runtime) : runtime_(runtime) {}

World::~World() {
  DestroyScene();
  while (!kept_.empty()) DestroyNow(*kept_.back());
}

Object& World::CreateObject(std::string name, Object* parent) {
  return Attach(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<Object> World::CreateDetached(std::string name) {
  return std::make_unique<Object>(runtime_, std::move(name));
}

Object& World::Attach(std::unique_ptr<Object> object, Object* parent) {
  Object& attached = *object;
  attached.parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  // Must come before RefreshActivation, which takes inWorld_ as the parent state of a root.
  attached.ForEachInSubtree([](Object& o) { o.inWorld_ = true; });
  RefreshActivation(attached);
  return attached;
}

void World::AttachScene(std::vector<std::unique_ptr<Object>> roots) {
  std::vector<Object*> changed;
  size_t first = roots_.size();
  for (auto& root : roots) {
    root->ForEachInSubtree([](Object& o) { o.inWorld_ = true; });
    roots_.push_back(std::move(root));
  }
  // Activation is settled for all the new roots before any hook runs, so a hook in the first root
  // already sees the last one as active.
  for (size_t i = first; i < roots_.size(); ++i) Propagate(*roots_[i], true, changed);
  for (Object* o : changed) SyncObject(*o);
}

Component& World::AddComponent(Object& object, const TypeInfo& type) {
  std::unique_ptr<Component> created = type.create();
  Component& component = *created;
  component.owner_ = &object;
  component.type_ = &type;
  component.Register(runtime_.Handles(), static_cast<Component*>(&component));
  object.components_.push_back(std::move(created));
  // On an inactive object the component gets no hooks yet; they follow when the object becomes
  // active.
  if (object.ActiveInHierarchy()) SyncComponent(component);
  return component;
}

std::vector<std::unique_ptr<Object>>& World::SiblingsOf(Object& object) {
  if (object.parent_) return object.parent_->children_;
  return object.keptAlive_ ? kept_ : roots_;
}

// Hands ownership to the caller. The object must be in the list SiblingsOf picks, so parent_ and
// keptAlive_ have to match where it really is.
std::unique_ptr<Object> World::Detach(Object& object) {
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& o) { return o.get() == &object; });
  assert(it != siblings.end());
  std::unique_ptr<Object> detached = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  return detached;
}

void World::Destroy(Object& object) {
  if (object.pendingDestroy_) return;
  // Marking the whole subtree makes a later Destroy on a child do nothing, since the child goes
  // with its parent.
  object.ForEachInSubtree([](Object& o) { o.pendingDestroy_ = true; });
  destroyQueue_.push_back(&object);
}

void World::KeepAlive(Object& object) {
  if (object.keptAlive_ && !object.parent_) return;
  if (object.parent_) object.SetParent(nullptr);
  // Detach comes before the flags change, because SiblingsOf uses keptAlive_ to choose the list to
  // search.
  std::unique_ptr<Object> moved = Detach(object);
  object.ForEachInSubtree([](Object& o) { o.keptAlive_ = true; });
  kept_.push_back(std::move(moved));
}

// Runs the disabled hooks first, then OnDestroyed from parent to children while the whole subtree
// still exists, and frees it last.
void World::DestroyNow(Object& object) {
  object.ForEachInSubtree([](Object& o) { o.pendingDestroy_ = true; });
  if (object.activeSelf_ && object.ActiveInHierarchy()) {
    // Deactivating runs the disabled hooks and ends the routines of the whole subtree.
    object.activeSelf_ = false;
    RefreshActivation(object);
  }
  object.ForEachInSubtree([](Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      // OnDestroyed pairs with OnCreated: a component whose object was never active gets neither.
      if (c.created_) c.OnDestroyed();
    }
  });
  if (object.inWorld_) {
    std::unique_ptr<Object> gone = Detach(object);
  }
}

void World::DestroyScene() {
  while (!roots_.empty()) DestroyNow(*roots_.back());
}

void World::FlushDestroyed() {
  // Destroying may queue more destroys (an OnDestroyed hook); those go this frame too.
  while (!destroyQueue_.empty()) {
    // Weak handles, because an earlier entry in the queue may already have freed a later one.
    std::vector<Weak<Object>> queue;
    queue.swap(destroyQueue_);
    for (const Weak<Object>& weak : queue)
      if (Object* object = weak.Get()) DestroyNow(*object);
  }
}

// Returns the first active match, scene roots before kept ones and parents before their children,
// or null. Inactive objects are not found.
Object* World::Find(std::string_view name) const {
  Object* found = nullptr;
  ForEach([&](Object& o) {
    if (o.ActiveInHierarchy() && o.name_ == name) found = &o;
    return found == nullptr;
  });
  return found;
}

Object* World::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  ForEach([&](Object& o) {
    if (o.ActiveInHierarchy() && o.tag_ == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> found;
  ForEach([&](Object& o) {
    if (o.ActiveInHierarchy() && o.tag_ == tag) found.push_back(&o);
    return true;
  });
  return found;
}

namespace {
// Depth first; a false from the visitor ends the whole walk, not just this branch.
bool Visit(Object& object, const std::function<bool(Object&)>& visit) {
  if (!visit(object)) return false;
  for (size_t i = 0; i < object.ChildCount(); ++i)
    if (!Visit(*object.Child(i), visit)) return false;
  return true;
}
}  // namespace

void World::ForEach(const std::function<bool(Object&)>& visit) const {
  for (const auto& root : roots_)
    if (!Visit(*root, visit)) return;
  for (const auto& root : kept_)
    if (!Visit(*root, visit)) return;
}

void World::RefreshActivation(Object& object) {
  bool parentActive = object.parent_ ? object.parent_->ActiveInHierarchy() : object.inWorld_;
  std::vector<Object*> changed;
  Propagate(object, parentActive, changed);
  for (Object* o : changed) SyncObject(*o);
}

void World::Propagate(Object& object, bool parentActive, std::vector<Object*>& changed) {
  bool active = parentActive && object.activeSelf_;
  // A child's state depends on its ancestors only through this one, so if it is unchanged the
  // subtree is already right. Switching on the parent of a self-inactive object stops here.
  if (active == object.ActiveInHierarchy()) return;
  object.transform_->activeInHierarchy = active;
  changed.push_back(&object);
  for (auto& child : object.children_) Propagate(*child, active, changed);
}

void World::SyncObject(Object& object) {
  // By index: a hook may add components to this very object.
  for (size_t i = 0; i < object.components_.size(); ++i) SyncComponent(*object.components_[i]);
  // A second pass, after the disabled hooks, so it also ends routines that those hooks started and
  // those of components that were not enabled.
  if (!object.ActiveInHierarchy())
    for (size_t i = 0; i < object.components_.size(); ++i)
      runtime_.Routines().StopAllOf(*object.components_[i]);
}

void World::SyncComponent(Component& c) {
  Object& object = *c.owner_;
  if (object.ActiveInHierarchy() && !c.created_) {
    c.created_ = true;
    c.OnCreated();
  }
  // Worked out after OnCreated, so a hook that changes enabled_ there is respected.
  bool run = object.ActiveInHierarchy() && c.enabled_;
  if (run && !c.running_) {
    // Set before the hooks run, so a nested sync of the same component does not enter it in the
    // lists twice.
    c.running_ = true;
    uint32_t hooks = c.type_->hooks;
    if (hooks & kHookUpdate) updates_.Add(c);
    if (hooks & kHookAfterUpdate) afterUpdates_.Add(c);
    if (hooks & kHookPhysicsStep) physicsSteps_.Add(c);
    // Switching off and on before the start queues the component twice; the started_ check in
    // RunStarts drops the second entry.
    if (!c.started_) startQueue_.push_back(&c);
    c.OnEnabled();
  } else if (!run && c.running_) {
    c.running_ = false;
    updates_.Remove(c);
    afterUpdates_.Remove(c);
    physicsSteps_.Remove(c);
    c.OnDisabled();
  }
}

void World::RunStarts() {
  assert(runtime_.Phase() == FramePhase::Starts && "start hooks out of their place in the frame");
  // The swap leaves startQueue_ empty for components enabled by an OnStart hook; they start on the
  // next call.
  starting_.swap(startQueue_);
  for (const Weak<Component>& weak : starting_) {
    Component* c = weak.Get();
    if (c && c->running_ && !c->started_) {
      c->started_ = true;
      c->OnStart();
    }
  }
  starting_.clear();
}

void World::RunUpdates() {
  assert(runtime_.Phase() == FramePhase::Updates && "frame updates out of their place");
  // A component enabled after this frame's starts is already listed but skipped until its OnStart
  // has run, so OnStart comes before the first OnUpdate.
  updates_.ForEach([](Component& c) {
    if (c.started_) c.OnUpdate();
  });
}

void World::RunAfterUpdates() {
  assert(runtime_.Phase() == FramePhase::AfterUpdates && "after-updates out of their place");
  afterUpdates_.ForEach([](Component& c) {
    if (c.started_) c.OnAfterUpdate();
  });
}

void World::RunPhysicsSteps() {
  assert(runtime_.Phase() == FramePhase::Physics && "physics steps out of their place");
  physicsSteps_.ForEach([](Component& c) {
    if (c.started_) c.OnPhysicsStep();
  });
}

void World::EndFrame() {
  // Destroying leaves holes in the hook lists, so it goes before compacting.
  FlushDestroyed();
  updates_.Compact();
  afterUpdates_.Compact();
  physicsSteps_.Compact();
}

}  // namespace didud
