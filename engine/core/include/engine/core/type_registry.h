#pragma once
// Every component class lists its fields and its by-name methods once, in a static
// Describe(TypeBuilder<T>&). That one list serves scene loading, copies, the state dump
// and the object browser; the method list serves messages, delayed calls, tween completions,
// animation events and the button wiring of scene files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/asset_ref.h"
#include "engine/core/call_arg.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/persistent_call.h"

namespace didud {

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vec2,
  Vec3,
  Vec4,
  ObjectRef,     ///< Weak<Object>
  ComponentRef,  ///< Weak<T> for a component type T
  Asset,         ///< AssetRef<K>
  Calls,         ///< CallList
  List,          ///< std::vector of one of the kinds above
};

/// What a field's value is, independent of where it is stored.
struct FieldShape {
  FieldKind kind = FieldKind::Int;
  AssetKind asset = AssetKind::Picture;  ///< for Asset
  /// For ComponentRef: whether a component is of the referenced type, and its name.
  bool (*isA)(const Component&) = nullptr;
  const char* refType = nullptr;
};

struct FieldInfo {
  std::string name;
  FieldShape shape;
  FieldShape element;  ///< for List: the shape of each element
  bool state = false;  ///< run-time state: dumped and inspected, never read from a file
  /// The field inside a component: a pointer to the value (for references the WeakBase,
  /// for assets the AssetRefBase, for lists the std::vector).
  std::function<void*(Component&)> access;
  /// For List: size, resize and element access on the vector `access` returns.
  size_t (*listSize)(const void*) = nullptr;
  void (*listResize)(void*, size_t) = nullptr;
  void* (*listAt)(void*, size_t) = nullptr;
};

using MethodId = uint32_t;

struct MethodInfo {
  std::string name;
  MethodId id = 0;
  ArgKind arg = ArgKind::None;
  /// False when `arg` does not fit the method's parameter.
  std::function<bool(Component&, const CallArg&)> invoke;
};

/// Bits for the hooks a type overrides, so the frame loop visits only those components.
enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookAfterUpdate = 1u << 1,
  kHookPhysicsStep = 1u << 2,
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  uint32_t hooks = 0;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(MethodId id) const {
    for (const MethodInfo& m : methods)
      if (m.id == id) return &m;
    return nullptr;
  }
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

namespace detail {

template <class M>
struct FieldTraits;

#define DIDUD_PLAIN_FIELD(Type, Kind)                       \
  template <>                                               \
  struct FieldTraits<Type> {                                \
    static FieldShape Shape() { return {FieldKind::Kind}; } \
    static void* Address(Type& value) { return &value; }    \
  };
DIDUD_PLAIN_FIELD(bool, Bool)
DIDUD_PLAIN_FIELD(int, Int)
DIDUD_PLAIN_FIELD(float, Float)
DIDUD_PLAIN_FIELD(double, Double)
DIDUD_PLAIN_FIELD(std::string, String)
DIDUD_PLAIN_FIELD(glm::vec2, Vec2)
DIDUD_PLAIN_FIELD(glm::vec3, Vec3)
DIDUD_PLAIN_FIELD(glm::vec4, Vec4)
DIDUD_PLAIN_FIELD(CallList, Calls)
#undef DIDUD_PLAIN_FIELD

template <>
struct FieldTraits<Weak<Object>> {
  static FieldShape Shape() { return {FieldKind::ObjectRef}; }
  static void* Address(Weak<Object>& value) { return static_cast<WeakBase*>(&value); }
};

template <class C>
struct FieldTraits<Weak<C>> {
  static FieldShape Shape() {
    FieldShape shape{FieldKind::ComponentRef};
    shape.isA = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    shape.refType = C::kTypeName;
    return shape;
  }
  static void* Address(Weak<C>& value) { return static_cast<WeakBase*>(&value); }
};

template <AssetKind K>
struct FieldTraits<AssetRef<K>> {
  static FieldShape Shape() {
    FieldShape shape{FieldKind::Asset};
    shape.asset = K;
    return shape;
  }
  static void* Address(AssetRef<K>& value) { return static_cast<AssetRefBase*>(&value); }
};

template <class M>
struct IsList : std::false_type {};
template <class E, class A>
struct IsList<std::vector<E, A>> : std::true_type {};

template <class T, class F>
concept OverridesHook = !std::is_same_v<F, void (Component::*)()>;

}  // namespace detail

