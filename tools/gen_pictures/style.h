#pragma once
// The game's look, shared by every picture: glossy rounded shapes with a white border and
// a soft drop shadow, and chunky outlined lettering.

#include "tools/gen_pictures/canvas.h"
#include "tools/gen_pictures/text.h"

namespace didud::tools {

struct Look {
  Rgba top, bottom;  ///< the fill's gradient, over the shape's height
  Rgba border = Hex(0xFFFFFF);
  float borderWidth = 5;
  float shadowBlur = 6;
  glm::vec2 shadowOffset{0, 5};
  Rgba shadow = Hex(0x06142E, 0.45f);
  float gloss = 0.3f;  ///< white over the upper half, fading down
};

/// `top` and `bottom` are the shape's extent in y, for the gradient and the gloss.
void DrawGlossy(Canvas& canvas, const Sdf& shape, float top, float bottom, const Look& look);

/// Lettering: a shadow, a thick outline, then the gradient fill.
void DrawLettering(Canvas& canvas, const Sdf& letters, float top, float bottom, Rgba fillTop,
                   Rgba fillBottom, Rgba outline, float outlineWidth);

/// Words filling a picture of their own, centred.
void DrawTitle(Canvas& canvas, const Font& font, const std::string& words, Rgba fillTop,
               Rgba fillBottom, Rgba outline);

}  // namespace didud::tools
