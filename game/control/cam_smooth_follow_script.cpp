#include "game/control/cam_smooth_follow_script.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace didud {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Slower than this (units per second) the travel says nothing about where the shark heads.
constexpr float kSteadySpeed = 1;

float Fraction(float rate, float dt) {
  return std::clamp(rate * dt, 0.0f, 1.0f);
}

// The signed turn from `from` to `to` the short way round, in -180..180.
float ShortestTurn(float from, float to) {
  float r = (to - from) - std::floor((to - from) / 360.0f) * 360.0f;
  r = std::clamp(r, 0.0f, 360.0f);
  return r > 180.0f ? r - 360.0f : r;
}

}  // namespace

void CamSmoothFollowScript::Describe(TypeBuilder<CamSmoothFollowScript>& type) {
  type.Field("distance", &CamSmoothFollowScript::distance)
      .Field("height", &CamSmoothFollowScript::height)
      .Field("viewHeightRatio", &CamSmoothFollowScript::viewHeightRatio)
      .Field("heightDamping", &CamSmoothFollowScript::heightDamping)
      .Field("rotationDamping", &CamSmoothFollowScript::rotationDamping)
      .Field("followVelocity", &CamSmoothFollowScript::followVelocity)
      .Field("velocityDamping", &CamSmoothFollowScript::velocityDamping)
      .State("target", &CamSmoothFollowScript::target)
      .Field("isTargetDidud", &CamSmoothFollowScript::isTargetDidud)
      .State("m_smoothLastPos", &CamSmoothFollowScript::m_smoothLastPos)
      .State("m_smoothVelocity", &CamSmoothFollowScript::m_smoothVelocity)
      .State("m_smoothTargetAngle", &CamSmoothFollowScript::m_smoothTargetAngle)
      .State("m_transform", &CamSmoothFollowScript::m_transform);
}

void CamSmoothFollowScript::OnEnabled() {
  m_transform = &Owner();
  // The first enabling comes before the scene starts, when there is no target yet.
  if (target) ResetSmoothing();
}

void CamSmoothFollowScript::OnStart() {
  Object* shark = GetRuntime().Find("Didud");
  if (shark && !isTargetDidud) {
    Object* model = shark->Child(0);
    shark = model ? model->FindChild("joint4") : nullptr;
  }
  target = shark;
  if (!shark) {
    GetRuntime().Log().Warning("{}: CamSmoothFollowScript: no {} to follow; the camera stays",
                               Owner().Path(), isTargetDidud ? "\"Didud\"" : "\"joint4\"");
    return;
  }
  // The enabling before this had no target to reset from: measured from the origin, the
  // first frame's travel would swing the camera round to wherever the shark lies from there.
  if (IsActiveAndEnabled()) ResetSmoothing();
}

void CamSmoothFollowScript::ResetSmoothing() {
  Object& followed = *target.Get();
  m_smoothLastPos = followed.Position();
  m_smoothVelocity = followed.Forward() * 2.0f;
  m_smoothTargetAngle = followed.EulerAngles().y;
}

void CamSmoothFollowScript::OnAfterUpdate() {
  Object* followed = target.Get();
  Object* camera = m_transform.Get();
  if (!followed || !camera) return;
  float dt = GetRuntime().Time().DeltaF();
  glm::vec3 p = followed->Position();

  if (dt > 0) {
    // Travel along the ground only: climbing or sinking straight never swings the camera.
    glm::vec3 v{(p.x - m_smoothLastPos.x) / dt, 0.0f, (p.z - m_smoothLastPos.z) / dt};
    if (glm::length(v) > kSteadySpeed) {
      m_smoothVelocity += (v - m_smoothVelocity) * Fraction(velocityDamping, dt);
      m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * kDegreesPerRadian;
    }
  }
  m_smoothLastPos = p;
  if (!followVelocity) m_smoothTargetAngle = followed->EulerAngles().y;

  glm::vec3 at = camera->Position();
  float current = camera->EulerAngles().y;
  float heading =
      current + ShortestTurn(current, m_smoothTargetAngle) * Fraction(rotationDamping, dt);
  float radians = heading / kDegreesPerRadian;
  glm::vec3 behind = p - distance * glm::vec3(std::sin(radians), 0.0f, std::cos(radians));
  float wanted = p.y + height;
  behind.y = at.y + (wanted - at.y) * Fraction(heightDamping, dt);
  camera->SetPosition(behind);
  camera->LookAt(p + glm::vec3(0.0f, height * viewHeightRatio, 0.0f));
}

}  // namespace didud
