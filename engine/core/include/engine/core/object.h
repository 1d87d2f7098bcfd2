#pragma once
// A scene object: a name, one tag, an own active flag and an active-in-hierarchy flag,
// a transform, ordered children and components. A scene owns its root objects, an
// object owns its children and its components; everything else holds Weak handles.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/call_arg.h"
#include "engine/core/component.h"
#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/transform_pool.h"

namespace didud {

enum class Space { Self, World };

class Object : public Handled {
 public:
  /// Objects are made by the World (CreateObject, Instantiate, scene loading).
  Object(Runtime& runtime, std::string name);
  ~Object();

  Runtime& GetRuntime() const { return *runtime_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return activeSelf_; }
  /// Active as a player sees it: its own flag and every ancestor's are set.
  bool ActiveInHierarchy() const { return transform_->activeInHierarchy; }
  /// Runs the created/enabled (or disabled) hooks of the affected components at once.
  void SetActive(bool active);
  /// Marked by Runtime::Destroy; the object goes at the end of the frame.
  bool PendingDestroy() const { return pendingDestroy_; }

  // Hierarchy.
  Object* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  /// Inactive children too; null past the end.
  Object* Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  /// The first direct child with this name, inactive ones too.
  Object* FindChild(std::string_view name) const;
  /// Follows "a/b/c" through direct children by name, inactive ones too.
  Object* FindPath(std::string_view path) const;
  /// Position among the parent's children (or among the scene's roots).
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  /// Moves the object under `parent` (null: a scene root), as the last child.
  void SetParent(Object* parent, bool keepWorldTransform = true);
  bool IsDescendantOf(const Object& ancestor) const;
  /// "Root/Child/Name", for log lines and dumps.
  std::string Path() const;
  /// This object, then its descendants depth-first, inactive ones too.
  template <class F>
  void ForEachInSubtree(F&& visit) {
    visit(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(visit);
  }

  // Components.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// Adds a registered type; runs its created/enabled hooks at once if the object is active.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::type_index(typeid(T))));
  }
  Component* AddComponent(std::type_index type);
  Component* AddComponent(const TypeInfo& type);

  /// Calls `method` on every component of this object that lists it, if the object is
  /// active in the hierarchy; with no receiver nothing happens.
  void SendMessage(std::string_view method, const CallArg& arg = {});

  // Transform. Positions in scene units, angles in degrees, rotations also as quaternions.
  glm::vec3 LocalPosition() const { return transform_->localPosition; }
  void SetLocalPosition(glm::vec3 position) { transform_->localPosition = position; }
  glm::quat LocalRotation() const { return transform_->localRotation; }
  void SetLocalRotation(glm::quat rotation) { transform_->localRotation = rotation; }
  glm::vec3 LocalScale() const { return transform_->localScale; }
  void SetLocalScale(glm::vec3 scale) { transform_->localScale = scale; }
  /// Each angle in 0..360, applied z first, then x, then y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const;  ///< +z of the object
  glm::vec3 Right() const;    ///< +x
  glm::vec3 Up() const;       ///< +y
  glm::mat4 LocalToWorld() const;

  void Translate(glm::vec3 offset, Space space = Space::Self);
  /// Rotates by Euler angles about the object's own axes or the scene's.
  void Rotate(glm::vec3 degrees, Space space = Space::Self);
  /// Turns +z toward `target` (a scene position), keeping `up` as near as it can.
  void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

  /// The activity flag and local transform where they are kept, for a system that sweeps
  /// many objects each frame; the entry stays in place for the object's life.
  TransformEntry& Transform() { return *transform_; }

 private:
  friend class World;
  friend class SceneLoader;

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool inWorld_ = false;  // attached to the scene or kept alive (not a detached template)
  bool keptAlive_ = false;
  bool pendingDestroy_ = false;
  TransformEntry* transform_;  // in the runtime's pool; activity in the hierarchy too
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

/// Euler angles (degrees, z then x then y) to a rotation, and back into 0..360.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

}  // namespace didud
