/*
 * Turns finger drags into a yaw and a pitch, then rebuilds the camera's rotation and position from
 * those two angles every frame. The angles are the state that carries over, so moving the camera
 * from elsewhere does not last. Without a target the drags still count, but the camera stays where
 * it is.
 */
#include "game/control/camera_orbit_script.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "game/control/car_target.h"

namespace didud {

namespace {
// The bottom fifth of the screen belongs to the on-screen buttons.
constexpr float kButtonStrip = 0.2f;
constexpr float kDragScale = 0.02f;
}  // namespace

void CameraOrbitScript::Describe(TypeBuilder<CameraOrbitScript>& type) {
  type.Field("x", &CameraOrbitScript::x)
      .Field("y", &CameraOrbitScript::y)
      .Field("xspeed", &CameraOrbitScript::xspeed)
      .Field("yspeed", &CameraOrbitScript::yspeed)
      .Field("yMin", &CameraOrbitScript::yMin)
      .Field("yMax", &CameraOrbitScript::yMax)
      .Field("distance", &CameraOrbitScript::distance)
      .State("target", &CameraOrbitScript::target)
      .State("margin", &CameraOrbitScript::margin);
}

float CameraOrbitScript::ClampAngle(float angle, float min, float max) {
  // One wrap is enough for angles within a turn of the range: 370 becomes 10 before the limits
  // apply. min must not exceed max, as std::clamp requires.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraOrbitScript::OnStart() {
  target = FindCarChild(*this, "COM");
}

void CameraOrbitScript::OnUpdate() {
  Runtime& runtime = GetRuntime();
  ScreenSize screen = runtime.Device().Screen();
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  margin = {0, kButtonStrip * height, width, height};
  for (const Touch& touch : runtime.Input().Touches()) {
    glm::vec2 at = touch.position;
    bool inside = at.x >= margin.x && at.x < margin.x + margin.z && at.y >= margin.y &&
                  at.y < margin.y + margin.w;
    if (!inside) continue;
    // Each finger in the area adds its own drag. At xspeed 1, 100 pixels sideways turn the camera
    // 2 degrees.
    x += touch.deltaPosition.x * xspeed * kDragScale;
    // The minus makes an upward drag lower the pitch: from 25, 100 pixels up at yspeed 1 give 23.
    y = ClampAngle(y - touch.deltaPosition.y * yspeed * kDragScale, yMin, yMax);
  }
  Object* centre = target.Get();
  if (!centre) return;
  glm::quat rotation = EulerToQuat({y, x, 0});
  Object& camera = Owner();
  camera.SetRotation(rotation);
  // Backing off along the rotation's own forward axis leaves the camera facing the centre, with no
  // separate look-at step.
  camera.SetPosition(centre->Position() + rotation * glm::vec3(0, 0, -distance));
}

}  // namespace didud
