#pragma once
// Two small orientation helpers: LookAt turns its object to face a target every frame;
// LookAtTargetScript only keeps a position that others give it.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class LookAt : public Component {
 public:
  static constexpr const char* kTypeName = "LookAt";
  static void Describe(TypeBuilder<LookAt>& type);

  Weak<Object> target;

  void OnUpdate() override;
};

class LookAtTargetScript : public Component {
 public:
  static constexpr const char* kTypeName = "LookAtTargetScript";
  static void Describe(TypeBuilder<LookAtTargetScript>& type);

  /// Kept for the scene files that set them; nothing reads either.
  float speed = 0;
  glm::vec3 targetPosition{0.0f};

  void SetTargetPosition(glm::vec3 pos) { targetPosition = pos; }
};

}  // namespace didud
