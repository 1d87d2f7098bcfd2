#pragma once
// Every component type of the game, for the runtime's type registry.

#include "engine/core/fwd.h"

namespace didud {

void RegisterGameTypes(TypeRegistry& registry);

}  // namespace didud
