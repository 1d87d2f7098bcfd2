/*
 * Builds detached object trees from scene and prefab JSON. Each file takes two passes: BuildObject
 * recursively creates objects and reads their fields, noting references and calls in a Context,
 * and ResolvePending then looks up the noted paths, so an entry may refer to one further down. A
 * prefab instance has its own Context and is resolved completely before the outer file applies its
 * changes. The first error ends a build, is passed up through the prefabs around it and is logged
 * once, and the caller gets no objects.
 */
#include "engine/core/scene_loader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/asset_catalogue.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace didud {

using nlohmann::json;

// A parsed prefab as the cache keeps it: the path, used in messages, and the single root entry
// from which every instance is built.
struct SceneLoader::PrefabFile {
  std::string file;
  json root;
};

// The working state of one build. A scene and each prefab instance have their own, so noted paths
// are looked up from that build's roots.
struct SceneLoader::Context {
  struct PendingRef {
    // Points straight into a component's field or list element, so that storage must not move
    // before ResolvePending has run.
    WeakBase* target;
    FieldShape shape;
    std::string path;
    std::string where;
  };
  struct PendingCall {
    // Points at an element of a CallList that ReadCalls has already sized; the list must not be
    // resized before the call is resolved.
    PersistentCall* call;
    std::string path;
    // Null when the entry gives no argument.
    json arg;
    std::string where;
  };

  std::string file;
  std::vector<Object*> roots;
  std::vector<PendingRef> refs;
  std::vector<PendingCall> calls;
  std::string error;
  int depth = 0;  ///< prefab instances around this file's objects
  int level = 1;  ///< of the objects being built, counted from the scene's roots (1)

  /// Keeps the first error: later ones are usually its consequences.
  bool Fail(const std::string& where, const std::string& problem) {
    if (error.empty()) error = file + ": " + where + ": " + problem;
    // Always false, so a reader can report and give up in one statement.
    return false;
  }
};

namespace {

// A file built directly has depth 0, so 16 instances may nest and the 17th fails. This is what
// stops a prefab that contains itself.
constexpr int kMaxPrefabDepth = 16;
// Deeper than any scene a person makes, shallow enough for the recursive build.
constexpr int kMaxLevels = 1000;

// A whole number that fits an int: 2147483648 must not become -2147483648.
bool ReadInt(const json& value, int& out) {
  // Unsigned values are compared as unsigned first: 18446744073709551615 read as int64_t would be
  // -1 and pass the range test below.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
  } else if (!value.is_number_integer() || value.get<int64_t>() < INT_MIN ||
             value.get<int64_t>() > INT_MAX) {
    return false;
  }
  out = static_cast<int>(value.get<int64_t>());
  return true;
}

// A number that fits a float: 1e39 must not become inf.
bool ReadFloat(const json& value, float& out) {
  if (!value.is_number() || std::fabs(value.get<double>()) > FLT_MAX) return false;
  out = value.get<float>();
  return true;
}

// Reads exactly count numbers into consecutive floats; for a Vec3, [1, 2] is refused. If a later
// number is bad, the earlier ones are already written, so callers treat false as the end of the
// build.
bool ReadFloats(const json& value, float* out, int count) {
  if (!value.is_array() || static_cast<int>(value.size()) != count) return false;
  for (int i = 0; i < count; ++i)
    if (!ReadFloat(value[i], out[i])) return false;
  return true;
}

// An entry's member, or `fallback` when it has none: a reference, never a copy, so a deep
// tree is not copied once for every level of it.
const json& Member(const json& entry, const char* key, const json& fallback) {
  auto found = entry.find(key);
  return found == entry.end() ? fallback : *found;
}

// Static, because Member hands out references to its fallback, and a temporary would be gone
// before the caller reads it.
const json& EmptyList() {
  static const json list = json::array();
  return list;
}

const json& EmptyMap() {
  static const json map = json::object();
  return map;
}

