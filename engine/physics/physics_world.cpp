/*
 * Defines the registration call, which leaves the registry as it is.
 */
#include "engine/physics/physics_world.h"

namespace didud {

void RegisterPhysicsTypes(TypeRegistry&) {}

}  // namespace didud
