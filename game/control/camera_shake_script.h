#pragma once
// Shakes an object about its rest place for a while: each frame it sits at a random point
// within shakeAmount of where it stood when the component was enabled. When the time runs
// out it keeps the last frame's offset. Level 1's cage shakes this way at every hit.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class CameraShakeScript : public Component {
 public:
  static constexpr const char* kTypeName = "CameraShakeScript";
  static void Describe(TypeBuilder<CameraShakeScript>& type);

  /// What shakes; unset: this component's own object.
  Weak<Object> camTransform;
  /// Seconds of a shake; while one runs, the time it has left.
  float shakeDuration = 0;
  float shakeAmount = 0.7f;     ///< scene units, the radius of the offset
  float decreaseFactor = 1;     ///< how fast the time left runs down
  glm::vec3 originalPos{0.0f};  ///< in the parent's space
  bool canShake = false;        ///< a shake is running
  float camShakeDuration = 0;   ///< the configured duration, kept at creation
  Weak<Object> crashText;       ///< shown when a shake starts; optional

  /// Starts the shake again from its full duration.
  void ShakeCamera();

  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;
};

}  // namespace didud
