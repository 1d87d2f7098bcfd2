#pragma once
// A perspective view from its object's transform (looking along the object's forward).
// Cameras draw in order of `depth`; one with a target image draws into a texture that
// the RawImage shows (a mini-map) instead of onto the screen.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/raw_image.h"

namespace didud {

class Camera : public Component {
 public:
  static constexpr const char* kTypeName = "Camera";
  static void Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("clear", &Camera::clear)
        .Field("clearToWater", &Camera::clearToWater)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetImage", &Camera::targetImage)
        .Field("targetWidth", &Camera::targetWidth)
        .Field("targetHeight", &Camera::targetHeight);
  }

  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.3f;
  float farClip = 2000.0f;
  glm::vec4 clearColor{0.02f, 0.16f, 0.26f, 1.0f};
  bool clear = true;  ///< off: draws over what earlier cameras drew, keeping their colour
  /// With `clear`: the background is the water seen along each ray (the colour far things
  /// fog into, lighter toward the surface) instead of clearColor.
  bool clearToWater = false;
  int depth = 0;               ///< lower draws first
  int cullingMask = -1;        ///< bit N set: draws the MeshRenderers of layer N
  Weak<RawImage> targetImage;  ///< set: draws into a texture shown by that image
  int targetWidth = 256;       ///< pixels of the target texture
  int targetHeight = 256;
};

}  // namespace didud
