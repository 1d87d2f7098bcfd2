#pragma once
// The UI font's glyph atlases, one per pixel size, each made the first time text of that
// size is drawn and kept (in the texture store, beside the pictures) for the cache's life.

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
  Texture texture;  ///< white, with the coverage as alpha
};

class FontCache {
 public:
  /// Sizes are clamped to this, so a runaway scale cannot ask for a giant atlas.
  static constexpr int kLargestPixelSize = 256;

  /// Reads the font file at the first text drawn; a missing or broken file is logged once
  /// and no text is drawn. `textures` must outlive the cache.
  FontCache(std::string fontPath, TextureStore& textures, AppLog& log);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// Null when there is no font or the size is below one pixel.
  const SizedFont* At(int pixelSize);

 private:
  std::string path_;
  TextureStore& textures_;
  AppLog& log_;
  bool tried_ = false;
  std::unique_ptr<FontFace> face_;
  std::map<int, std::unique_ptr<SizedFont>> sizes_;
};

}  // namespace didud
