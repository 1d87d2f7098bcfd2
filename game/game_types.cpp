#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/state/levels_data.h"

namespace didud {

void RegisterGameTypes(TypeRegistry& registry) {
  registry.Register<LevelsData>();
}

}  // namespace didud
