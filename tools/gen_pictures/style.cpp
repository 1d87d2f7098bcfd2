/*
 * Paints in back-to-front layers, since each later fill covers the earlier ones. DrawTitle works
 * out the size and place of the words from the canvas, then hands their shape to DrawLettering.
 */
#include "tools/gen_pictures/style.h"

#include <algorithm>

namespace didud::tools {

void DrawGlossy(Canvas& canvas, const Sdf& shape, float top, float bottom, const Look& look) {
  if (look.shadow.a > 0) canvas.Shadow(shape, look.shadowBlur, look.shadowOffset, look.shadow);
  // The border is the whole shape filled first; the gradient then covers all but a rim
  // `borderWidth` wide.
  if (look.borderWidth > 0) canvas.Fill(shape, Solid(look.border));
  const Sdf inner = Grown(shape, -look.borderWidth);
  canvas.Fill(inner, Vertical(look.top, look.bottom, top, bottom));
  if (look.gloss > 0) {
    const float middle = (top + bottom) / 2;
    // The second shape is negative above the middle line, so the upper half is kept, inset a
    // further 3 px at the default border of 5.
    const Sdf upper = Intersect(Grown(inner, -look.borderWidth * 0.6f),
                                [middle](glm::vec2 p) { return p.y - middle; });
    canvas.Fill(upper, Vertical(Hex(0xFFFFFF, look.gloss), Hex(0xFFFFFF, 0.02f), top, middle));
  }
}

void DrawLettering(Canvas& canvas, const Sdf& letters, float top, float bottom, Rgba fillTop,
                   Rgba fillBottom, Rgba outline, float outlineWidth) {
  canvas.Shadow(Grown(letters, outlineWidth), 3, {0, outlineWidth * 0.6f}, Hex(0x000000, 0.45f));
  canvas.Fill(Grown(letters, outlineWidth), Solid(outline));
  canvas.Fill(letters, Vertical(fillTop, fillBottom, top, bottom));
}

void DrawTitle(Canvas& canvas, const Font& font, const std::string& words, Rgba fillTop,
               Rgba fillBottom, Rgba outline) {
  // Capped at 12 to stay within Font::kMaxOutline, which is 14.
  const float outlineWidth = std::min(12.0f, canvas.Height() * 0.07f);
  const float margin = outlineWidth + 10;
  const float capHeight = canvas.Height() * 0.56f;
  // Raised by half the shadow's drop: 3.6 against 7.2 px at a 12 px outline.
  const Sdf letters = font.Text(words, canvas.Centre() - glm::vec2(0, outlineWidth * 0.3f),
                                capHeight, canvas.Width() - 2 * margin);
  const float top = canvas.Centre().y - capHeight / 2, bottom = canvas.Centre().y + capHeight / 2;
  DrawLettering(canvas, letters, top, bottom, fillTop, fillBottom, outline, outlineWidth);
}

}  // namespace didud::tools