// Completes the message "expected ..." for a value of the wrong kind. The ranges given for Int and
// Float are the ones ReadInt and ReadFloat enforce.
const char* KindText(const FieldShape& shape) {
  switch (shape.kind) {
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Int:
      return "a whole number from -2147483648 to 2147483647";
    case FieldKind::Float:
      return "a number from -3.4e38 to 3.4e38";
    case FieldKind::Double:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec2:
      return "[x, y]";
    case FieldKind::Vec3:
      return "[x, y, z]";
    case FieldKind::Vec4:
      return "[x, y, z, w]";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return "an object path or null";
    case FieldKind::Asset:
      return "an asset name or null";
    case FieldKind::Calls:
      return "a list of calls";
    case FieldKind::List:
      return "a list";
  }
  return "?";
}

// One part of a path between slashes. "Arm[2][0]" has the name "Arm" and the indices 2 and 0. The
// name is a view into the path's text, which must outlive the step.
struct Step {
  std::string_view name;
  std::vector<size_t> indices;
};

// Splits a step into its name and indices, and refuses malformed brackets. For "Arm[2][0]" the
// first round reads 2 and moves to the second bracket, and the next reads 0 and ends at the end of
// the text. "Arm[]", "Arm[2" and "Arm[2]x" all fail.
bool ParseStep(std::string_view text, Step& step) {
  size_t bracket = text.find('[');
  // With no bracket the position is npos, and substr then gives the whole text as the name.
  step.name = text.substr(0, bracket);
  step.indices.clear();
  while (bracket != std::string_view::npos) {
    size_t close = text.find(']', bracket);
    if (close == std::string_view::npos || close == bracket + 1) return false;
    size_t index = 0;
    for (size_t i = bracket + 1; i < close; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      // Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12.
      index = index * 10 + static_cast<size_t>(text[i] - '0');
    }
    step.indices.push_back(index);
    bracket = close + 1 < text.size() ? close + 1 : std::string_view::npos;
    // Only another index may follow a closing bracket.
    if (bracket != std::string_view::npos && text[bracket] != '[') return false;
  }
  return true;
}

// Among candidates with the name, the first active one wins, else the first in order.
Object* PickByName(const std::vector<Object*>& candidates, std::string_view name, bool* ambiguous) {
  Object* first = nullptr;
  Object* firstActive = nullptr;
  int matches = 0;
  for (Object* o : candidates) {
    if (o->Name() != name) continue;
    ++matches;
    if (!first) first = o;
    if (!firstActive && o->ActiveInHierarchy()) firstActive = o;
  }
  // Raised but not cleared here, so one doubtful step marks the whole path. It is raised even when
  // an active object settles the choice; callers that do not mind pass null.
  if (ambiguous && matches > 1) *ambiguous = true;
  return firstActive ? firstActive : first;
}

std::vector<Object*> ChildrenOf(const Object& o) {
  std::vector<Object*> children;
  for (size_t i = 0; i < o.ChildCount(); ++i) children.push_back(o.Child(i));
  return children;
}

}  // namespace

// Walks an absolute path from the roots down and returns null as soon as a step fails. An index
// means a child by position, not one of several objects with the same name: "/Body[1]/Hand" takes
// the root Body, its child 1, and that object's child named Hand. The paths "", "Body", "/" and
// "/Body/" all give null.
Object* ResolvePath(const std::vector<Object*>& roots, std::string_view path, bool* ambiguous) {
  if (path.empty() || path[0] != '/') return nullptr;
  path.remove_prefix(1);
  Object* at = nullptr;
  bool firstStep = true;
  while (true) {
    size_t slash = path.find('/');
    Step step;
    if (!ParseStep(path.substr(0, slash), step)) return nullptr;
    // Past the first step, at is not null, because a failed step has already returned.
    const std::vector<Object*> candidates = firstStep ? roots : ChildrenOf(*at);
    if (step.name.empty()) {
      // "/[2]": a root by its index.
      if (!firstStep || step.indices.empty() || step.indices[0] >= candidates.size())
        return nullptr;
      at = candidates[step.indices[0]];
      // The first index is used up by choosing the root; the rest go down from it, so "/[2][0]" is
      // child 0 of root 2.
      step.indices.erase(step.indices.begin());
    } else {
      at = PickByName(candidates, step.name, ambiguous);
    }
    // Once a step gives null, the remaining indices are skipped and the check below ends the walk.
    for (size_t index : step.indices) at = at ? at->Child(index) : nullptr;
    if (!at) return nullptr;
    firstStep = false;
    if (slash == std::string_view::npos) return at;
    path.remove_prefix(slash + 1);
  }
}

