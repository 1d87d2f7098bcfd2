/*
 * Turns a reference written in a script into an object of the running world. A word is first split
 * into a marker, a base text and trailing child indices; the base then picks the search, by path,
 * tag, component type or name, and the indices step down through children from what it found.
 * Syntax is checked from the word alone, type and field names against the runtime's type registry,
 * and resolving runs both checks before it touches the world. Nothing is cached, and the pointer
 * given back is borrowed from the world.
 */
#include "app/scenario/object_ref.h"

#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud::scenario {

// Matches the type's exact name; with several of that type the first in the object's list is
// given. The object keeps ownership.
Component* FindComponent(const Object& object, const std::string& type) {
  for (const auto& c : object.Components())
    if (c->Type().name == type) return c.get();
  return nullptr;
}

// The field must be an ObjectRef or a ComponentRef, as its storage is read as a WeakBase; callers
// check the kind first.
Object* ReferencedObject(const FieldInfo& field, Component& component) {
  void* raw = static_cast<WeakBase*>(field.access(component))->Raw();
  // Raw gives an untyped pointer, so the field's kind decides what it is cast to; a null one gives
  // null either way.
  if (field.shape.kind == FieldKind::ObjectRef) return static_cast<Object*>(raw);
  return raw ? &static_cast<Component*>(raw)->Owner() : nullptr;
}

namespace {

// Strips trailing "[N]" steps into `indices`, innermost last; false on a bad bracket.
bool SplitIndices(std::string& text, std::vector<size_t>& indices) {
  // Works from the back: "Row[2][0]" yields 0, then 2 put in front of it, leaving "Row" and the
  // steps 2, 0.
  while (!text.empty() && text.back() == ']') {
    size_t open = text.rfind('[');
    // The second test catches "[]", where the closing bracket directly follows the opening one.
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

namespace {

// A reference's parts: its marker ('/', '#', '@' or none), the text after it and the
// [N] steps after that.
struct RefParts {
  char marker = 0;
  std::string base;
  std::vector<size_t> indices;
  bool wellFormed = true;
};

RefParts Split(const Word& ref) {
  RefParts parts;
  parts.base = ref.text;
  parts.wellFormed = SplitIndices(parts.base, parts.indices);
  // Quoting makes a leading marker part of a plain name. For '/' the sign stays in the base, as
  // ResolvePath is given the path with it.
  if (!ref.quoted && !parts.base.empty() &&
      (parts.base[0] == '/' || parts.base[0] == '#' || parts.base[0] == '@')) {
    parts.marker = parts.base[0];
    if (parts.marker != '/') parts.base.erase(0, 1);
  }
  return parts;
}

// "Type" or "Type.field" after an '@'.
std::pair<std::string, std::string> TypeAndField(const std::string& base) {
  size_t dot = base.find('.');
  if (dot == std::string::npos) return {base, ""};
  return {base.substr(0, dot), base.substr(dot + 1)};
}

}  // namespace

std::string RefSyntaxError(const Word& ref) {
  RefParts parts = Split(ref);
  if (!parts.wellFormed) return "bad [index] in the reference " + ref.text;
  if (parts.base.empty() || parts.base == "/")
    return "the reference \"" + ref.text + "\" names nothing";
  if (parts.marker == '@') {
    auto [type, field] = TypeAndField(parts.base);
    // "@Type" and "@Type." both give an empty field; the last character tells the permitted first
    // form from the second.
    if (type.empty() || (field.empty() && parts.base.back() == '.'))
      return "the reference \"" + ref.text + "\" names nothing";
  }
  return "";
}

// Looks at '@' references alone, and expects one that has passed RefSyntaxError, as it does not
// read wellFormed.
std::string RefTypeError(Runtime& runtime, const Word& ref) {
  RefParts parts = Split(ref);
  if (parts.marker != '@') return "";
  auto [type, field] = TypeAndField(parts.base);
  const TypeInfo* info = runtime.Types().Find(type);
  if (!info) return "no component type " + type + " (in " + ref.text + ")";
  if (field.empty()) return "";
  const FieldInfo* f = info->FindField(field);
  if (!f || (f->shape.kind != FieldKind::ObjectRef && f->shape.kind != FieldKind::ComponentRef))
    return type + " has no reference field " + field + " (in " + ref.text + ")";
  return "";
}

Object* ResolveRef(Runtime& runtime, const Word& ref, std::string& error) {
  error = RefSyntaxError(ref);
  // Both checks must pass before the lookups below, which dereference the type and field they find
  // without testing them.
  if (error.empty()) error = RefTypeError(runtime, ref);
  if (!error.empty()) return nullptr;
  RefParts parts = Split(ref);
  const World& world = runtime.GetWorld();
  Object* found = nullptr;
  if (parts.marker == '/') {
    std::vector<Object*> roots;
    for (const auto& root : world.Roots()) roots.push_back(root.get());
    for (const auto& root : world.KeptAlive()) roots.push_back(root.get());
    found = ResolvePath(roots, parts.base);
  } else if (parts.marker == '#') {
    found = runtime.FindWithTag(parts.base);
  } else if (parts.marker == '@') {
    // Named, not bound: clang before 16 lets no lambda capture a structured binding.
    const std::pair<std::string, std::string> typeAndField = TypeAndField(parts.base);
    const std::string& type = typeAndField.first;
    const std::string& field = typeAndField.second;
    found = FirstPreferActive(world, [&](Object& o) { return FindComponent(o, type) != nullptr; });
    if (found && !field.empty())
      found = ReferencedObject(*runtime.Types().Find(type)->FindField(field),
                               *FindComponent(*found, type));
  } else {
    found = FirstPreferActive(world, [&](Object& o) { return o.Name() == parts.base; });
  }
  // Each index steps one child deeper; once a step finds nothing, the rest are passed over and the
  // error is set.
  for (size_t index : parts.indices) found = found ? found->Child(index) : nullptr;
  if (!found) error = "no object is " + ref.text;
  return found;
}

}  // namespace didud::scenario
