#pragma once
// Level 8's crocodile: it snaps once as the level starts, turns, opens the briefing and
// sets off along its route, swimming it until the shark kills it; then it stops, rolls
// belly up and drifts slowly upward. The tracker tells it to die by the message "Dead" to
// the object named "Croc", and holds it by reference so that a lost fight can cancel
// whatever the crocodile still has pending.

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

  /// As the diver's: stop, freeze, roll belly up, drift up.
  void Dead();

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Snap();
  void RunSwim();
  void ShowLevelFailed();
};

}  // namespace didud
