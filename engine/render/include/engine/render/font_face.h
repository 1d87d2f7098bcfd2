#pragma once
// A TrueType font read from a file: its glyphs, metrics and kerning, and glyph bitmaps
// rasterised at any scale. No GL.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace didud {

/// A glyph's bitmap box at some scale, in pixels from the pen, y down (as rasterised).
struct GlyphBox {
  glm::ivec2 min{0}, max{0};
};

class FontFace {
 public:
  /// Null, with the reason in `error`, when the file cannot be read or holds no font.
  static std::unique_ptr<FontFace> Load(const std::string& path, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  /// Scale from font units to pixels for an em of `pixels` pixels.
  float ScaleForEm(float pixels) const;
  /// 0 (the font's "missing" glyph) when the font has none for the code point.
  int GlyphIndex(char32_t code) const;
  /// In font units: ascent up (positive), descent down (negative), and the gap between lines.
  void VerticalMetrics(int& ascent, int& descent, int& lineGap) const;
  /// In font units.
  int Advance(int glyph) const;
  int Kerning(int leftGlyph, int rightGlyph) const;
  GlyphBox Box(int glyph, float scale) const;
  /// Writes the glyph's coverage (0..255) into `pixels`, rows top first, `stride` bytes
  /// apart, the size of its Box.
  void Rasterize(int glyph, float scale, unsigned char* pixels, int stride) const;

 private:
  struct Info;
  FontFace();
  std::vector<unsigned char> file_;  // stb_truetype reads from it for the face's whole life
  std::unique_ptr<Info> info_;
};

}  // namespace didud
