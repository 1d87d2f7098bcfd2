#pragma once
// A fish of the main menu's backdrop: it swims to a random waypoint on one side, turns
// about, and after a pause of a second or two swims to one on the other side, for ever.
// It never changes depth.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class MMFishAnimScript : public Component {
 public:
  static constexpr const char* kTypeName = "MMFishAnimScript";
  static void Describe(TypeBuilder<MMFishAnimScript>& type);

  /// Waypoints for a fish facing yaw 270 (it turns about to 90 and swims there).
  Weak<Object> pathRight;
  /// Waypoints for every other heading.
  Weak<Object> pathLeft;

  /// One leg: turn about, pick a waypoint, a speed and a pause, then swim there.
  void Move();

  void OnStart() override;
};

}  // namespace didud
