#pragma once
// The look of the water a scene shows: ambient light, exponential fog and the caustics
// pattern. The first active one in a scene applies; without one the defaults do. Colours
// are as the screen shows them, except the ambient light, which lights linear colours.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class RenderSettings : public Component {
 public:
  static constexpr const char* kTypeName = "RenderSettings";
  static void Describe(TypeBuilder<RenderSettings>& type) {
    type.Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("surfaceColor", &RenderSettings::surfaceColor)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("causticsStrength", &RenderSettings::causticsStrength)
        .Field("causticsScale", &RenderSettings::causticsScale)
        .Field("causticsSpeed", &RenderSettings::causticsSpeed);
  }

  glm::vec3 ambientColor{0.25f, 0.35f, 0.45f};
  glm::vec3 fogColor{0.02f, 0.16f, 0.26f};      ///< the water level with the eye and below
  glm::vec3 surfaceColor{0.02f, 0.16f, 0.26f};  ///< the water straight up; the fog blends
                                                ///< from fogColor to it as rays climb
  float fogDensity = 0.004f;       ///< per scene unit: visibility falls as exp(-density * distance)
  float causticsStrength = 0.35f;  ///< 0: none
  float causticsScale = 0.05f;     ///< pattern cells per scene unit
  float causticsSpeed = 0.6f;      ///< how fast the pattern drifts
};

}  // namespace didud
