/*
 * Holds an agent's tuning and movement state, and leaves seating, path finding and motion to the
 * runtime's navigation system. The component joins that system when enabled and leaves it when
 * disabled; the distance and pending queries are simply forwarded to it.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_world.h"

namespace didud {

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  type.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .State("isStopped", &NavMeshAgent::stopped_)
      .State("destination", &NavMeshAgent::destination_)
      .State("velocity", &NavMeshAgent::velocity_)
      .Method("SetStopped", &NavMeshAgent::SetStopped);
}

void NavMeshAgent::OnEnabled() {
  GetRuntime().Navigation().Register(*this);
}

void NavMeshAgent::OnDisabled() {
  GetRuntime().Navigation().Unregister(*this);
}

void NavMeshAgent::SetDestination(glm::vec3 point) {
  destination_ = point;
  hasDestination_ = true;
  arrived_ = false;
  destinationSent_ = false;
  // Without registration the destination just waits in the fields; the navigation system submits
  // it when it seats the agent.
  if (registered_) GetRuntime().Navigation().SubmitDestination(*this);
}

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  // Zeroed at once, so velocity_ reads as halted before the next navigation step runs.
  if (stopped) velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::PathPending() const {
  return GetRuntime().Navigation().PathPending(*this);
}

float NavMeshAgent::RemainingDistance() const {
  return GetRuntime().Navigation().RemainingDistance(*this);
}

}  // namespace didud
