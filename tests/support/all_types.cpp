/*
 * Hands the registry to RegisterGameTypes, so tests keep no separate list.
 */
#include "support/all_types.h"

#include "engine/core/type_registry.h"
#include "game/game_types.h"

namespace didud::test {

void RegisterAllTypes(TypeRegistry& registry) {
  RegisterGameTypes(registry);
}

}  // namespace didud::test