namespace {

// Reads one value of a field from JSON into its place in a component. References and
// calls are only noted here; they are resolved once every object of the file exists.
class FieldReader {
 public:
  FieldReader(SceneLoader::Context& ctx, const AssetCatalogue& assets)
      : ctx_(ctx), assets_(assets) {}

  bool Read(const FieldInfo& field, void* place, const json& value, const std::string& where) {
    if (field.shape.kind != FieldKind::List) return ReadValue(field.shape, place, value, where);
    if (!value.is_array()) return ctx_.Fail(where, "expected a list");
    // Sized once, before any element is read: pending references keep pointers to the elements,
    // and growing the list one by one could move them.
    field.listResize(place, value.size());
    for (size_t i = 0; i < value.size(); ++i)
      if (!ReadValue(field.element, field.listAt(place, i), value[i],
                     where + "[" + std::to_string(i) + "]"))
        return false;
    return true;
  }

 private:
  bool ReadValue(const FieldShape& shape, void* place, const json& value,
                 const std::string& where) {
    // Reports the mismatch and gives false, so that a reader's failure can be chained to it with
    // ||.
    auto wrong = [&] { return ctx_.Fail(where, std::string("expected ") + KindText(shape)); };
    switch (shape.kind) {
      case FieldKind::Bool:
        if (!value.is_boolean()) return wrong();
        *static_cast<bool*>(place) = value.get<bool>();
        return true;
      case FieldKind::Int:
        return ReadInt(value, *static_cast<int*>(place)) || wrong();
      case FieldKind::Float:
        return ReadFloat(value, *static_cast<float*>(place)) || wrong();
      case FieldKind::Double:
        if (!value.is_number()) return wrong();
        *static_cast<double*>(place) = value.get<double>();
        return true;
      case FieldKind::String:
        if (!value.is_string()) return wrong();
        *static_cast<std::string*>(place) = value.get<std::string>();
        return true;
      case FieldKind::Vec2:
        return ReadFloats(value, static_cast<float*>(place), 2) || wrong();
      case FieldKind::Vec3:
        return ReadFloats(value, static_cast<float*>(place), 3) || wrong();
      case FieldKind::Vec4:
        return ReadFloats(value, static_cast<float*>(place), 4) || wrong();
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        // Null is settled at once and needs no path. In an override this is how a reference set by
        // the prefab is cleared.
        if (value.is_null()) {
          static_cast<WeakBase*>(place)->Reset();
          return true;
        }
        if (!value.is_string()) return wrong();
        ctx_.refs.push_back(
            {static_cast<WeakBase*>(place), shape, value.get<std::string>(), where});
        return true;
      case FieldKind::Asset: {
        auto* asset = static_cast<AssetRefBase*>(place);
        if (value.is_null()) {
          asset->name.clear();
          return true;
        }
        if (!value.is_string()) return wrong();
        asset->name = value.get<std::string>();
        // Checked right away, unlike an object path, because the catalogue does not depend on what
        // the file builds.
        if (!assets_.Has(shape.asset, asset->name))
          return ctx_.Fail(where, "names " + std::string(AssetKindName(shape.asset)) + " asset \"" +
                                      asset->name + "\", which the catalogue does not list");
        return true;
      }
      case FieldKind::Calls:
        return ReadCalls(*static_cast<CallList*>(place), value, where);
      case FieldKind::List:
        return wrong();  // lists of lists are not fields
    }
    return wrong();
  }

