#pragma once
// The live objects of a runtime: the scene's roots in file order, then the objects kept
// alive across loads. The World runs the activation rules and the component hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace didud {

/// Components that override one hook, in the order they started running. Removal
/// leaves a hole that Compact closes at the end of the frame.
class HookList {
 public:
  explicit HookList(int hook) : hook_(hook) {}
  void Add(Component& component);
  void Remove(Component& component);
  /// Components added during the pass wait for the next one.
  template <class F>
  void ForEach(F&& visit) {
    size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = items_[i]) visit(*c);
  }
  void Compact();
  size_t Size() const { return items_.size(); }

 private:
  int hook_;
  bool holes_ = false;
  std::vector<Component*> items_;
};

class World {
 public:
  explicit World(Runtime& runtime);
  ~World();

  /// A new active object: under `parent`, or a scene root.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// An object outside the world (no hooks run) for building scenes and copies.
  std::unique_ptr<Object> CreateDetached(std::string name);
  /// Makes a detached object a scene root (or a child of `parent`) and activates it.
  Object& Attach(std::unique_ptr<Object> object, Object* parent = nullptr);
  /// Makes loaded roots the scene: every object is in place and flagged active before the
  /// first created hook runs (lookups by name work there); hooks then run in file order.
  void AttachScene(std::vector<std::unique_ptr<Object>> roots);
  /// Adds a component of a registered type; hooks run at once if the object is active.
  Component& AddComponent(Object& object, const TypeInfo& type);
  /// A copy of `original` and its subtree: registered fields are copied, references into
  /// the copied subtree point at the copies. Detached; Attach it to bring it to life.
  std::unique_ptr<Object> Copy(const Object& original);
  /// Links a detached child under a detached parent while a tree is being built.
  void AppendDetachedChild(Object& parent, std::unique_ptr<Object> child);

  /// Marks the object and its subtree; it goes at the end of the frame.
  void Destroy(Object& object);
  /// Moves a root (or detaches a child first) into the kept-alive list.
  void KeepAlive(Object& object);
  /// Destroys every object not kept alive, now, with their hooks.
  void DestroyScene();
  /// End of frame: the objects marked by Destroy go.
  void FlushDestroyed();

  /// First active object with this name, in hierarchy order.
  Object* Find(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  /// Depth-first over the scene's roots, then the kept-alive objects; inactive ones too.
  /// Stops when `visit` returns false.
  void ForEach(const std::function<bool(Object&)>& visit) const;
  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  const std::vector<std::unique_ptr<Object>>& KeptAlive() const { return kept_; }

  // The activation rules, called by Object and Component.
  void RefreshActivation(Object& object);
  void SyncComponent(Component& component);

  // Frame steps.
  void RunStarts();
  void RunUpdates();
  void RunAfterUpdates();
  void RunPhysicsSteps();
  void EndFrame();

  size_t UpdateCount() const { return updates_.Size(); }

 private:
  friend class Object;

  std::unique_ptr<Object> Detach(Object& object);
  std::vector<std::unique_ptr<Object>>& SiblingsOf(Object& object);
  void DestroyNow(Object& object);
  void Propagate(Object& object, bool parentActive, std::vector<Object*>& changed);
  void SyncObject(Object& object);

  Runtime& runtime_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> kept_;
  std::vector<Weak<Component>> startQueue_, starting_;
  std::vector<Weak<Object>> destroyQueue_;
  HookList updates_{0}, afterUpdates_{1}, physicsSteps_{2};
};

}  // namespace didud
