/*
 * Classifies a call argument by its stored alternative and words the kinds for the mismatch error
 * SendMessage logs.
 */
#include "engine/core/call_arg.h"

namespace didud {

ArgKind KindOf(const CallArg& arg) {
  // Cases follow the order of CallArg's alternatives, so reordering those silently mislabels
  // arguments; index 0 falls to None.
  switch (arg.index()) {
    case 1:
      return ArgKind::Bool;
    case 2:
      return ArgKind::Int;
    case 3:
      return ArgKind::Float;
    case 4:
      return ArgKind::String;
    case 5:
      return ArgKind::Object;
    default:
      return ArgKind::None;
  }
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Object:
      return "object";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

}  // namespace didud