  // Fills the component and method names of each call and leaves its target and argument to
  // ResolvePending, which knows the method's parameter. Unknown keys are errors, so a misspelt
  // "arg" is reported instead of ignored.
  bool ReadCalls(CallList& calls, const json& value, const std::string& where) {
    if (!value.is_array()) return ctx_.Fail(where, "expected a list of calls");
    // The full size comes first, because the pending calls noted below point at these elements.
    calls.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      const json& entry = value[i];
      std::string at = where + "[" + std::to_string(i) + "]";
      if (!entry.is_object())
        return ctx_.Fail(at, "expected {\"target\", \"component\", \"method\"}");
      for (const auto& [key, unused] : entry.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg")
          return ctx_.Fail(at, "unknown key \"" + key + "\"");
      if (!entry.contains("target") || !entry["target"].is_string())
        return ctx_.Fail(at, "\"target\" must be an object path");
      if (!entry.contains("component") || !entry["component"].is_string())
        return ctx_.Fail(at, "\"component\" must name a component type");
      if (!entry.contains("method") || !entry["method"].is_string())
        return ctx_.Fail(at, "\"method\" must name a method");
      calls[i].component = entry["component"].get<std::string>();
      calls[i].method = entry["method"].get<std::string>();
      // A missing "arg" is noted as null, which is what a method without a parameter expects.
      ctx_.calls.push_back(
          {&calls[i], entry["target"].get<std::string>(), entry.value("arg", json()), at});
    }
    return true;
  }

  SceneLoader::Context& ctx_;
  const AssetCatalogue& assets_;
};

}  // namespace

// Only stores the reference: the Runtime makes its loader before its world, so the world cannot be
// used yet.
SceneLoader::SceneLoader(Runtime& runtime) : runtime_(runtime) {}
// Defined here, where PrefabFile is a complete type, because deleting the cached entries needs its
// definition.
SceneLoader::~SceneLoader() = default;

namespace {

// Applies only the keys that are present, so a prefab instance or an override keeps the prefab's
// values for the rest. Plain objects, instances and overrides all go through it.
bool ApplyHeader(Object& object, const json& entry, const std::string& where,
                 SceneLoader::Context& ctx) {
  if (entry.contains("name")) {
    if (!entry["name"].is_string()) return ctx.Fail(where, "\"name\" must be a string");
    object.SetName(entry["name"].get<std::string>());
  }
  if (entry.contains("tag")) {
    if (!entry["tag"].is_string()) return ctx.Fail(where, "\"tag\" must be a string");
    object.SetTag(entry["tag"].get<std::string>());
  }
  glm::vec3 v;
  if (entry.contains("position")) {
    if (!ReadFloats(entry["position"], &v.x, 3))
      return ctx.Fail(where, "\"position\" must be [x, y, z]");
    object.SetLocalPosition(v);
  }
  if (entry.contains("rotation")) {
    if (!ReadFloats(entry["rotation"], &v.x, 3))
      return ctx.Fail(where, "\"rotation\" must be [x, y, z] in degrees");
    object.SetLocalEulerAngles(v);
  }
  if (entry.contains("scale")) {
    if (!ReadFloats(entry["scale"], &v.x, 3)) return ctx.Fail(where, "\"scale\" must be [x, y, z]");
    object.SetLocalScale(v);
  }
  return true;
}

// The "active" flag is set last, by the caller, so that no hook runs on a half-built
// object (detached objects run none anyway).
bool ReadActive(const json& entry, const std::string& where, SceneLoader::Context& ctx,
                bool& active) {
  // Leaves active untouched, so the caller's starting value is the default: true for a plain
  // object, the prefab's own flag for an instance.
  if (!entry.contains("active")) return true;
  if (!entry["active"].is_boolean()) return ctx.Fail(where, "\"active\" must be true or false");
  active = entry["active"].get<bool>();
  return true;
}

// Sets the listed fields and leaves the others as they are. In a "components" list an entry
// carries its own "type" key, which skipType passes over; in an override the type is the map key,
// so "type" would be looked up as a field.
bool ReadComponentFields(Component& component, const json& fields, const std::string& where,
                         SceneLoader::Context& ctx, const AssetCatalogue& assets, bool skipType) {
  FieldReader reader(ctx, assets);
  const TypeInfo& type = component.Type();
  for (const auto& [key, value] : fields.items()) {
    if (skipType && key == "type") continue;
    std::string at = where + ": " + type.name + "." + key;
    // Handled before the lookup, because it goes through SetEnabled instead of a registered field.
    if (key == "enabled") {
      if (!value.is_boolean()) return ctx.Fail(at, "expected true or false");
      component.SetEnabled(value.get<bool>());
      continue;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) return ctx.Fail(at, "no such field");
    if (field->state) return ctx.Fail(at, "is run-time state, which a file cannot set");
    if (!reader.Read(*field, field->access(component), value, at)) return false;
  }
  return true;
}

}  // namespace

