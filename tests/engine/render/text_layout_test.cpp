// Laying text out with a made-up font of round numbers: where lines break, where they sit,
// and how UTF-8 reads.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/glyph_metrics.h"
#include "engine/render/text_layout.h"
#include "utf8.h"

namespace didud {
namespace {

// Every glyph 10 px wide, a space 5; "AV" kerns 3 px closer. Ascent 8, descent 2, lines 12.
class RoundFont final : public GlyphMetrics {
 public:
  float Advance(char32_t code) const override { return code == U' ' ? 5.0f : 10.0f; }
  float Kerning(char32_t left, char32_t right) const override {
    return left == U'A' && right == U'V' ? -3.0f : 0.0f;
  }
  float Ascent() const override { return 8.0f; }
  float Descent() const override { return -2.0f; }
  float LineHeight() const override { return 12.0f; }
};

std::vector<std::u32string> Lines(const TextLayout& layout) {
  std::vector<std::u32string> lines;
  for (const TextLine& line : layout.lines) lines.emplace_back(layout.LineText(line));
  return lines;
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndAtTheLastSpaceThatFits) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::u32string> lines;
  };
  const Case cases[] = {
      {"one two three", 1000, {U"one two three"}},
      {"one two three", 65, {U"one two", U"three"}},  // "one two" is exactly 65
      {"one two three", 64.9f, {U"one", U"two", U"three"}},
      {"one   two", 40, {U"one", U"two"}},  // the spaces at a break go
      {"trailing   ", 1000, {U"trailing"}},
      {"abcdefghij", 35, {U"abc", U"def", U"ghi", U"j"}},  // no space: broken in the word
      {"x abcdefghij", 35, {U"x", U"abc", U"def", U"ghi", U"j"}},
      {"abc", 1, {U"a", U"b", U"c"}},  // never an empty line for lack of room
      {"  two", 1000, {U"  two"}},     // an indent stays
      {"a\n\nb", 1000, {U"a", U"", U"b"}},
      {"a\r\nb\n", 1000, {U"a", U"b", U""}},
      {"one two\nthree four", 50, {U"one", U"two", U"three", U"four"}},
      {"", 1000, {}},
  };
  RoundFont font;
  for (const Case& c : cases) {
    TextLayout layout = LayOutText(c.text, font, {c.width, 100}, TextAlignment::TopLeft);
    EXPECT_EQ(Lines(layout), c.lines) << c.text << " in " << c.width;
    for (const TextLine& line : layout.lines)
      EXPECT_TRUE(line.width <= c.width || line.end - line.begin == 1) << c.text;
  }
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
  // "ab" is 20 wide in a 100x50 box; two lines "ab\nab" are 22 tall (12 + 8 + 2).
  struct Case {
    TextAlignment alignment;
    float left, firstBaseline;
  };
  const Case cases[] = {
      {TextAlignment::TopLeft, 0, 42},      {TextAlignment::Top, 40, 42},
      {TextAlignment::TopRight, 80, 42},    {TextAlignment::Left, 0, 28},
      {TextAlignment::Center, 40, 28},      {TextAlignment::Right, 80, 28},
      {TextAlignment::BottomLeft, 0, 14},   {TextAlignment::Bottom, 40, 14},
      {TextAlignment::BottomRight, 80, 14},
  };
  RoundFont font;
  for (const Case& c : cases) {
    TextLayout layout = LayOutText("ab\nab", font, {100, 50}, c.alignment);
    ASSERT_EQ(layout.lines.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_FLOAT_EQ(layout.lines[k].left, c.left) << static_cast<int>(c.alignment);
      EXPECT_FLOAT_EQ(layout.lines[k].baseline, c.firstBaseline - 12.0f * k)
          << static_cast<int>(c.alignment);
    }
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[1].pen, glm::vec2(c.left + 10, c.firstBaseline));
  }
}

TEST(TextLayoutTest, PensFollowKerningAndSkipSpaces) {
  RoundFont font;
  TextLayout layout = LayOutText("AV A", font, {1000, 20}, TextAlignment::TopLeft);
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].pen.x, 0);
  EXPECT_EQ(layout.glyphs[1].pen.x, 7);   // kerned in by 3
  EXPECT_EQ(layout.glyphs[2].pen.x, 22);  // after the 5 px space
  EXPECT_FLOAT_EQ(layout.lines[0].width, 32);
  EXPECT_FLOAT_EQ(MeasureLine(U"AVAV", font), 34);
  // A kerned pair is measured as drawn, so it fits the box its measure gives.
  EXPECT_EQ(LayOutText("AV", font, {17, 20}, TextAlignment::Left).lines.size(), 1u);
}

TEST(Utf8Test, DecodesAndReplacesWhatIsBroken) {
  struct Case {
    std::string bytes;
    std::u32string codes;
  };
  const Case cases[] = {
      {"x\xC3\x97"
       "2",
       U"x\u00D72"},                                          // "×2"
      {"\xE2\x82\xAC\xF0\x9F\x90\x9F", U"\u20AC\U0001F41F"},  // three and four bytes
      {"\xC3", U"\uFFFD"},                                    // cut short
      {"\xC3(", U"\uFFFD("},                                  // no continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                          // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},                // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},      // past U+10FFFF
      {"\x80"
       "a",
       U"\uFFFDa"},  // a stray continuation
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.codes) << c.bytes;
}

}  // namespace
}  // namespace didud
