/*
 * Answers questions about a TrueType font through stb_truetype, with glyphs named by the index
 * GlyphIndex gives. The parser points into the file's bytes, so the face keeps them as long as it
 * lives. Advance, Kerning and VerticalMetrics give unscaled font units, to be multiplied by
 * ScaleForEm's factor; Box and Rasterize take that factor and work in pixels.
 */
#include "engine/render/font_face.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace didud {

struct FontFace::Info {
  stbtt_fontinfo font{};
};

FontFace::FontFace() : info_(std::make_unique<Info>()) {}
// Defined where Info is complete, as unique_ptr needs to delete it.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = face->file_.data();
  // An empty file has no bytes to look at, so it goes straight to the error below.
  int offset = face->file_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&face->info_->font, data, offset)) {
    error = path + ": no TrueType font in it";
    return nullptr;
  }
  return face;
}

float FontFace::ScaleForEm(float pixels) const {
  return stbtt_ScaleForMappingEmToPixels(&info_->font, pixels);
}

int FontFace::GlyphIndex(char32_t code) const {
  // Gives 0, the font's missing-glyph shape, for a character it lacks.
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(code));
}

void FontFace::VerticalMetrics(int& ascent, int& descent, int& lineGap) const {
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
}

int FontFace::Advance(int glyph) const {
  int advance = 0, leftBearing = 0;
  stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &leftBearing);
  return advance;
}

int FontFace::Kerning(int leftGlyph, int rightGlyph) const {
  return stbtt_GetGlyphKernAdvance(&info_->font, leftGlyph, rightGlyph);
}

GlyphBox FontFace::Box(int glyph, float scale) const {
  GlyphBox box;
  stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &box.min.x, &box.min.y, &box.max.x,
                          &box.max.y);
  return box;
}

void FontFace::Rasterize(int glyph, float scale, unsigned char* pixels, int stride) const {
  // `pixels` needs room for this box: its height in rows, `stride` bytes apart.
  GlyphBox box = Box(glyph, scale);
  stbtt_MakeGlyphBitmap(&info_->font, pixels, box.max.x - box.min.x, box.max.y - box.min.y, stride,
                        scale, scale, glyph);
}

}  // namespace didud
