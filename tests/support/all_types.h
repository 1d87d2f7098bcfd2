#pragma once
// Tests that load the committed scenes need every component type the game has.

#include "engine/core/fwd.h"

namespace didud::test {

void RegisterAllTypes(TypeRegistry& registry);

}  // namespace didud::test
