/*
 * Turns the owner by speed times the frame's time while canRotate is set, so a speed of 90 over
 * 0.02 s gives 1.8 degrees.
 */
#include "game/control/rotate_script.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace didud {

void RotateScript::Describe(TypeBuilder<RotateScript>& type) {
  type.Field("speed", &RotateScript::speed)
      .Field("canRotate", &RotateScript::canRotate)
      .Method("RotateCar", &RotateScript::RotateCar);
}

void RotateScript::OnUpdate() {
  if (!canRotate) return;
  Owner().Rotate({0.0f, speed * GetRuntime().Time().DeltaF(), 0.0f}, Space::Self);
}

}  // namespace didud
