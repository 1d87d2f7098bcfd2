#pragma once
// Level 8's crocodile: the route it swims, the dialogs it opens and what it keeps while it
// swims. The tracker holds it by reference, so that a lost fight can cancel whatever the
// crocodile still has pending.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class ClipPlayer;
class NavMeshAgent;

class CrocodileScript : public Component {
 public:
  static constexpr const char* kTypeName = "CrocodileScript";
  static void Describe(TypeBuilder<CrocodileScript>& type);

  /// The route: its children are the waypoints, visited in child order, forever.
  Weak<Object> path;
  /// The objective dialog, opened when the crocodile sets off.
  Weak<Object> objDialog;
  Weak<Object> levelFailedDialog;
  /// Kept for the scene files that list them; the route's children are what counts.
  std::vector<Weak<Object>> points;
  // Run-time state.
  int destPoint = 0;  ///< index of the next waypoint
  bool doSwim = false;
  Weak<NavMeshAgent> agent;
  /// The clip player on the crocodile's first child (the model).
  Weak<ClipPlayer> _anim;
};

}  // namespace didud
