/*
 * Holds the owner at a fixed height over a child of the player's object. The child is looked up
 * once, at start, and its weak handle is tested each frame.
 */
#include "game/control/top_view_camera_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/control/car_target.h"

namespace didud {

void TopViewCameraScript::Describe(TypeBuilder<TopViewCameraScript>& type) {
  type.Field("distance", &TopViewCameraScript::distance)
      .State("target", &TopViewCameraScript::target)
      .State("m_transform", &TopViewCameraScript::m_transform);
}

void TopViewCameraScript::OnEnabled() {
  m_transform = &Owner();
}

void TopViewCameraScript::OnStart() {
  target = FindCarChild(*this, "COM");
}

void TopViewCameraScript::OnAfterUpdate() {
  Object* followed = target.Get();
  Object* camera = m_transform.Get();
  if (!followed || !camera) return;
  glm::vec3 at = followed->Position();
  glm::vec3 angles = followed->EulerAngles();
  camera->SetPosition({at.x, at.y + distance, at.z});
  // Pitch 90 looks straight down; the target's own pitch is left out, so a diving shark does not
  // tilt the map.
  camera->SetEulerAngles({90, angles.y, angles.z});
}

}  // namespace didud
