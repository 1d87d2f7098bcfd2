// What the dialogs add to the look: the ring round the button the keyboard focus is on.

#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

// Drawn in nine slices, a quarter of the picture each way at the corners, and hung an
// eighth of its size out from the button all round: the band's inner edge lies an eighth
// in, where it meets the button, and a soft glow fills the space outside the band.
void DrawFocusRing(Canvas& c) {
  const float size = float(c.Width());
  const Sdf outline = RoundedBox(c.Centre(), c.Centre() - size * 0.094f, size * 0.16f);
  const Sdf ring = Subtract(Grown(outline, size * 0.031f), Grown(outline, -size * 0.031f));
  c.Shadow(ring, size * 0.05f, {0, 0}, Hex(0xFFF3B0, 0.9f));
  c.Fill(ring, Vertical(Hex(0xFFFFFF), Hex(0xFFD54F), 0, size));
}

}  // namespace

void AddDialogPictures(std::vector<PictureRecipe>& pictures) {
  pictures.push_back({"FocusRing", 64, 64, [](Canvas& c, const Font&) { DrawFocusRing(c); }});
}

}  // namespace didud::tools
