#pragma once
// One font at one pixel size: the glyphs the UI uses (ASCII, Latin-1 and a few symbols)
// rasterised into one coverage bitmap, with the metrics that lay text out in it. No GL.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/glyph_metrics.h"

namespace didud {

class FontFace;

struct AtlasGlyph {
  glm::ivec2 atlasMin{0};  ///< texels of the bitmap's top-left corner in the atlas
  glm::ivec2 size{0};      ///< texels; zero for glyphs that draw nothing (a space)
  glm::ivec2 offset{0};    ///< the bitmap's bottom-left from the pen, pixels, y up
  float advance = 0.0f;    ///< pixels
  int index = 0;           ///< the font's glyph, for kerning
};

class GlyphAtlas final : public GlyphMetrics {
 public:
  /// Rasterises at once; `face` must outlive the atlas (kerning is read from it).
  GlyphAtlas(const FontFace& face, int pixelSize);

  /// The glyph for a code point; one the atlas lacks reads as its "?", a tab as a space.
  const AtlasGlyph& Find(char32_t code) const;
  bool Has(char32_t code) const { return glyphs_.contains(code); }

  /// Coverage, one byte a texel, rows top first.
  const std::vector<unsigned char>& Pixels() const { return pixels_; }
  glm::ivec2 Size() const { return size_; }

  float Advance(char32_t code) const override { return Find(code).advance; }
  float Kerning(char32_t left, char32_t right) const override;
  float Ascent() const override { return ascent_; }
  float Descent() const override { return descent_; }
  float LineHeight() const override { return lineHeight_; }

 private:
  const FontFace& face_;
  float scale_;
  float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  // Pairs looked up so far: the font's kerning tables are slow to search, and labels are
  // laid out again every frame.
  mutable std::unordered_map<uint64_t, float> kerning_;
  AtlasGlyph nothing_;  // when the font lacks even "?"
  std::vector<unsigned char> pixels_;
  glm::ivec2 size_{0};
};

}  // namespace didud
