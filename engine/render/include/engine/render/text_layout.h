#pragma once
// Laying out a label's text in its rectangle: lines broken at "\n" and, where a line would
// overrun the rectangle's width, at its last space (inside a word when it has none), then
// aligned. No GL: the UI pass turns the placed glyphs into quads.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/text.h"

namespace didud {

class GlyphMetrics;

/// A glyph that draws something (spaces are not placed).
struct PlacedGlyph {
  char32_t code = 0;
  /// The glyph's origin on its baseline, in pixels from the box's bottom-left, y up.
  glm::vec2 pen{0.0f};
};

struct TextLine {
  size_t begin = 0, end = 0;  ///< code points of TextLayout::text, trailing spaces left out
  float left = 0.0f;          ///< pixels from the box's left edge to the line's start
  float baseline = 0.0f;      ///< pixels from the box's bottom edge, y up
  float width = 0.0f;         ///< pixels, from the first glyph's origin to the last's advance
};

struct TextLayout {
  std::u32string text;  ///< the decoded text the lines index
  std::vector<TextLine> lines;
  std::vector<PlacedGlyph> glyphs;

  std::u32string_view LineText(const TextLine& line) const {
    return std::u32string_view(text).substr(line.begin, line.end - line.begin);
  }
};

/// Lays `utf8` out in a box of `box` pixels. Lines that do not fit the box's height spill
/// over its top and bottom as the alignment puts them; an empty text has no lines.
TextLayout LayOutText(std::string_view utf8, const GlyphMetrics& font, glm::vec2 box,
                      TextAlignment alignment);

/// Pixels from the first glyph's origin to the last one's advance, kerning included.
float MeasureLine(std::u32string_view line, const GlyphMetrics& font);

}  // namespace didud
