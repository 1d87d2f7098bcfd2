/*
 * Runs the menu shark as a loop that closes through its own clip: the clip asks for the next pass,
 * a timer waits, and starting the clip over brings the next request. The bite is a separate timed
 * routine. OnStart fills the animator handle and each use checks it, so without an animator the
 * sound and the blood still play.
 */
#include "game/menus/didud_mm_animation.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "game/audio/sfx.h"

namespace didud {

namespace {

// Off and on again, so that an object already active gets a fresh activation.
void Restart(Object* object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}

}  // namespace

void DidudMMAnimation::Describe(TypeBuilder<DidudMMAnimation>& type) {
  type.Field("bloodEffect", &DidudMMAnimation::bloodEffect)
      .Field("didudSound", &DidudMMAnimation::didudSound)
      .Field("sfx", &DidudMMAnimation::sfx)
      .State("_animator", &DidudMMAnimation::_animator)
      .Method("AttackAnim", &DidudMMAnimation::AttackAnim)
      .Method("ScheduleDidudAnimation", &DidudMMAnimation::ScheduleDidudAnimation)
      .Method("PlayDidudAnimation", &DidudMMAnimation::PlayDidudAnimation);
}

void DidudMMAnimation::OnStart() {
  Object* model = Owner().Child(0);
  _animator = model ? model->GetComponent<Animator>() : nullptr;
  if (Animator* animator = _animator.Get()) animator->SetBool("Swim", true);
  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(didudSound);
}

void DidudMMAnimation::AttackAnim() {
  StartRoutine(Attack(0.0));
}

// The bite flag is up for 0.4 s in all, with the blood halfway, at 0.2 s. The animator is fetched
// anew after each wait because it may be gone by then.
Routine DidudMMAnimation::Attack(double delay) {
  co_await Wait(delay);
  if (Animator* animator = _animator.Get()) animator->SetBool("Attack", true);
  co_await Wait(0.2);
  Restart(bloodEffect.Get());  // a burst comes with each activation
  co_await Wait(0.2);
  if (Animator* animator = _animator.Get()) animator->SetBool("Attack", false);
}

void DidudMMAnimation::ScheduleDidudAnimation() {
  // Each call schedules a pass of its own.
  Invoke("PlayDidudAnimation", kPassEvery);
}

void DidudMMAnimation::PlayDidudAnimation() {
  Restart(&Owner());
  // Our players hold their place across a deactivation, so the pass is begun again here.
  if (auto* pass = Owner().GetComponent<ClipPlayer>()) pass->Play(pass->clip);
  if (Sfx* service = sfx.Get()) service->PlaySoundEffect(didudSound);
}

}  // namespace didud
