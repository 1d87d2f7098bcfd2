#include "game/control/swim_steering.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "game/control/didud_input_controller.h"

namespace didud::swim {

namespace {
// The pitch a swimmer may take either way, in degrees.
constexpr float kPitchLimit = 25;
// How fast a released swimmer levels out: the fraction of the remaining pitch per second.
constexpr float kLevelRate = 10;
}  // namespace

void Steer(Object& swimmer, glm::vec2 stick, float rotationSpeed, bool stickHeld, float dt) {
  swimmer.Rotate({0, stick.x * rotationSpeed * dt, 0}, Space::Self);

  // Writing roll 0 back every frame is what keeps bumps from leaving it on its side.
  glm::vec3 euler = swimmer.EulerAngles();
  swimmer.SetEulerAngles(
      {DidudInputController::ClampAngle(euler.x, -kPitchLimit, kPitchLimit), euler.y, 0});

  if (!stickHeld) {
    // A slerp rather than a lerp of Euler angles: a pitch of 350 lerped toward 0 would
    // swing the long way round through 180, while the slerp takes the short way and
    // keeps heading and roll exactly where they are.
    glm::quat level = EulerToQuat({0, swimmer.EulerAngles().y, 0});
    float t = std::min(kLevelRate * dt, 1.0f);
    swimmer.SetRotation(glm::slerp(swimmer.Rotation(), level, t));
  }
}

glm::vec3 Velocity(const Object& swimmer, glm::vec2 stick, float drive, float moveSpeed) {
  // The forward part ignores the nose's tilt and the climb is the stick's alone, so the
  // swimmer rises only when asked. No frame time: this is a speed.
  glm::vec3 f = swimmer.Forward();
  return {f.x * drive * moveSpeed, stick.y * moveSpeed, f.z * drive * moveSpeed};
}

}  // namespace didud::swim
