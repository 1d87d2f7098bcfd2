#pragma once
// The main menu's whale: a few seconds after the menu opens it settles into floating.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class MMWhaleAnimationScript : public Component {
 public:
  static constexpr const char* kTypeName = "MMWhaleAnimationScript";

  static constexpr double kFloatAfter = 5.25;

  void OnStart() override;

 private:
  Routine PlayFloatAimation();
};

}  // namespace didud
