#pragma once
// Where a ParticleBurst's particles are at a moment: each flies out from its object in its
// own direction, slows to a stop at the end of the burst's lifetime and fades as it goes.
// The directions follow from the object's handle and the burst's start, so a replayed run
// draws the same cloud.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace didud {

class ParticleBurst;

/// One camera-facing quad.
struct ParticleInstance {
  glm::vec4 centreAndSize{0.0f};  ///< scene position, then the width in scene units
  glm::vec4 color{1.0f};          ///< alpha already faded
};

/// Appends the burst's particles at game time `now` around `origin` (the object's scene
/// position); nothing before the burst or once its lifetime is over.
void AppendParticles(const ParticleBurst& burst, glm::vec3 origin, double now,
                     std::vector<ParticleInstance>& out);

}  // namespace didud
