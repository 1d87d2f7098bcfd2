#pragma once
// Level 5's diver: a second after the level starts it turns, opens the briefing and sets
// off along its route, swimming it until the shark's bites kill it; then it stops, rolls
// belly up and drifts slowly upward. The tracker tells it to die by the message "Dead" to
// the object named "Diver"; the shark's bites land on its collider named with "DIver".

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Animator;
class NavMeshAgent;

class DiverScript : public Component {
 public:
  static constexpr const char* kTypeName = "DiverScript";
  static void Describe(TypeBuilder<DiverScript>& type);

  /// The route: its children are the waypoints.
  Weak<Object> path;
  /// The briefing, opened as the diver sets off.
  Weak<Object> objDialog;
  Weak<Object> levelFailedDialog;
  /// Kept for the scene files that list them; the route's children are what counts.
  std::vector<Weak<Object>> points;
  // Run-time state.
  int destPoint = 0;
  bool doSwim = false;  ///< it has set off; the route is followed only from then
  Weak<NavMeshAgent> agent;
  /// The controller on the diver's first child, its model.
  Weak<Animator> _anim;

  /// Stops, freezes the model, plays the diver's sound, rolls belly up and drifts up; a
  /// second call starts the roll and the drift again from where the model is.
  void Dead();

  void OnStart() override;
  void OnUpdate() override;

 private:
  void RunSwim();
  void ShowLevelFailed();
};

}  // namespace didud
