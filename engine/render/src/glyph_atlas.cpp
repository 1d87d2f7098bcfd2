/*
 * Draws a fixed set of characters once, at one pixel size, into a single image of one byte per
 * texel, then answers glyph and kerning lookups. The constructor works in three passes: it
 * measures each glyph, places the boxes on shelves, and rasterises each glyph into its place. The
 * passes can't be merged, because the image's width depends on all the boxes and its height on the
 * finished shelves. Lookups only read the glyphs, while kerning is asked of the face the first
 * time a pair is met and remembered.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_face.h"

namespace didud {

namespace {

// Typographic marks and the symbols the game's labels use, beyond Latin-1 (which has "×").
constexpr char32_t kExtraSymbols[] = {
    U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
    U'\u2026', U'\u20AC', U'\u2190', U'\u2192', U'\u2605', U'\u2606', U'\uFFFD',
};

// Texels left empty around each glyph, so linear filtering never reads a neighbour.
constexpr int kPadding = 1;

std::vector<char32_t> Repertoire() {
  std::vector<char32_t> codes;
  for (char32_t c = 0x20; c < 0x7F; ++c) codes.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
  codes.insert(codes.end(), std::begin(kExtraSymbols), std::end(kExtraSymbols));
  return codes;
}

// The smallest power of two not below the value: 65 gives 128, 64 stays 64, and anything up to 1
// gives 1.
int NextPowerOfTwo(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const FontFace& face, int pixelSize)
    : face_(face), scale_(face.ScaleForEm(static_cast<float>(pixelSize))) {
  int ascent = 0, descent = 0, lineGap = 0;
  face.VerticalMetrics(ascent, descent, lineGap);
  // Whole pixels, so every baseline falls on a pixel edge.
  ascent_ = std::round(static_cast<float>(ascent) * scale_);
  descent_ = std::round(static_cast<float>(descent) * scale_);
  // Descent is negative below the baseline, so subtracting it adds its depth: 800, -200 and a gap
  // of 100 make 1100 font units.
  lineHeight_ = std::round(static_cast<float>(ascent - descent + lineGap) * scale_);

  struct Pending {
    char32_t code;
    GlyphBox box;
  };
  std::vector<Pending> pending;
  long area = 0;
  for (char32_t code : Repertoire()) {
    int index = face.GlyphIndex(code);
    // Index 0 means the font lacks the character. A space is kept even then, so that it still has
    // an advance.
    if (index == 0 && code != U' ') continue;  // not in the font: drawn as "?"
    AtlasGlyph glyph;
    glyph.index = index;
    glyph.advance = static_cast<float>(face.Advance(index)) * scale_;
    GlyphBox box = face.Box(index, scale_);
    glyph.size = box.max - box.min;
    glyph.offset = {box.min.x, -box.max.y};
    // Nothing to draw, as for a space: the glyph keeps its advance but takes no room in the image.
    if (glyph.size.x <= 0 || glyph.size.y <= 0) {
      glyph.size = glm::ivec2(0);
    } else {
      pending.push_back({code, box});
      area += static_cast<long>(glyph.size.x + kPadding) * (glyph.size.y + kPadding);
    }
    glyphs_.emplace(code, glyph);
  }

  // Shelves, tallest glyphs first, in a power-of-two width near the square of the area.
  std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    // With falling heights, the first glyph on a shelf sets its height and little is wasted
    // beneath the rest.
    return a.box.max.y - a.box.min.y > b.box.max.y - b.box.min.y;
  });
  int widest = 1;
  for (const Pending& p : pending) widest = std::max(widest, p.box.max.x - p.box.min.x + kPadding);
  // The factor 1.2 allows for gaps on the shelves: an area of 10000 gives a root of 109, so a
  // width of 128. The widest glyph can push the width past that, and then it need not be a power
  // of two.
  int width = std::max({64, widest, NextPowerOfTwo(static_cast<int>(std::sqrt(area * 1.2)))});
  glm::ivec2 cursor(kPadding, kPadding);
  int shelf = 0;
  for (const Pending& p : pending) {
    AtlasGlyph& glyph = glyphs_[p.code];
    // In a width of 64, a glyph 14 wide at x = 50 would need 65 with its padding, so it opens a
    // new shelf.
    if (cursor.x + glyph.size.x + kPadding > width) {
      cursor = {kPadding, cursor.y + shelf + kPadding};
      shelf = 0;
    }
    glyph.atlasMin = cursor;
    cursor.x += glyph.size.x + kPadding;
    shelf = std::max(shelf, glyph.size.y);
  }
  size_ = {width, cursor.y + shelf + kPadding};
  pixels_.assign(static_cast<size_t>(size_.x) * size_.y, 0);
  for (const Pending& p : pending) {
    const AtlasGlyph& glyph = glyphs_[p.code];
    // The glyph's first texel and the full image width as row stride let the face write straight
    // into the shared image.
    face.Rasterize(glyph.index, scale_,
                   &pixels_[static_cast<size_t>(glyph.atlasMin.y) * size_.x + glyph.atlasMin.x],
                   size_.x);
  }
}

const AtlasGlyph& GlyphAtlas::Find(char32_t code) const {
  if (code == U'\t') code = U' ';
  if (auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
  if (auto question = glyphs_.find(U'?'); question != glyphs_.end()) return question->second;
  return nothing_;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) const {
  int a = Find(left).index, b = Find(right).index;
  // Left index in the high half, right in the low. The unsigned 32-bit cast keeps a sign from
  // spreading into the left half.
  uint64_t pair = static_cast<uint64_t>(a) << 32 | static_cast<uint32_t>(b);
  auto known = kerning_.find(pair);
  if (known == kerning_.end())
    known = kerning_.emplace(pair, static_cast<float>(face_.Kerning(a, b)) * scale_).first;
  return known->second;
}

}  // namespace didud
