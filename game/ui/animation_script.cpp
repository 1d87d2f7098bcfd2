#include "game/ui/animation_script.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"

namespace didud {

namespace {

constexpr const char* kDidud = "Didud";
// Where the menu's shark waits, out of the way, while a panel comes in.
constexpr float kDidudDepth = -50.59f;
// The panel switches off this long before its slide-out would end.
constexpr double kHideEarly = 0.15;

void SetKinematic(Object* didud, bool kinematic) {
  if (auto* body = didud ? didud->GetComponent<Rigidbody>() : nullptr)
    body->SetKinematic(kinematic);
}

}  // namespace

void AnimationScript::Describe(TypeBuilder<AnimationScript>& type) {
  type.Field("InPosY", &AnimationScript::InPosY)
      .Field("OutPosY", &AnimationScript::OutPosY)
      .Field("moveX", &AnimationScript::moveX)
      .Field("time", &AnimationScript::time)
      .Field("delay", &AnimationScript::delay)
      .State("isAnimting", &AnimationScript::isAnimting)
      .Method("AnimateIn", &AnimationScript::AnimateIn)
      .Method("AnimateOut", &AnimationScript::AnimateOut)
      .Method("OnAnimationComplete", &AnimationScript::OnAnimationComplete);
}

void AnimationScript::OnEnabled() {
  AnimateIn();
}

void AnimationScript::Slide(float to) {
  TweenManager& tweens = GetRuntime().Tweens();
  // Whatever an interrupted slide left waiting goes, or it would pull the panel back.
  tweens.KillAll(Owner());
  tweens.MoveLocalAxis(Owner(), moveX ? Axis::X : Axis::Y, to, time)
      .Delay(delay)
      .Ease(Ease::OutExpo)
      .OnComplete(*this, "OnAnimationComplete");
}

void AnimationScript::AnimateIn() {
  if (isAnimting) return;
  isAnimting = true;
  Slide(InPosY);
  if (Object* didud = GetRuntime().Find(kDidud)) {
    SetKinematic(didud, true);
    GetRuntime()
        .Tweens()
        .MoveLocalAxis(*didud, Axis::Y, kDidudDepth, time)
        .Delay(delay)
        .Ease(Ease::OutExpo);
  }
}

void AnimationScript::AnimateOut() {
  if (isAnimting) return;
  isAnimting = true;
  Slide(OutPosY);
  StartRoutine(Hide(time - kHideEarly));
}

Routine AnimationScript::Hide(double wait) {
  co_await Wait(wait);
  isAnimting = false;
  // The slide-out is cut short here, so its completion call never comes.
  Owner().SetActive(false);
}

void AnimationScript::OnAnimationComplete() {
  isAnimting = false;
  SetKinematic(GetRuntime().Find(kDidud), false);
}

}  // namespace didud
