#pragma once
// A button that draws the eye: three tilts in a row with a slight enlargement, a pause of
// `delay` seconds, and again, for as long as it exists. Switching it off stops the wiggle
// for good.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class ButtonAnimationScript : public Component {
 public:
  static constexpr const char* kTypeName = "ButtonAnimationScript";
  static void Describe(TypeBuilder<ButtonAnimationScript>& type);

  /// Seconds before the first series and between series.
  float delay = 0;
  /// Tilts left in the current series.
  int animCount = 3;

  void OnStart() override;

 private:
  Routine Animate(double wait);
};

}  // namespace didud