/// Collects a component type's fields and methods; see Describe above.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeInfo& info, std::function<MethodId(std::string_view)> intern)
      : info_(info), intern_(std::move(intern)) {}

  /// A field a scene file may set.
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    return Add(std::move(name), member, false);
  }
  /// Run-time state: dumped and inspected, never set from a file.
  template <class M>
  TypeBuilder& State(std::string name, M T::*member) {
    return Add(std::move(name), member, true);
  }

  TypeBuilder& Method(std::string name, void (T::*method)()) {
    MethodInfo m{name, intern_(name), ArgKind::None, {}};
    m.invoke = [method](Component& c, const CallArg&) {
      (static_cast<T&>(c).*method)();
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class A>
  TypeBuilder& Method(std::string name, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MethodInfo m{name, intern_(name), detail::ArgTraits<Arg>::kind, {}};
    m.invoke = [method](Component& c, const CallArg& arg) {
      Arg value{};
      if (!ExtractArg(arg, value)) return false;
      (static_cast<T&>(c).*method)(value);
      return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  template <class M>
  TypeBuilder& Add(std::string name, M T::*member, bool state) {
    FieldInfo field;
    field.name = std::move(name);
    field.state = state;
    if constexpr (detail::IsList<M>::value && !std::is_same_v<M, CallList>) {
      using E = typename M::value_type;
      field.shape = {FieldKind::List};
      field.element = detail::FieldTraits<E>::Shape();
      field.access = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
      field.listSize = [](const void* v) { return static_cast<const M*>(v)->size(); };
      field.listResize = [](void* v, size_t n) { static_cast<M*>(v)->resize(n); };
      field.listAt = [](void* v, size_t i) {
        return detail::FieldTraits<E>::Address((*static_cast<M*>(v))[i]);
      };
    } else {
      field.shape = detail::FieldTraits<M>::Shape();
      field.access = [member](Component& c) {
        return detail::FieldTraits<M>::Address(static_cast<T&>(c).*member);
      };
    }
    info_.fields.push_back(std::move(field));
    return *this;
  }

  TypeInfo& info_;
  std::function<MethodId(std::string_view)> intern_;
};

/// The component types one runtime knows, by name and by C++ type.
class TypeRegistry {
 public:
  /// T needs `static constexpr const char* kTypeName` and may have a static
  /// `Describe(TypeBuilder<T>&)`. Registering a type twice keeps the first.
  template <class T>
  const TypeInfo& Register() {
    if (const TypeInfo* known = Find(typeid(T))) return *known;
    auto info = std::make_unique<TypeInfo>();
    info->name = T::kTypeName;
    info->type = typeid(T);
    info->create = [] { return std::make_unique<T>(); };
    if constexpr (detail::OverridesHook<T, decltype(&T::OnUpdate)>) info->hooks |= kHookUpdate;
    if constexpr (detail::OverridesHook<T, decltype(&T::OnAfterUpdate)>)
      info->hooks |= kHookAfterUpdate;
    if constexpr (detail::OverridesHook<T, decltype(&T::OnPhysicsStep)>)
      info->hooks |= kHookPhysicsStep;
    if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
      TypeBuilder<T> builder(*info, [this](std::string_view n) { return InternMethod(n); });
      T::Describe(builder);
    }
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo& Get() const {
    return *Find(typeid(T));
  }
  const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

  /// The id of a method name, made on first use.
  MethodId InternMethod(std::string_view name);
  /// The id of a name some type lists, or 0 when no registered type has such a method.
  MethodId FindMethod(std::string_view name) const;

 private:
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*, StringHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::unordered_map<std::string, MethodId, StringHash, std::equal_to<>> methodIds_;
};

}  // namespace didud
