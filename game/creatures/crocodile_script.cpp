#include "game/creatures/crocodile_script.h"

#include "engine/anim/clip_player.h"
#include "engine/nav/nav_mesh_agent.h"

namespace didud {

void CrocodileScript::Describe(TypeBuilder<CrocodileScript>& type) {
  type.Field("path", &CrocodileScript::path)
      .Field("objDialog", &CrocodileScript::objDialog)
      .Field("levelFailedDialog", &CrocodileScript::levelFailedDialog)
      .Field("points", &CrocodileScript::points)
      .State("destPoint", &CrocodileScript::destPoint)
      .State("doSwim", &CrocodileScript::doSwim)
      .State("agent", &CrocodileScript::agent)
      .State("_anim", &CrocodileScript::_anim);
}

}  // namespace didud
