#pragma once
// A camera the player swings round the shark by dragging a finger over the screen above
// its bottom fifth, where the on-screen buttons are: sideways turns it, up and down tilt
// it between yMin and yMax. It circles the "COM" child of the object tagged "Car".

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class CameraOrbitScript : public Component {
 public:
  static constexpr const char* kTypeName = "CameraOrbitScript";
  static void Describe(TypeBuilder<CameraOrbitScript>& type);

  float x = 35;  ///< yaw, degrees
  float y = 25;  ///< pitch, degrees
  /// Degrees of yaw per pixel dragged sideways, times 0.02.
  float xspeed = 1;
  /// Degrees of pitch per pixel dragged up or down, times 0.02.
  float yspeed = 1;
  float yMin = 10;
  float yMax = 80;
  float distance = 10;
  Weak<Object> target;
  /// The screen area whose touches steer: x, y of its bottom-left corner, width, height, in
  /// pixels from the bottom-left; worked out every frame.
  glm::vec4 margin{0.0f};

  /// Wraps once (below -360 up, above 360 down), then limits to min..max.
  static float ClampAngle(float angle, float min, float max);

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace didud
