#pragma once
// A panel that slides in along one axis each time it is activated, and slides out and
// switches itself off on "AnimateOut". While it slides in, the scene's "Didud" is held out
// of physics and lowered to a fixed depth. A request that comes while a slide is running
// is dropped.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class AnimationScript : public Component {
 public:
  static constexpr const char* kTypeName = "AnimationScript";
  static void Describe(TypeBuilder<AnimationScript>& type);

  float InPosY = 0;   ///< the shown coordinate: local x when moveX, else local y
  float OutPosY = 0;  ///< the hidden coordinate, on the same axis
  bool moveX = false;
  float time = 0;   ///< seconds a slide takes
  float delay = 0;  ///< seconds before a slide starts
  bool isAnimting = false;

  void AnimateIn();
  void AnimateOut();
  /// The completion call of both slides.
  void OnAnimationComplete();

  void OnEnabled() override;

 private:
  void Slide(float to);
  Routine Hide(double wait);
};

}  // namespace didud
