/*
 * Runs a pop and a spin side by side after the same delay. OnStart queues the scale tween and a
 * routine that sets canAnimate, which lets OnUpdate turn the star until its budget is used up. The
 * spin lasts about 0.5 s and the pop 1.6 s, so the star snaps upright and sounds while it is still
 * scaling.
 */
#include "game/dialogs/star_animation_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace didud {

namespace {
constexpr float kPopSeconds = 1.6f;
// With the default timer, 0.05 / 0.1 gives 0.5 s of spin; at a speed of 720 that is about one full
// turn.
constexpr float kBudgetPerSecond = 0.1f;
}  // namespace

void StarAnimationScript::Describe(TypeBuilder<StarAnimationScript>& type) {
  type.Field("speed", &StarAnimationScript::speed)
      .Field("delay", &StarAnimationScript::delay)
      .State("timer", &StarAnimationScript::timer)
      .State("canAnimate", &StarAnimationScript::canAnimate);
}

void StarAnimationScript::OnStart() {
  GetRuntime()
      .Tweens()
      .Scale(Owner(), glm::vec3(1.0f), kPopSeconds)
      .Delay(delay)
      .Ease(Ease::OutBack);
  StartRoutine(StartAnimating(delay));
}

Routine StarAnimationScript::StartAnimating(double wait) {
  co_await Wait(wait);
  canAnimate = true;
}

void StarAnimationScript::OnUpdate() {
  if (!canAnimate) return;
  const float dt = GetRuntime().Time().DeltaF();
  if (timer > 0) {
    Owner().Rotate({0, 0, speed * dt});
  } else {
    Owner().SetLocalEulerAngles(glm::vec3(0.0f));
    // Clearing the flag makes this branch run once; otherwise every later frame would start the
    // sound again.
    canAnimate = false;
    StartRoutine(PlayStarSound(0));
  }
  timer -= kBudgetPerSecond * dt;
}

Routine StarAnimationScript::PlayStarSound(double wait) {
  co_await Wait(wait);
  if (AudioSource* sound = Owner().GetComponent<AudioSource>()) sound->Play();
}

}  // namespace didud