// Builds one entry with everything below it, either from a prefab plus changes or from its own
// components and children. Returns null after noting the error in the Context; the part built so
// far is freed with its unique_ptr.
std::unique_ptr<Object> SceneLoader::BuildObject(const json& entry, const std::string& parentPath,
                                                 Context& ctx) {
  // The name is unknown until the entry is checked, so early messages use "?" in its place.
  std::string where = parentPath + "/?";
  if (!entry.is_object()) {
    ctx.Fail(where, "an object entry must be a JSON object");
    return nullptr;
  }
  if (entry.contains("name") && entry["name"].is_string())
    where = parentPath + "/" + entry["name"].get<std::string>();

  std::unique_ptr<Object> object;
  bool active = true;
  if (entry.contains("prefab")) {
    for (const auto& [key, unused] : entry.items())
      if (key != "prefab" && key != "name" && key != "tag" && key != "active" &&
          key != "position" && key != "rotation" && key != "scale" && key != "overrides") {
        ctx.Fail(where, "unknown key \"" + key + "\" in a prefab instance");
        return nullptr;
      }
    if (!entry["prefab"].is_string()) {
      ctx.Fail(where, "\"prefab\" must name a prefab");
      return nullptr;
    }
    std::string prefab = entry["prefab"].get<std::string>();
    // Checked before the prefab is built, so a prefab that contains itself ends in a message
    // instead of endless recursion.
    if (ctx.depth >= kMaxPrefabDepth) {
      ctx.Fail(where, "prefab \"" + prefab + "\" nests too deep (does it contain itself?)");
      return nullptr;
    }
    std::string error;
    // The instance's root takes the place of this entry, so the level is passed on unchanged while
    // the depth grows by one. Both limits thus hold across files.
    object = BuildPrefabInstance(prefab, ctx.depth + 1, ctx.level, error);
    if (!object) {
      ctx.Fail(where, error);
      return nullptr;
    }
    active = object->activeSelf_;
    // The prefab's own references are already resolved here, so giving the instance another name
    // does not break paths that start with the prefab root's name.
    if (!ApplyHeader(*object, entry, where, ctx) || !ReadActive(entry, where, ctx, active) ||
        !ApplyOverrides(*object, Member(entry, "overrides", EmptyMap()), where, ctx))
      return nullptr;
  } else {
    for (const auto& [key, unused] : entry.items())
      if (key != "name" && key != "tag" && key != "active" && key != "position" &&
          key != "rotation" && key != "scale" && key != "components" && key != "children") {
        ctx.Fail(where, "unknown key \"" + key + "\"");
        return nullptr;
      }
    // Only plain objects must have a name; an instance without one keeps the prefab's.
    if (!entry.contains("name") || !entry["name"].is_string()) {
      ctx.Fail(where, "every object needs a \"name\"");
      return nullptr;
    }
    object = runtime_.GetWorld().CreateDetached(entry["name"].get<std::string>());
    if (!ApplyHeader(*object, entry, where, ctx) || !ReadActive(entry, where, ctx, active) ||
        !BuildComponents(*object, Member(entry, "components", EmptyList()), where, ctx))
      return nullptr;
    const json& children = Member(entry, "children", EmptyList());
    if (!children.is_array()) {
      ctx.Fail(where, "\"children\" must be a list");
      return nullptr;
    }
    // Roots are level 1, so an object at level 1000 may exist but may not have children.
    if (!children.empty() && ctx.level >= kMaxLevels) {
      ctx.Fail(where, "objects nest more than " + std::to_string(kMaxLevels) + " deep");
      return nullptr;
    }
    // Raised for the children only. A failed child returns without lowering it, which does no harm
    // because the whole build is then given up.
    ++ctx.level;
    for (const json& child : children) {
      std::unique_ptr<Object> built = BuildObject(child, where, ctx);
      if (!built) return nullptr;
      // Appended in the file's order, so a child's position in the list is the index that paths
      // use.
      runtime_.GetWorld().AppendDetachedChild(*object, std::move(built));
    }
    --ctx.level;
  }
  object->activeSelf_ = active;
  return object;
}

