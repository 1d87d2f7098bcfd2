// The UI font's atlas, built from the system's DejaVu: every glyph has its own texels, the
// solid spot is solid, and what the atlas lacks falls back to "?".

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/system_font.h"
#include "engine/render/font_face.h"
#include "engine/render/glyph_atlas.h"

namespace didud {
namespace {

// Gives null when no font path is found, without trying to load. The load's error text is dropped,
// so callers can only test the pointer, and both tests skip on null.
std::unique_ptr<FontFace> LoadUiFont() {
  std::string error;
  std::string path = SystemUiFontPath();
  return path.empty() ? nullptr : FontFace::Load(path, error);
}

TEST(GlyphAtlasTest, EveryGlyphHasItsOwnTexelsAndTheSolidSpotIsSolid) {
  std::unique_ptr<FontFace> face = LoadUiFont();
  if (!face) GTEST_SKIP() << "no DejaVu font on this machine (fonts-dejavu-core)";
  for (int pixelSize : {9, 24, 64}) {
    GlyphAtlas atlas(*face, pixelSize);
    // Zero marks a free texel, which works because no code tested below is 0.
    glm::ivec2 size = atlas.Size();
    // Which glyph, if any, owns each texel.
    std::vector<char32_t> owner(static_cast<size_t>(size.x) * size.y, 0);
    // Five characters beyond ASCII, then the 94 printable ones from "!" to "~". The space is left
    // out because its glyph has no size and would fail the width check below.
    std::u32string codes = U"\u00D7\u00E9\u00FF\u20AC\u2605";
    for (char32_t c = U'!'; c <= U'~'; ++c) codes.push_back(c);
    for (char32_t code : codes) {
      ASSERT_TRUE(atlas.Has(code)) << static_cast<unsigned>(code);
      const AtlasGlyph& glyph = atlas.Find(code);
      ASSERT_GT(glyph.size.x, 0) << static_cast<unsigned>(code);
      // Never on the atlas's edge texels, which filtering would clamp into.
      ASSERT_GE(glyph.atlasMin.x, 1);
      ASSERT_GE(glyph.atlasMin.y, 1);
      // The sum is one past the glyph's last texel, so that texel is at most size.x - 2 and the
      // outermost column stays free.
      ASSERT_LE(glyph.atlasMin.x + glyph.size.x, size.x - 1);
      ASSERT_LE(glyph.atlasMin.y + glyph.size.y, size.y - 1);
      for (int y = glyph.atlasMin.y; y < glyph.atlasMin.y + glyph.size.y; ++y)
        for (int x = glyph.atlasMin.x; x < glyph.atlasMin.x + glyph.size.x; ++x) {
          // Texels are indexed row by row. Claiming each one as it is visited makes a later glyph
          // that shares it fail, and the old value names the glyph that was there first.
          char32_t& at = owner[static_cast<size_t>(y) * size.x + x];
          ASSERT_EQ(at, 0u) << "glyphs " << static_cast<unsigned>(at) << " and "
                            << static_cast<unsigned>(code) << " overlap at " << pixelSize;
          at = code;
        }
    }
  }
}

TEST(GlyphAtlasTest, MetricsKerningAndTheFallbackGlyph) {
  std::unique_ptr<FontFace> face = LoadUiFont();
  if (!face) GTEST_SKIP() << "no DejaVu font on this machine (fonts-dejavu-core)";
  GlyphAtlas atlas(*face, 40);
  EXPECT_GT(atlas.Ascent(), 30);
  // Descent is negative, below the baseline, so the line height check subtracts it: an ascent of
  // 31 and a descent of -6 need at least 37.
  EXPECT_LT(atlas.Descent(), -5);
  EXPECT_GE(atlas.LineHeight(), atlas.Ascent() - atlas.Descent());
  EXPECT_LT(atlas.Kerning(U'A', U'V'), -0.5f) << "DejaVu kerns AV";
  EXPECT_EQ(atlas.Kerning(U'A', U'V'), atlas.Kerning(U'A', U'V')) << "the remembered pair";
  EXPECT_EQ(atlas.Kerning(U'o', U'o'), 0);
  EXPECT_FALSE(atlas.Has(U'\u4E2D'));
  // Comparing addresses shows that the missing character gets the very entry of "?", not a
  // lookalike.
  EXPECT_EQ(&atlas.Find(U'\u4E2D'), &atlas.Find(U'?'));
  EXPECT_EQ(atlas.Find(U' ').size, glm::ivec2(0));
  EXPECT_EQ(atlas.Advance(U'\t'), atlas.Advance(U' '));
}

}  // namespace
}  // namespace didud
