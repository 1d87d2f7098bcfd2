#pragma once
// A call wired in a scene file (a button's click, a pointer handler): the target
// object, the component type on it, the method name and an optional argument. Loading
// checks that the method is callable by name; the call reaches its component in any
// state, active or not, enabled or not.

#include <string>
#include <vector>

#include "engine/core/call_arg.h"
#include "engine/core/handle.h"

namespace didud {

struct PersistentCall {
  Weak<Object> target;
  std::string component;  ///< registered type name
  std::string method;
  CallArg arg;
};

using CallList = std::vector<PersistentCall>;

/// Makes every call of the list in order; a target destroyed since loading is skipped.
void InvokeAll(const CallList& calls);

}  // namespace didud