// Adds the components in the file's order. That order counts when an object has several that fit:
// references and overrides take the first.
bool SceneLoader::BuildComponents(Object& object, const json& list, const std::string& where,
                                  Context& ctx) {
  if (!list.is_array()) return ctx.Fail(where, "\"components\" must be a list");
  for (const json& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return ctx.Fail(where, "every component needs a \"type\"");
    std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = runtime_.Types().Find(typeName);
    if (!type) return ctx.Fail(where, "unknown component type \"" + typeName + "\"");
    Component& component = runtime_.GetWorld().AddComponent(object, *type);
    if (!ReadComponentFields(component, entry, where, ctx, runtime_.Assets(), true)) return false;
  }
  return true;
}

// Changes objects inside a built instance. Keys are paths relative to its root, and "" means the
// root itself. Patches are applied one after another, and each path is looked up among the names
// as they stand by then.
bool SceneLoader::ApplyOverrides(Object& instance, const json& overrides, const std::string& where,
                                 Context& ctx) {
  if (!overrides.is_object()) return ctx.Fail(where, "\"overrides\" must map paths to changes");
  for (const auto& [path, patch] : overrides.items()) {
    std::string at = path.empty() ? where : where + "/" + path;
    // The root's children act as the roots of the path, so the root's name is not part of it:
    // "Arm/Hand" becomes "/Arm/Hand", and "[0]" becomes "/[0]", child 0. No ambiguity flag is
    // passed, so PickByName's choice stands.
    Object* target = path.empty() ? &instance : ResolvePath(ChildrenOf(instance), "/" + path);
    if (!target) return ctx.Fail(at, "the prefab has no object at \"" + path + "\"");
    if (!patch.is_object()) return ctx.Fail(at, "an override must be a JSON object");
    for (const auto& [key, unused] : patch.items())
      if (key != "name" && key != "tag" && key != "active" && key != "position" &&
          key != "rotation" && key != "scale" && key != "components")
        return ctx.Fail(at, "unknown key \"" + key + "\" in an override");
    // Starts from the current flag, so a patch without "active" keeps it.
    bool active = target->activeSelf_;
    if (!ApplyHeader(*target, patch, at, ctx) || !ReadActive(patch, at, ctx, active)) return false;
    target->activeSelf_ = active;
    if (!patch.contains("components")) continue;
    const json& components = patch["components"];
    if (!components.is_object()) return ctx.Fail(at, "\"components\" must map types to fields");
    for (const auto& [typeName, fields] : components.items()) {
      Component* component = nullptr;
      // Matches the exact type name and takes the first hit; a second component of the same type
      // cannot be reached this way.
      for (const auto& c : target->Components())
        if (c->Type().name == typeName) {
          component = c.get();
          break;
        }
      if (!component) return ctx.Fail(at, "has no component \"" + typeName + "\" to override");
      if (!fields.is_object())
        return ctx.Fail(at, "overrides of " + typeName + " must be an object");
      // References in an override are noted in the outer file's Context, so their paths start at
      // that file's roots, not at the prefab's.
      if (!ReadComponentFields(*component, fields, at, ctx, runtime_.Assets(), false)) return false;
    }
  }
  return true;
}

