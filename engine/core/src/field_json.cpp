/*
 * Writes live objects out as JSON, guided by the field descriptions in each component's type.
 * WorldToJson starts at the roots, ObjectToJson descends through components and children, and
 * FieldToJson finds a field's value and writes it, item by item for a list. References to objects
 * and components become path strings from ScenePath, never nested objects, so objects that refer
 * to each other cause no endless recursion.
 */
#include "engine/core/field_json.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace didud {

using nlohmann::json;

namespace {

// Expects n floats in a row at v; callers pass the address of a glm vector's x, which its other
// parts follow.
json VectorJson(const float* v, int n) {
  json out = json::array();
  for (int i = 0; i < n; ++i) out.push_back(v[i]);
  return out;
}

// The "arg" key is absent when the call takes no argument, whereas an object argument that is
// empty is written as null.
json CallJson(const PersistentCall& call) {
  json out = {{"target", call.target ? json(ScenePath(*call.target.Get())) : json(nullptr)},
              {"component", call.component},
              {"method", call.method}};
  switch (KindOf(call.arg)) {
    case ArgKind::Bool:
      out["arg"] = std::get<bool>(call.arg);
      break;
    case ArgKind::Int:
      out["arg"] = std::get<int>(call.arg);
      break;
    case ArgKind::Float:
      out["arg"] = std::get<float>(call.arg);
      break;
    case ArgKind::String:
      out["arg"] = std::get<std::string>(call.arg);
      break;
    case ArgKind::Object: {
      const Object* o = std::get<Weak<Object>>(call.arg).Get();
      out["arg"] = o ? json(ScenePath(*o)) : json(nullptr);
      break;
    }
    case ArgKind::None:
      break;
  }
  return out;
}

// The shape alone says what value points at. The casts are unchecked, so a shape of the wrong kind
// would read the memory as another type.
json ValueJson(const FieldShape& shape, void* value) {
  switch (shape.kind) {
    case FieldKind::Bool:
      return *static_cast<bool*>(value);
    case FieldKind::Int:
      return *static_cast<int*>(value);
    case FieldKind::Float:
      return *static_cast<float*>(value);
    case FieldKind::Double:
      return *static_cast<double*>(value);
    case FieldKind::String:
      return *static_cast<std::string*>(value);
    case FieldKind::Vec2:
      return VectorJson(&static_cast<glm::vec2*>(value)->x, 2);
    case FieldKind::Vec3:
      return VectorJson(&static_cast<glm::vec3*>(value)->x, 3);
    case FieldKind::Vec4:
      return VectorJson(&static_cast<glm::vec4*>(value)->x, 4);
    case FieldKind::ObjectRef: {
      const Object* o = static_cast<Object*>(static_cast<WeakBase*>(value)->Raw());
      return o ? json(ScenePath(*o)) : json(nullptr);
    }
    case FieldKind::ComponentRef: {
      const Component* c = static_cast<Component*>(static_cast<WeakBase*>(value)->Raw());
      // Only the owner's path is written, so references to two components of one object look the
      // same.
      return c ? json(ScenePath(c->Owner())) : json(nullptr);
    }
    case FieldKind::Asset: {
      const std::string& name = static_cast<AssetRefBase*>(value)->name;
      // A reference that names no asset is written as null, not as an empty string.
      return name.empty() ? json(nullptr) : json(name);
    }
    case FieldKind::Calls: {
      json out = json::array();
      for (const PersistentCall& call : *static_cast<CallList*>(value))
        out.push_back(CallJson(call));
      return out;
    }
    case FieldKind::List:
      break;  // lists are handled by FieldToJson
  }
  return nullptr;
}

}  // namespace

json FieldToJson(const FieldInfo& field, Component& component) {
  // The address of the field inside this component; for a list it is the container, which listSize
  // and listAt then read.
  void* value = field.access(component);
  if (field.shape.kind != FieldKind::List) return ValueJson(field.shape, value);
  json out = json::array();
  size_t count = field.listSize(value);
  for (size_t i = 0; i < count; ++i)
    out.push_back(ValueJson(field.element, field.listAt(value, i)));
  return out;
}

// The JSON object sorts its keys, so fields come out by name and not in the order the type lists
// them.
json ComponentToJson(Component& component) {
  json out = json::object();
  out["enabled"] = component.IsEnabled();
  for (const FieldInfo& field : component.Type().fields)
    out[field.name] = FieldToJson(field, component);
  return out;
}

// The position is the one in the scene, not relative to the parent. Rotation and scale are not
// written.
json ObjectToJson(const Object& object) {
  glm::vec3 p = object.Position();
  json components = json::array();
  for (const auto& c : object.Components()) {
    json entry = {{"type", c->Type().name}};
    entry["fields"] = ComponentToJson(*c);
    components.push_back(std::move(entry));
  }
  json children = json::array();
  for (size_t i = 0; i < object.ChildCount(); ++i)
    children.push_back(ObjectToJson(*object.Child(i)));
  return {{"name", object.Name()},
          {"tag", object.Tag()},
          {"activeSelf", object.ActiveSelf()},
          {"activeInHierarchy", object.ActiveInHierarchy()},
          {"position", {p.x, p.y, p.z}},
          {"components", std::move(components)},
          {"children", std::move(children)}};
}

json WorldToJson(const World& world) {
  json scene = json::array();
  for (const auto& root : world.Roots()) scene.push_back(ObjectToJson(*root));
  json kept = json::array();
  for (const auto& root : world.KeptAlive()) kept.push_back(ObjectToJson(*root));
  return {{"objects", std::move(scene)}, {"keptAlive", std::move(kept)}};
}

// Builds the path from the root down by recursion. A root "Level" gives "/Level" and its only
// "Door" gives "/Level/Door". If two children are named "Door", the one at child index 3 gives
// "/Level[3]"; the index counts all children, so such a path changes when siblings are reordered.
std::string ScenePath(const Object& object) {
  const Object* parent = object.Parent();
  if (!parent) return "/" + object.Name();
  int sameName = 0;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (parent->Child(i)->Name() == object.Name()) ++sameName;
  // A name several siblings share is no address; the child index is.
  if (sameName > 1) return ScenePath(*parent) + "[" + std::to_string(object.SiblingIndex()) + "]";
  return ScenePath(*parent) + "/" + object.Name();
}

}  // namespace didud
