#include "game/game_types.h"

#include "engine/core/type_registry.h"
#include "game/audio/sfx.h"
#include "game/audio/sound_script.h"
#include "game/control/didud_input_controller.h"
#include "game/gameplay/auto_type.h"
#include "game/gameplay/level_manager_script.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/state/levels_data.h"

namespace didud {

void RegisterGameTypes(TypeRegistry& registry) {
  registry.Register<LevelsData>();
  registry.Register<LevelManagerScript>();
  registry.Register<TimeScript>();
  registry.Register<ObjectiveDialogScript>();
  registry.Register<AutoType>();
  registry.Register<DidudInputController>();
  registry.Register<Sfx>();
  registry.Register<SoundScript>();
}

}  // namespace didud
