#pragma once
// The UI font's glyph atlases as GL textures, one per pixel size, each made the first time
// text of that size is drawn and kept for the cache's life. Needs a current GL context for
// its whole life.

#include <map>
#include <memory>
#include <string>

#include "engine/render/glyph_atlas.h"
#include "engine/render/texture_store.h"

namespace didud {

class AppLog;
class FontFace;

struct SizedFont {
  GlyphAtlas atlas;
  Texture texture;  ///< single-channel coverage that reads (1, 1, 1, coverage)
};

class FontCache {
 public:
  /// Sizes are clamped to this, so a runaway scale cannot ask for a giant atlas.
  static constexpr int kLargestPixelSize = 256;

  /// Reads the font file at the first text drawn; a missing or broken file is logged once
  /// and no text is drawn.
  FontCache(std::string fontPath, AppLog& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// Null when there is no font or the size is below one pixel.
  const SizedFont* At(int pixelSize);

 private:
  std::string path_;
  AppLog& log_;
  bool tried_ = false;
  std::unique_ptr<FontFace> face_;
  std::map<int, std::unique_ptr<SizedFont>> sizes_;
};

}  // namespace didud
