/*
 * ShakeCamera only arms a shake; OnUpdate then moves the object and runs the time down.
 * shakeDuration is both the setting and the countdown, so OnCreated saves the configured value
 * before a shake can use it up.
 */
#include "game/control/camera_shake_script.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace didud {

void CameraShakeScript::Describe(TypeBuilder<CameraShakeScript>& type) {
  type.Field("camTransform", &CameraShakeScript::camTransform)
      .Field("shakeDuration", &CameraShakeScript::shakeDuration)
      .Field("shakeAmount", &CameraShakeScript::shakeAmount)
      .Field("decreaseFactor", &CameraShakeScript::decreaseFactor)
      .State("originalPos", &CameraShakeScript::originalPos)
      .State("canShake", &CameraShakeScript::canShake)
      .State("camShakeDuration", &CameraShakeScript::camShakeDuration)
      .Field("crashText", &CameraShakeScript::crashText)
      .Method("ShakeCamera", &CameraShakeScript::ShakeCamera);
}

void CameraShakeScript::OnCreated() {
  if (!camTransform) camTransform = &Owner();
  camShakeDuration = shakeDuration;
}

void CameraShakeScript::OnEnabled() {
  if (Object* shaken = camTransform.Get()) originalPos = shaken->LocalPosition();
}

void CameraShakeScript::ShakeCamera() {
  if (Object* text = crashText.Get()) text->SetActive(true);
  shakeDuration = camShakeDuration;
  canShake = true;
}

void CameraShakeScript::OnUpdate() {
  if (!canShake) return;
  if (shakeDuration <= 0) {
    canShake = false;
    return;
  }
  Runtime& runtime = GetRuntime();
  // Offsets are taken from the rest place, not from the last frame's position, so they do not add
  // up and carry the object away.
  if (Object* shaken = camTransform.Get())
    shaken->SetLocalPosition(originalPos + runtime.Random().InsideUnitSphere() * shakeAmount);
  // With decreaseFactor 2, a shake of 1 second lasts half a second. The factor must be above zero
  // or the shake does not end.
  shakeDuration -= runtime.Time().DeltaF() * decreaseFactor;
}

}  // namespace didud
