/*
 * Keeps a button wiggling through an endless chain of Animate routines: each waits, issues one
 * tilt and starts the next, with animCount telling where in the series it is.
 */
#include "game/ui/button_animation_script.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {

namespace {
constexpr int kTiltsPerSeries = 3;
constexpr float kTilt = 3.5f;  // degrees either way
constexpr float kEnlarged = 1.05f;
constexpr float kStep = 0.15f;  // seconds
// The length of one whole tilt, 0.15 + 0.30 + 0.15 s, so the next begins as this one ends.
constexpr double kBetweenTilts = 0.6;
}  // namespace

void ButtonAnimationScript::Describe(TypeBuilder<ButtonAnimationScript>& type) {
  type.Field("delay", &ButtonAnimationScript::delay)
      .State("animCount", &ButtonAnimationScript::animCount);
}

void ButtonAnimationScript::OnStart() {
  StartRoutine(Animate(delay));
}

Routine ButtonAnimationScript::Animate(double wait) {
  co_await Wait(wait);
  Object& button = Owner();
  TweenManager& tweens = GetRuntime().Tweens();
  if (animCount == kTiltsPerSeries) tweens.Scale(button, glm::vec3(kEnlarged), kStep);
  // Issued together: each tilt waits out the one before and then takes over from it.
  const glm::vec3 at = button.LocalEulerAngles();
  tweens.RotateLocal(button, {at.x, at.y, -kTilt}, kStep);
  tweens.RotateLocal(button, {at.x, at.y, kTilt}, 2 * kStep).Delay(kStep);
  tweens.RotateLocal(button, {at.x, at.y, 0.0f}, kStep).Delay(3 * kStep);
  double next = kBetweenTilts;
  // The count runs 3, 2, 1; the third tilt refills it and shrinks the button during its last 0.15
  // s. The pause is counted from the issue of that tilt, not from its end.
  if (--animCount < 1) {
    animCount = kTiltsPerSeries;
    tweens.Scale(button, glm::vec3(1.0f), kStep).Delay(3 * kStep);
    next = delay;
  }
  StartRoutine(Animate(next));
}

}  // namespace didud
