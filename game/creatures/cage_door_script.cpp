#include "game/creatures/cage_door_script.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"

namespace didud {

namespace {
// The captive sets off once the door has swung out of its way.
constexpr double kCaptiveDelay = 0.4;
}  // namespace

void CageDoorScript::Describe(TypeBuilder<CageDoorScript>& type) {
  type.Field("panel", &CageDoorScript::panel)
      .Field("hinge", &CageDoorScript::hinge)
      .Field("openAngle", &CageDoorScript::openAngle)
      .Field("swingSeconds", &CageDoorScript::swingSeconds)
      .Field("captive", &CageDoorScript::captive)
      .Field("exitPoint", &CageDoorScript::exitPoint)
      .Field("swimSeconds", &CageDoorScript::swimSeconds)
      .State("opened", &CageDoorScript::opened);
}

void CageDoorScript::OnUpdate() {
  Rigidbody* body = panel.Get();
  if (!opened && body && !body->IsKinematic()) Open();
}

void CageDoorScript::Open() {
  opened = true;
  TweenManager& tweens = GetRuntime().Tweens();
  // Out of the physics, the panel turns with its hinge instead of falling straight down.
  panel->SetEnabled(false);
  if (Object* edge = hinge.Get())
    tweens.RotateLocal(*edge, {0, openAngle, 0}, swingSeconds).Ease(Ease::OutBack);
  if (Object* held = captive.Get()) {
    if (auto* animator = held->GetComponent<Animator>()) animator->SetBool("Swim", true);
    held->LookAt(exitPoint);
    tweens.Move(*held, exitPoint, swimSeconds).Delay(kCaptiveDelay).Ease(Ease::InSine);
  }
}

}  // namespace didud
