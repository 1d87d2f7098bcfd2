#pragma once
// The cartoon pieces of the promotion banners, for every picture drawn in their style.

#include <cstdint>

#include <glm/vec2.hpp>

#include "tools/gen_pictures/canvas.h"

namespace didud::tools {

/// A bright underwater scene over the whole canvas: light shafts, dunes, weed, bubbles.
void Sea(Canvas& c, uint64_t seed);
/// A friendly cartoon shark side on, facing right; `size` is half its length.
void Shark(Canvas& c, glm::vec2 at, float size, uint32_t top, uint32_t belly);
/// A glossy gold coin with a star.
void Coin(Canvas& c, glm::vec2 at, float r);

}  // namespace didud::tools
