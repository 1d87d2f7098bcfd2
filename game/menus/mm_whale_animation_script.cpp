/*
 * A routine begun in OnStart waits 5.25 seconds, then sets the animator's "Float" flag once;
 * without an Animator nothing happens.
 */
#include "game/menus/mm_whale_animation_script.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"

namespace didud {

void MMWhaleAnimationScript::OnStart() {
  StartRoutine(PlayFloatAimation());
}

Routine MMWhaleAnimationScript::PlayFloatAimation() {
  co_await Wait(kFloatAfter);
  if (auto* animator = Owner().GetComponent<Animator>()) animator->SetBool("Float", true);
}

}  // namespace didud
