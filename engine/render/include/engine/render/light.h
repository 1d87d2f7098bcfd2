#pragma once
// A directional light shining along its object's forward; the scene's first active one
// lights the world.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class Light : public Component {
 public:
  static constexpr const char* kTypeName = "Light";
  static void Describe(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
  }

  glm::vec3 color{1.0f};
  float intensity = 1.0f;
};

}  // namespace didud
