#pragma once
// What the fish, the diver and the crocodile share: a route is a scene object whose
// children are the waypoints, visited in child order and repeated forever, and the walker
// moves along it on its navigation agent; the diver and the crocodile die the same way.

#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace didud {

class NavMeshAgent;

namespace patrol {

/// Sends `agent` to waypoint `destPoint` of `path` and moves `destPoint` on, back to the
/// first after the last; a route with no waypoints does nothing.
void GotoNextPoint(const Weak<Object>& path, int& destPoint, NavMeshAgent& agent);
/// Close enough to take the next waypoint: no path still being worked out and under 0.5
/// units left.
bool AtWaypoint(const NavMeshAgent& agent);
/// The walker's own agent with its braking off, so it keeps full speed into each waypoint.
/// Logs, naming the walker, when it has no agent or its route no waypoints.
NavMeshAgent* SetOff(Component& walker, const Weak<Object>& path);
/// The dead opponent's model, its first child: belly up over a second, then drifting up
/// to a local height of 2.5 over 20 seconds.
void RollBellyUp(Object& creature);

}  // namespace patrol
}  // namespace didud
