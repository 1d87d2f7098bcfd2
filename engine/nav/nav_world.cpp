/*
 * RegisterNavTypes has an empty body here, so calling it registers nothing.
 */
#include "engine/nav/nav_world.h"

namespace didud {

void RegisterNavTypes(TypeRegistry&) {}

}  // namespace didud
