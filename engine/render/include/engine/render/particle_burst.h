#pragma once
// A burst of particles from its object each time the object is enabled (a spawned copy
// bursts when it is created): they swell in, fly out, slow, fade and are gone after
// `lifetime`.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class ParticleBurst : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleBurst";
  static void Describe(TypeBuilder<ParticleBurst>& type) {
    type.Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("speed", &ParticleBurst::speed)
        .Field("size", &ParticleBurst::size)
        .Field("color", &ParticleBurst::color)
        .Field("growth", &ParticleBurst::growth)
        .Field("fadeIn", &ParticleBurst::fadeIn)
        .State("startedAt", &ParticleBurst::startedAt);
  }

  int count = 24;
  float lifetime = 1.2f;  ///< seconds of game time
  float speed = 6.0f;     ///< scene units per second at the start
  float size = 0.8f;      ///< scene units across
  glm::vec4 color{0.7f, 0.0f, 0.0f, 0.9f};
  /// How much larger a puff is at the end of its life than at its start: 2 makes it three
  /// times as wide, a cloud spreading in the water.
  float growth = 0.5f;
  /// Seconds over which the puffs thicken from nothing to their colour's opacity: blood
  /// swells out of a bite as a cloud instead of popping up as a dark dot, all its puffs
  /// stacked on one spot. 0: at full opacity at once.
  float fadeIn = 0.0f;
  /// Game time of the last burst; negative: none yet.
  double startedAt = -1.0;

  void OnEnabled() override;
};

}  // namespace didud
