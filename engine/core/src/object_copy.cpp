// Copies of objects (instantiating a template at run time): registered fields are copied
// value by value, and references into the copied subtree are moved onto the copies, so a
// copied blood burst points at its own particles, not at the template's.

#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud {

namespace {

using Remap = std::unordered_map<const void*, const Handled*>;

void CopyValue(const FieldShape& shape, const void* from, void* to, const Remap& remap) {
  switch (shape.kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(to) = *static_cast<const bool*>(from);
      return;
    case FieldKind::Int:
      *static_cast<int*>(to) = *static_cast<const int*>(from);
      return;
    case FieldKind::Float:
      *static_cast<float*>(to) = *static_cast<const float*>(from);
      return;
    case FieldKind::Double:
      *static_cast<double*>(to) = *static_cast<const double*>(from);
      return;
    case FieldKind::String:
      *static_cast<std::string*>(to) = *static_cast<const std::string*>(from);
      return;
    case FieldKind::Vec2:
      *static_cast<glm::vec2*>(to) = *static_cast<const glm::vec2*>(from);
      return;
    case FieldKind::Vec3:
      *static_cast<glm::vec3*>(to) = *static_cast<const glm::vec3*>(from);
      return;
    case FieldKind::Vec4:
      *static_cast<glm::vec4*>(to) = *static_cast<const glm::vec4*>(from);
      return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      const auto& source = *static_cast<const WeakBase*>(from);
      auto& target = *static_cast<WeakBase*>(to);
      target = source;
      // Only targets inside the copied subtree are in the map. A reference to an object elsewhere,
      // or an empty one, finds no entry and stays as assigned above.
      auto moved = remap.find(source.Raw());
      if (moved != remap.end()) target.Assign(moved->second);
      return;
    }
    case FieldKind::Asset:
      *static_cast<AssetRefBase*>(to) = *static_cast<const AssetRefBase*>(from);
      return;
    case FieldKind::Calls: {
      auto& target = *static_cast<CallList*>(to);
      target = *static_cast<const CallList*>(from);
      for (PersistentCall& call : target) {
        // The list now holds copies of the calls, so moving a target here leaves the original's
        // call as it was.
        auto moved = remap.find(call.target.Raw());
        if (moved != remap.end()) call.target.Assign(moved->second);
      }
      return;
    }
    case FieldKind::List:
      return;  // handled by CopyField
  }
}

// Both components must be of the type that registered the field, because the same accessors are
// used on each.
void CopyField(const FieldInfo& field, Component& from, Component& to, const Remap& remap) {
  void* source = field.access(from);
  void* target = field.access(to);
  if (field.shape.kind != FieldKind::List) {
    CopyValue(field.shape, source, target, remap);
    return;
  }
  size_t count = field.listSize(source);
  // Sized before the loop, so that listAt has an element to return for every index and surplus
  // defaults are dropped.
  field.listResize(target, count);
  for (size_t i = 0; i < count; ++i)
    CopyValue(field.element, field.listAt(source, i), field.listAt(target, i), remap);
}

// An original and its copy, neither owned; parents come before their children in the list.
struct Pair {
  const Object* original;
  Object* copy;
};

// First pass of World::Copy: builds the objects, transforms and components, and notes each
// original's address with its copy. Field values wait for the second pass.
std::unique_ptr<Object> CopyTree(World& world, const Object& original, Remap& remap,
                                 std::vector<Pair>& pairs) {
  std::unique_ptr<Object> copy = world.CreateDetached(original.Name());
  copy->SetTag(original.Tag());
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  remap[&original] = copy.get();
  pairs.push_back({&original, copy.get()});
  // Components are added in the original's order, because World::Copy later matches them by index.
  for (const auto& c : original.Components()) {
    Component& added = world.AddComponent(*copy, c->Type());
    added.SetEnabled(c->IsEnabled());
    // Keys are bare addresses, so the pointer is made a Component pointer before it turns into
    // void; lookups by Raw() need that same address.
    remap[static_cast<const Component*>(c.get())] = &added;
  }
  for (size_t i = 0; i < original.ChildCount(); ++i)
    world.AppendDetachedChild(*copy, CopyTree(world, *original.Child(i), remap, pairs));
  return copy;
}

}  // namespace

// Returns a detached tree that the caller owns; Runtime::Instantiate places it and then attaches
// it.
std::unique_ptr<Object> World::Copy(const Object& original) {
  Remap remap;
  std::vector<Pair> pairs;
  std::unique_ptr<Object> copy = CopyTree(*this, original, remap, pairs);
  // Fields are copied once every copied object exists, so inner references can move.
  for (const Pair& pair : pairs) {
    pair.copy->activeSelf_ = pair.original->ActiveSelf();
    for (size_t i = 0; i < pair.original->Components().size(); ++i) {
      Component& from = *pair.original->Components()[i];
      Component& to = *pair.copy->components_[i];
      // Run-time state is not inherited: those fields stay as AddComponent left them.
      for (const FieldInfo& field : from.Type().fields)
        if (!field.state) CopyField(field, from, to, remap);
    }
  }
  return copy;
}

// Takes ownership and links both directions. Children keep the order of the calls, which is also
// their index.
void World::AppendDetachedChild(Object& parent, std::unique_ptr<Object> child) {
  child->parent_ = &parent;
  parent.children_.push_back(std::move(child));
}

}  // namespace didud
