#pragma once
// A star of the level-complete dialog: from its first activation it waits `delay`, pops
// in with an overshoot while it spins about its own axis for half a second of game time,
// then snaps upright and plays its sound.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class StarAnimationScript : public Component {
 public:
  static constexpr const char* kTypeName = "StarAnimationScript";
  static void Describe(TypeBuilder<StarAnimationScript>& type);

  float speed = 0;  ///< degrees per second of game time
  float delay = 0;  ///< seconds from the first activation to the pop and the spin
  /// The spin budget left; 0.1 goes per second of spinning.
  float timer = 0.05f;
  bool canAnimate = false;

  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine StartAnimating(double wait);
  Routine PlayStarSound(double wait);
};

}  // namespace didud
