/*
 * Finds a camera's centre in two steps, by tag and then by child name, and logs a miss on each
 * call.
 */
#include "game/control/car_target.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace didud {

Object* FindCarChild(const Component& asking, const char* child) {
  Runtime& runtime = asking.GetRuntime();
  Object* car = runtime.FindWithTag("Car");
  Object* found = car ? car->FindChild(child) : nullptr;
  // A missing car and a missing child both arrive here as null, so one warning covers them.
  if (!found) {
    runtime.Log().Warning("{}: {}: no object tagged \"Car\" with a child \"{}\"; the camera stays",
                          asking.Owner().Path(), asking.Type().name, child);
  }
  return found;
}

}  // namespace didud
