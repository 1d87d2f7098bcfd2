/*
 * Implements the object tree: lifetime, activation, lookup by name or path, sibling order and
 * change of parent. A parent owns its children, while the world owns the roots and gives access to
 * the sibling lists. A change of active flag or of parent ends in the world's RefreshActivation,
 * because either can change what is active further down the subtree.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud {

Object::Object(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(runtime.Transforms().Acquire()) {
  Register(runtime.Handles(), this);
}

Object::~Object() {
  // Components go before children, so no component outlives an object it may point at
  // through a raw pointer during its own destructor.
  components_.clear();
  children_.clear();
  Unregister();
  // Given back last, so the destructors of components and children still find this object's
  // transform in place.
  runtime_->Transforms().Release(transform_);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  runtime_->GetWorld().RefreshActivation(*this);
}

// Looks at direct children only, active or not, and returns the first match.
Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

// Takes one name per step: "Arm/Hand" finds the child "Arm", then its child "Hand". An empty path
// gives this object, and a name that is not found ends the walk with null.
Object* Object::FindPath(std::string_view path) const {
  const Object* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

size_t Object::SiblingIndex() const {
  const auto& siblings = runtime_->GetWorld().SiblingsOf(const_cast<Object&>(*this));
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  if (!inWorld_) return;
  auto& siblings = runtime_->GetWorld().SiblingsOf(*this);
  size_t from = SiblingIndex();
  // An index past the end means the last place. The list holds at least this object, so the
  // subtraction cannot go below zero.
  index = std::min(index, siblings.size() - 1);
  // Rotating only the span between the two places keeps the others in order. In A B C D, moving A
  // to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < index) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + index + 1);
  } else if (from > index) {
    std::rotate(siblings.begin() + index, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

void Object::SetParent(Object* parent, bool keepWorldTransform) {
  assert((!parent || parent->runtime_ == runtime_) && "a parent of another runtime");
  // IsDescendantOf counts the object itself, so this also refuses to make an object its own
  // parent. Without it a subtree could end up owning itself.
  if (parent == parent_ || (parent && parent->IsDescendantOf(*this))) return;
  // Templates being built are linked by their builder, which owns them.
  if (!inWorld_ || (parent && !parent->inWorld_)) return;
  // Read before the move, while these values still come from the old parent.
  glm::vec3 position = Position();
  glm::quat rotation = Rotation();
  glm::vec3 scale = LossyScale();
  World& world = runtime_->GetWorld();
  // From here this pointer owns the object. It must be pushed into a new list below, or the object
  // would be destroyed on return.
  std::unique_ptr<Object> self = world.Detach(*this);
  parent_ = parent;
  if (parent) {
    // The subtree now lives and dies with its new parent's part of the world.
    bool kept = parent->keptAlive_;
    ForEachInSubtree([kept](Object& o) { o.keptAlive_ = kept; });
    parent->children_.push_back(std::move(self));
  } else {
    (keptAlive_ ? world.kept_ : world.roots_).push_back(std::move(self));
  }
  if (keepWorldTransform) {
    SetPosition(position);
    SetRotation(rotation);
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Divided axis by axis: a scene scale of 6 under a parent of scale 2 is stored as 3.
    transform_->localScale = scale / parentScale;
  }
  world.RefreshActivation(*this);
}

// Starts at the object itself, so each object counts as its own descendant.
bool Object::IsDescendantOf(const Object& ancestor) const {
  for (const Object* at = this; at; at = at->parent_)
    if (at == &ancestor) return true;
  return false;
}

std::string Object::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// Null, with a log line, when the type was not registered with this runtime.
Component* Object::AddComponent(std::type_index type) {
  const TypeInfo* info = runtime_->Types().Find(type);
  if (!info) {
    runtime_->Log().Error("{}: AddComponent of an unregistered type", Path());
    return nullptr;
  }
  return AddComponent(*info);
}

Component* Object::AddComponent(const TypeInfo& type) {
  return &runtime_->GetWorld().AddComponent(*this, type);
}

}  // namespace didud
