#pragma once
// What laying out a line needs to know of a font at one pixel size; the glyph atlas answers
// from the font file, tests from a made-up font with round numbers.

namespace didud {

class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  /// Pixels the pen moves after the glyph.
  virtual float Advance(char32_t code) const = 0;
  /// Pixels added between the two glyphs when `right` follows `left` (negative: closer).
  virtual float Kerning(char32_t left, char32_t right) const = 0;
  /// Pixels from the baseline up to the top of the tallest glyph.
  virtual float Ascent() const = 0;
  /// Pixels from the baseline down to the bottom of the lowest glyph; negative.
  virtual float Descent() const = 0;
  /// Pixels from one baseline to the next.
  virtual float LineHeight() const = 0;
};

}  // namespace didud
