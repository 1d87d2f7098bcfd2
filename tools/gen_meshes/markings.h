#pragma once
// How creatures are coloured: dark above and pale below as sea animals are, with spots or
// stripes on the flanks. Every function looks only at a vertex's position, so a pattern runs
// on unbroken across the parts of one animal.

#include <glm/vec3.hpp>

#include "tools/gen_meshes/shape.h"

namespace didud::tools {

/// 1 well below `lineY`, 0 well above; `softness` wide either side.
float BellyAmount(glm::vec3 p, float lineY, float softness);

/// 1 inside a spot, fading to 0 at its edge. Spots sit on a jittered grid of `spacing`
/// around the body's length and girth (z, angle round the z axis).
float Spots(glm::vec3 p, float spacing, float radius, uint64_t seed);

/// 1 inside a band across the body, 0 between; `width` is the band's share of a period.
/// The bands wave a little up the flank.
float Stripes(glm::vec3 p, float period, float width);

}  // namespace didud::tools
