#pragma once
// A fish swimming its route from the start of the scene, at full speed into every waypoint.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class NavMeshAgent;

class FishMovementScript : public Component {
 public:
  static constexpr const char* kTypeName = "FishMovementScript";
  static void Describe(TypeBuilder<FishMovementScript>& type);

  /// The route: its children are the waypoints.
  Weak<Object> path;
  /// Kept for the scene files that list them; the route's children are what counts.
  std::vector<Weak<Object>> points;
  int destPoint = 0;  ///< index of the next waypoint
  Weak<NavMeshAgent> agent;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace didud
