/*
 * Turns UTF-8 text into lines and glyph pen positions inside a box whose y runs upwards from its
 * bottom edge. The text is decoded, split at newlines and broken greedily at the box's width; then
 * the alignment sets the top of the whole block and the left edge of each line. Lines are index
 * ranges into the layout's own decoded text, so they hold only while that text is unchanged.
 * MeasureLine() and the pen loop add up the same advances and kerning, which keeps widths and
 * glyph positions in step.
 */
#include "engine/render/text_layout.h"

#include "engine/render/glyph_metrics.h"
#include "utf8.h"

namespace didud {

namespace {

// Text measured to fit its box exactly must not wrap over a rounding error.
constexpr float kFitSlack = 0.01f;

enum class Horizontal { Left, Center, Right };
enum class Vertical { Top, Middle, Bottom };

Horizontal HorizontalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
      return Horizontal::Left;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
      return Horizontal::Right;
    default:
      return Horizontal::Center;
  }
}

Vertical VerticalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
      return Vertical::Top;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
      return Vertical::Bottom;
    default:
      return Vertical::Middle;
  }
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

size_t TrimTrailingSpaces(const std::u32string& text, size_t begin, size_t end) {
  while (end > begin && IsSpace(text[end - 1])) --end;
  return end;
}

// Appends the lines of one paragraph (no "\n" inside) between `begin` and `end`.
void BreakParagraph(const std::u32string& text, size_t begin, size_t end, const GlyphMetrics& font,
                    float maxWidth, std::vector<TextLine>& lines) {
  size_t start = begin;
  do {
    float width = 0.0f;
    size_t lastSpace = end;  // none yet; an indent before the first word is no break
    bool seenGlyph = false;
    size_t next = end, lineEnd = end;
    for (size_t i = start; i < end; ++i) {
      char32_t c = text[i];
      float step = font.Advance(c) + (i > start ? font.Kerning(text[i - 1], c) : 0.0f);
      // A space never starts a wrap, so trailing ones may hang over the edge. Since i > start,
      // each line takes at least one character and the loop ends even in a box narrower than a
      // glyph. With advances of 10, no kerning and a width of 35, "ab cdef" becomes "ab", "cde"
      // and "f".
      if (!IsSpace(c) && i > start && width + step > maxWidth + kFitSlack) {
        bool atSpace = lastSpace != end;
        // Breaks at the last space if there was one, else inside the word just before the
        // character that did not fit.
        lineEnd = atSpace ? lastSpace : i;
        next = atSpace ? lastSpace : i;
        while (next < end && IsSpace(text[next])) ++next;
        break;
      }
      if (IsSpace(c) && seenGlyph) lastSpace = i;
      seenGlyph = seenGlyph || !IsSpace(c);
      width += step;
    }
    TextLine line;
    line.begin = start;
    // In a run of spaces the break is at the last one, so the earlier ones are still to be cut
    // here.
    line.end = TrimTrailingSpaces(text, start, lineEnd);
    lines.push_back(line);
    start = next;
  } while (start < end);
}

}  // namespace

float MeasureLine(std::u32string_view line, const GlyphMetrics& font) {
  float width = 0.0f;
  for (size_t i = 0; i < line.size(); ++i) {
    width += font.Advance(line[i]);
    if (i > 0) width += font.Kerning(line[i - 1], line[i]);
  }
  return width;
}

TextLayout LayOutText(std::string_view utf8, const GlyphMetrics& font, glm::vec2 box,
                      TextAlignment alignment) {
  TextLayout layout;
  for (char32_t c : DecodeUtf8(utf8))
    if (c != U'\r') layout.text.push_back(c);
  const std::u32string& text = layout.text;
  // Past this point there is at least one line, so the unsigned size() - 1 below cannot wrap
  // round.
  if (text.empty()) return layout;

  // An empty paragraph still gets its line: "a\n" gives "a" and an empty second line.
  for (size_t begin = 0;;) {
    size_t end = text.find(U'\n', begin);
    if (end == std::u32string::npos) end = text.size();
    if (begin == end)
      layout.lines.push_back({begin, end});
    else
      BreakParagraph(text, begin, end, font, box.x, layout.lines);
    if (end == text.size()) break;
    begin = end + 1;
  }

  float lineHeight = font.LineHeight();
  // The descent is subtracted, so it counts as negative below the baseline. Three lines of height
  // 20, ascent 15 and descent -5 make 60; in the middle of a box 100 high the block's top is at 80
  // and the first baseline at 65.
  float blockHeight =
      static_cast<float>(layout.lines.size() - 1) * lineHeight + font.Ascent() - font.Descent();
  float blockTop = box.y;
  switch (VerticalOf(alignment)) {
    case Vertical::Top:
      break;
    case Vertical::Middle:
      blockTop = (box.y + blockHeight) * 0.5f;
      break;
    case Vertical::Bottom:
      blockTop = blockHeight;
      break;
  }
  Horizontal horizontal = HorizontalOf(alignment);
  for (size_t k = 0; k < layout.lines.size(); ++k) {
    TextLine& line = layout.lines[k];
    std::u32string_view content = layout.LineText(line);
    line.width = MeasureLine(content, font);
    // A line wider than the box gets a negative left when centred or right-aligned and sticks out
    // of it.
    line.left = horizontal == Horizontal::Left    ? 0.0f
                : horizontal == Horizontal::Right ? box.x - line.width
                                                  : (box.x - line.width) * 0.5f;
    line.baseline = blockTop - font.Ascent() - static_cast<float>(k) * lineHeight;
    float pen = line.left;
    for (size_t i = 0; i < content.size(); ++i) {
      if (i > 0) pen += font.Kerning(content[i - 1], content[i]);
      if (!IsSpace(content[i])) layout.glyphs.push_back({content[i], {pen, line.baseline}});
      pen += font.Advance(content[i]);
    }
  }
  return layout;
}

}  // namespace didud