// Second pass, run once the roots are complete. References come first, then calls, whose
// component, method and argument are also checked here, so a bad name fails the load rather than
// the later call.
bool SceneLoader::ResolvePending(Context& ctx) {
  for (const Context::PendingRef& ref : ctx.refs) {
    bool ambiguous = false;
    Object* object = ResolvePath(ctx.roots, ref.path, &ambiguous);
    if (!object) return ctx.Fail(ref.where, "names no object at \"" + ref.path + "\"");
    // A stored reference must be unmistakable, so two objects of one name are an error even if
    // only one is active.
    if (ambiguous)
      return ctx.Fail(ref.where, "\"" + ref.path + "\" fits several objects; add [index]");
    if (ref.shape.kind == FieldKind::ObjectRef) {
      ref.target->Assign(object);
      continue;
    }
    Component* found = nullptr;
    // Takes the first component that isA accepts, whereas a call below needs exactly the named
    // type.
    for (const auto& c : object->Components())
      if (ref.shape.isA(*c)) {
        found = c.get();
        break;
      }
    if (!found) return ctx.Fail(ref.where, "\"" + ref.path + "\" has no " + ref.shape.refType);
    ref.target->Assign(found);
  }
  for (const Context::PendingCall& pending : ctx.calls) {
    bool ambiguous = false;
    Object* object = ResolvePath(ctx.roots, pending.path, &ambiguous);
    if (!object) return ctx.Fail(pending.where, "names no object at \"" + pending.path + "\"");
    if (ambiguous)
      return ctx.Fail(pending.where, "\"" + pending.path + "\" fits several objects; add [index]");
    PersistentCall& call = *pending.call;
    const TypeInfo* type = runtime_.Types().Find(call.component);
    if (!type) return ctx.Fail(pending.where, "unknown component type \"" + call.component + "\"");
    bool present = false;
    for (const auto& c : object->Components()) present = present || &c->Type() == type;
    if (!present)
      return ctx.Fail(pending.where, "\"" + pending.path + "\" has no " + call.component);
    const MethodInfo* method = type->FindMethod(call.method);
    if (!method)
      return ctx.Fail(pending.where,
                      call.component + " has no method \"" + call.method + "\" callable by name");
    const json& arg = pending.arg;
    bool fits = false;
    switch (method->arg) {
      case ArgKind::None:
        // A method without a parameter refuses a given argument instead of dropping it.
        fits = arg.is_null();
        break;
      case ArgKind::Bool:
        // The comma expression stores the value and yields true, so call.arg is written only after
        // the type check has passed.
        fits = arg.is_boolean() && (call.arg = arg.get<bool>(), true);
        break;
      case ArgKind::Int: {
        int number = 0;
        // Only JSON integers fit: 3 is taken and 3.0 is refused, while a Float parameter takes
        // both.
        fits = ReadInt(arg, number) && (call.arg = number, true);
        break;
      }
      case ArgKind::Float: {
        float number = 0;
        fits = ReadFloat(arg, number) && (call.arg = number, true);
        break;
      }
      case ArgKind::String:
        fits = arg.is_string() && (call.arg = arg.get<std::string>(), true);
        break;
      case ArgKind::Object:
        // An object argument is a path from the same roots. Null does not fit, and neither does a
        // path that leads nowhere.
        if (arg.is_string()) {
          Object* argObject = ResolvePath(ctx.roots, arg.get<std::string>());
          fits = argObject != nullptr;
          if (fits) call.arg = Weak<Object>(argObject);
        }
        break;
    }
    if (!fits)
      return ctx.Fail(pending.where, call.component + "." + call.method + " takes " +
                                         ArgKindName(method->arg) + "; \"arg\" does not fit");
    // Set only after every check on the call has passed.
    call.target = object;
  }
  return true;
}

bool SceneLoader::BuildScene(const std::string& file, std::vector<std::unique_ptr<Object>>& roots) {
  json doc;
  std::string error;
  // No Context exists yet, so a reading or parsing error is logged here; later ones are logged by
  // BuildRoots.
  if (!ReadJsonFile(file, doc, error)) {
    runtime_.Log().Error("{}", error);
    return false;
  }
  return BuildRoots(file, doc, roots);
}

// Like BuildScene, but for text already in memory; the label takes the file name's place in
// messages.
bool SceneLoader::BuildSceneFromJson(const std::string& label, std::string_view text,
                                     std::vector<std::unique_ptr<Object>>& roots) {
  json doc;
  std::string error;
  if (!ParseJsonObject(label, text, doc, error)) {
    runtime_.Log().Error("{}", error);
    return false;
  }
  return BuildRoots(label, doc, roots);
}

