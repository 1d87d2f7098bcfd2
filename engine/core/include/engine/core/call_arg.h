#pragma once
// The one argument a by-name call may carry: none, bool, int, float, string or an object.

#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/handle.h"

namespace didud {

using CallArg = std::variant<std::monostate, bool, int, float, std::string, Weak<Object>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

/// The kind a CallArg holds (monostate is None).
ArgKind KindOf(const CallArg& arg);
const char* ArgKindName(ArgKind kind);

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<Object*> {
  static constexpr ArgKind kind = ArgKind::Object;
};
}  // namespace detail

/// Reads an argument for a method taking A: exact kinds pass, numbers convert between
/// int and float; false when the two do not fit.
template <class A>
bool ExtractArg(const CallArg& arg, A& out) {
  if (const A* exact = std::get_if<A>(&arg)) {
    out = *exact;
    return true;
  }
  if constexpr (std::is_same_v<A, float>) {
    if (const int* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
  } else if constexpr (std::is_same_v<A, int>) {
    if (const float* f = std::get_if<float>(&arg)) return out = static_cast<int>(*f), true;
  }
  return false;
}

template <>
inline bool ExtractArg<Object*>(const CallArg& arg, Object*& out) {
  const Weak<Object>* object = std::get_if<Weak<Object>>(&arg);
  if (!object) return false;
  out = object->Get();
  return true;
}

}  // namespace didud
