#pragma once
// One layer of a frame's drawing. The renderer runs its passes in order into the frame's
// framebuffer (the world first, then the UI, then developer overlays), then captures the
// frame if asked.

#include <glm/vec2.hpp>

namespace didud {

class RenderPass {
 public:
  virtual ~RenderPass() = default;
  /// Draws into the bound framebuffer of `screen` pixels, whose viewport is set to all of
  /// it. A pass leaves depth testing, blending and the bound program as it likes; the next
  /// pass sets what it needs.
  virtual void Draw(glm::ivec2 screen) = 0;
};

}  // namespace didud