// Builds all root entries, then resolves the file's references. On failure it logs the first error
// and hands back an empty list, so the caller never receives half a scene.
bool SceneLoader::BuildRoots(const std::string& label, const json& doc,
                             std::vector<std::unique_ptr<Object>>& roots) {
  Context ctx;
  ctx.file = label;
  roots.clear();
  bool ok = doc.contains("objects") && doc["objects"].is_array();
  if (!ok) ctx.Fail("(file)", "a scene file is {\"objects\": [...]}");
  for (const auto& [key, unused] : doc.items())
    if (key != "objects") ok = ctx.Fail("(file)", "unknown key \"" + key + "\"");
  if (ok) {
    for (const json& entry : doc["objects"]) {
      std::unique_ptr<Object> root = BuildObject(entry, "", ctx);
      if (!root) {
        ok = false;
        break;
      }
      // The plain pointer stays valid when the owner moves into roots, because only the unique_ptr
      // moves, not the object.
      ctx.roots.push_back(root.get());
      roots.push_back(std::move(root));
    }
  }
  // Runs only after every root is built, so the first root may refer to the last.
  ok = ok && ResolvePending(ctx);
  if (!ok) {
    runtime_.Log().Error("{}", ctx.error);
    roots.clear();
  }
  return ok;
}

// Returns the parsed prefab, reading its file only the first time. A failure is not cached, so the
// next call tries again.
const SceneLoader::PrefabFile* SceneLoader::LoadPrefab(std::string_view prefab,
                                                       std::string& error) {
  auto known = prefabs_.find(std::string(prefab));
  if (known != prefabs_.end()) return known->second.get();
  const AssetCatalogue& assets = runtime_.Assets();
  if (!assets.Has(AssetKind::Prefab, prefab)) {
    error = "unknown prefab \"" + std::string(prefab) + "\" (not in the catalogue)";
    return nullptr;
  }
  auto file = std::make_unique<PrefabFile>();
  file->file = assets.FilePath(AssetKind::Prefab, prefab);
  json doc;
  if (!ReadJsonFile(file->file, doc, error)) return nullptr;
  // Exactly one root, because an instance stands for a single object.
  if (!doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].size() != 1) {
    error = file->file + ": a prefab file is {\"objects\": [one root object]}";
    return nullptr;
  }
  file->root = doc["objects"][0];
  // Taken before the move below. The PrefabFile lives on the heap, so its address holds while
  // nested prefabs add entries to the cache.
  const PrefabFile* loaded = file.get();
  prefabs_.emplace(std::string(prefab), std::move(file));
  return loaded;
}

// Builds a fresh tree from the cached entry and resolves it within itself. It logs nothing: the
// error goes to the caller, and an outer BuildObject puts its own file and path in front, so the
// message shows the whole chain.
std::unique_ptr<Object> SceneLoader::BuildPrefabInstance(std::string_view prefab, int depth,
                                                         int level, std::string& error) {
  const PrefabFile* file = LoadPrefab(prefab, error);
  if (!file) return nullptr;
  Context ctx;
  ctx.file = file->file;
  ctx.depth = depth;
  ctx.level = level;
  std::unique_ptr<Object> root = BuildObject(file->root, "", ctx);
  if (root) {
    // The prefab's root is the only root, so every path in a prefab file starts with that root's
    // name or with "/[0]".
    ctx.roots.push_back(root.get());
    if (!ResolvePending(ctx)) root.reset();
  }
  if (!root) error = ctx.error;
  return root;
}

// Entry point for a prefab that no file surrounds, hence depth 0 and level 1. This is where its
// error is logged.
std::unique_ptr<Object> SceneLoader::BuildPrefab(std::string_view prefab) {
  std::string error;
  std::unique_ptr<Object> built = BuildPrefabInstance(prefab, 0, 1, error);
  if (!built) runtime_.Log().Error("{}", error);
  return built;
}

}  // namespace didud
