#include "app/scenario/object_ref.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud::scenario {

Component* FindComponent(const Object& object, const std::string& type) {
  for (const auto& c : object.Components())
    if (c->Type().name == type) return c.get();
  return nullptr;
}

Object* ReferencedObject(const FieldInfo& field, Component& component) {
  void* raw = static_cast<WeakBase*>(field.access(component))->Raw();
  if (field.shape.kind == FieldKind::ObjectRef) return static_cast<Object*>(raw);
  return raw ? &static_cast<Component*>(raw)->Owner() : nullptr;
}

namespace {

// Strips trailing "[N]" steps into `indices`, innermost last; false on a bad bracket.
bool SplitIndices(std::string& text, std::vector<size_t>& indices) {
  while (!text.empty() && text.back() == ']') {
    size_t open = text.rfind('[');
    if (open == std::string::npos || open + 1 == text.size() - 1) return false;
    size_t index = 0;
    for (size_t i = open + 1; i + 1 < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      index = index * 10 + static_cast<size_t>(text[i] - '0');
    }
    indices.insert(indices.begin(), index);
    text.resize(open);
  }
  return true;
}

// The first object, in hierarchy order, that fits; an active one wins over the rest.
template <class Fits>
Object* FirstPreferActive(const World& world, Fits fits) {
  Object* first = nullptr;
  Object* active = nullptr;
  world.ForEach([&](Object& o) {
    if (!fits(o)) return true;
    if (!first) first = &o;
    if (o.ActiveInHierarchy()) active = &o;
    return active == nullptr;
  });
  return active ? active : first;
}

}  // namespace

Object* ResolveRef(Runtime& runtime, const Word& ref, std::string& error) {
  std::string base = ref.text;
  std::vector<size_t> indices;
  if (!SplitIndices(base, indices)) {
    error = "bad [index] in the reference " + ref.text;
    return nullptr;
  }
  const World& world = runtime.GetWorld();
  Object* found = nullptr;
  if (!ref.quoted && !base.empty() && base[0] == '/') {
    std::vector<Object*> roots;
    for (const auto& root : world.Roots()) roots.push_back(root.get());
    for (const auto& root : world.KeptAlive()) roots.push_back(root.get());
    found = ResolvePath(roots, base);
  } else if (!ref.quoted && !base.empty() && base[0] == '#') {
    found = runtime.FindWithTag(base.substr(1));
  } else if (!ref.quoted && !base.empty() && base[0] == '@') {
    std::string type = base.substr(1);
    std::string field;
    if (size_t dot = type.find('.'); dot != std::string::npos) {
      field = type.substr(dot + 1);
      type.resize(dot);
    }
    const TypeInfo* info = runtime.Types().Find(type);
    if (!info) {
      error = "no component type " + type + " (in " + ref.text + ")";
      return nullptr;
    }
    found = FirstPreferActive(world, [&](Object& o) { return FindComponent(o, type) != nullptr; });
    if (found && !field.empty()) {
      const FieldInfo* f = info->FindField(field);
      if (!f ||
          (f->shape.kind != FieldKind::ObjectRef && f->shape.kind != FieldKind::ComponentRef)) {
        error = type + " has no reference field " + field + " (in " + ref.text + ")";
        return nullptr;
      }
      found = ReferencedObject(*f, *FindComponent(*found, type));
    }
  } else {
    found = FirstPreferActive(world, [&](Object& o) { return o.Name() == base; });
  }
  for (size_t index : indices) found = found ? found->Child(index) : nullptr;
  if (!found) error = "no object is " + ref.text;
  return found;
}

}  // namespace didud::scenario
