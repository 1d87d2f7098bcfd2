/*
 * Turns a camera object's pose and lens settings into the matrices for one frame.
 */
#include "camera_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace didud {

CameraView MakeCameraView(const Camera& camera, float aspect) {
  const Object& object = camera.Owner();
  CameraView v;
  v.eye = object.Position();
  glm::quat rotation = glm::normalize(object.Rotation());
  v.right = rotation * glm::vec3(1, 0, 0);
  v.up = rotation * glm::vec3(0, 1, 0);
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.eye) * glm::mat4_cast(rotation);
  // The pose is undone first, then z is mirrored: a point 5 units ahead has z = 5 in the object's
  // space and -5 in GL's.
  v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  // A scene file may hold nonsense clip planes; a degenerate projection would draw NaNs.
  float nearClip = std::max(camera.nearClip, 1e-3f);
  // Keeps far beyond near: near 0.1 with far 0.05 gives a far of 0.1001.
  float farClip = std::max(camera.farClip, nearClip * 1.001f);
  float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  v.projection = glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), nearClip, farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

}  // namespace didud
