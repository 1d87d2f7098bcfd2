/*
 * Turns the owner toward its target's current position on each update, and leaves it facing as it
 * was once the target is empty or gone.
 */
#include "game/control/look_at.h"

#include "engine/core/object.h"

namespace didud {

void LookAt::Describe(TypeBuilder<LookAt>& type) {
  type.Field("target", &LookAt::target);
}

void LookAt::OnUpdate() {
  if (Object* facing = target.Get()) Owner().LookAt(facing->Position());
}

void LookAtTargetScript::Describe(TypeBuilder<LookAtTargetScript>& type) {
  type.Field("speed", &LookAtTargetScript::speed)
      .Field("targetPosition", &LookAtTargetScript::targetPosition);
}

}  // namespace didud
