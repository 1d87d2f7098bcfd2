#pragma once
// A camera's matrices for one frame. The engine's objects look along +z with +y up and +x
// to their right; GL's eye space looks down -z, so the view mirrors z and an object to a
// camera's Right() lands on the right of the picture.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace didud {

class Camera;

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};       ///< scene position
  glm::vec3 right{1, 0, 0};  ///< scene directions, unit length
  glm::vec3 up{0, 1, 0};
};

/// The view from the camera's object (its scale ignored) for a picture of `aspect`
/// (width / height).
CameraView MakeCameraView(const Camera& camera, float aspect);

}  // namespace didud
