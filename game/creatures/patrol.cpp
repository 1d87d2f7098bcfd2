/*
 * Holds the stepping logic for walkers on a looped route, keeping no state of its own: the caller
 * owns the agent handle and the destPoint index. SetOff comes first and yields the agent,
 * GotoNextPoint gives it a target, and AtWaypoint, polled every update, tells when to call
 * GotoNextPoint again.
 */
#include "game/creatures/patrol.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_manager.h"

namespace didud::patrol {

namespace {
constexpr float kWaypointReach = 0.5f;
}  // namespace

void GotoNextPoint(const Weak<Object>& path, int& destPoint, NavMeshAgent& agent) {
  Object* route = path.Get();
  if (!route || route->ChildCount() == 0) return;
  size_t count = route->ChildCount();
  // A route that lost waypoints since the last call starts again from its first.
  if (static_cast<size_t>(destPoint) >= count) destPoint = 0;
  agent.SetDestination(route->Child(static_cast<size_t>(destPoint))->Position());
  // The index wraps at the count: with 3 waypoints, a call at 2 targets the last child and leaves
  // 0.
  destPoint = static_cast<int>((static_cast<size_t>(destPoint) + 1) % count);
}

bool AtWaypoint(const NavMeshAgent& agent) {
  // The distance is read only once the path is ready, since until then it need not describe the
  // new target.
  return !agent.PathPending() && agent.RemainingDistance() < kWaypointReach;
}

NavMeshAgent* SetOff(Component& walker, const Weak<Object>& path) {
  AppLog& log = walker.GetRuntime().Log();
  auto* agent = walker.Owner().GetComponent<NavMeshAgent>();
  if (!agent) {
    log.Error("{}: {}: no NavMeshAgent to swim with; it stays", walker.Owner().Path(),
              walker.Type().name);
    return nullptr;
  }
  agent->autoBraking = false;
  // An empty route is only logged; the agent is still returned, and GotoNextPoint then gives it no
  // target.
  Object* route = path.Get();
  if (!route || route->ChildCount() == 0)
    log.Error("{}: {}: the route {} has no waypoints; it stays", walker.Owner().Path(),
              walker.Type().name, route ? route->Path() : "(unset)");
  return agent;
}

void RollBellyUp(Object& creature) {
  Object* model = creature.Child(0);
  if (!model) return;
  TweenManager& tweens = creature.GetRuntime().Tweens();
  tweens.RotateLocal(*model, {0, 0, 180}, 1.0f);
  tweens.MoveLocalAxis(*model, Axis::Y, 2.5f, 20.0f).Delay(0.15);
}

}  // namespace didud::patrol
