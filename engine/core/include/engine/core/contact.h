#pragma once
// What a trigger or collision event tells a component about the other side.

#include "engine/core/fwd.h"

namespace didud {

struct Contact {
  Object* other = nullptr;        ///< the other object (its name and tag); valid for the call
  Component* collider = nullptr;  ///< the other object's collider that took part
};

}  // namespace didud
