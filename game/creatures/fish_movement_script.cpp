/*
 * Keeps a navigation agent moving round a route: OnStart takes the agent and sends it to the first
 * target, then OnUpdate requests another each time the current one is near, with destPoint holding
 * the place between calls.
 */
#include "game/creatures/fish_movement_script.h"

#include "engine/nav/nav_mesh_agent.h"
#include "game/creatures/patrol.h"

namespace didud {

void FishMovementScript::Describe(TypeBuilder<FishMovementScript>& type) {
  type.Field("path", &FishMovementScript::path)
      .Field("points", &FishMovementScript::points)
      .State("destPoint", &FishMovementScript::destPoint)
      .State("agent", &FishMovementScript::agent);
}

void FishMovementScript::OnStart() {
  agent = patrol::SetOff(*this, path);
  if (NavMeshAgent* swimmer = agent.Get()) patrol::GotoNextPoint(path, destPoint, *swimmer);
}

void FishMovementScript::OnUpdate() {
  NavMeshAgent* swimmer = agent.Get();
  // With no agent found at the start, the update does nothing.
  if (swimmer && patrol::AtWaypoint(*swimmer)) patrol::GotoNextPoint(path, destPoint, *swimmer);
}

}  // namespace didud
