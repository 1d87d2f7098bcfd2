/*
 * Hands out one glyph atlas per pixel size, built and uploaded to the texture store at the first
 * request and found in a map afterwards. The font file is tried once, whatever the outcome, so
 * after a failure later calls return null without reading or logging again.
 */
#include "font_cache.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font_face.h"

namespace didud {

namespace {

// White with the coverage as alpha: the one UI shader tints it like any picture.
std::vector<unsigned char> CoverageTexels(const GlyphAtlas& atlas) {
  const std::vector<unsigned char>& coverage = atlas.Pixels();
  std::vector<unsigned char> rgba(coverage.size() * 4, 255);
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  return rgba;
}

}  // namespace

FontCache::FontCache(std::string fontPath, TextureStore& textures, AppLog& log)
    : path_(std::move(fontPath)), textures_(textures), log_(log) {}

FontCache::~FontCache() = default;

const SizedFont* FontCache::At(int pixelSize) {
  if (pixelSize < 1) return nullptr;
  // Clamped before the lookup, so requests for 300 and 256 share one atlas.
  pixelSize = std::min(pixelSize, kLargestPixelSize);
  if (!tried_) {
    tried_ = true;
    std::string error = "no font file found";
    if (!path_.empty()) face_ = FontFace::Load(path_, error);
    if (!face_) log_.Error("UI font: {}: no text is drawn", error);
  }
  if (!face_) return nullptr;
  // A size not seen before gets a null entry here, which the block below fills.
  auto& font = sizes_[pixelSize];
  if (!font) {
    GlyphAtlas atlas(*face_, pixelSize);
    Texture texture = textures_.Add(CoverageTexels(atlas).data(), atlas.Size());
    font = std::make_unique<SizedFont>(SizedFont{std::move(atlas), texture});
  }
  return font.get();
}

}  // namespace didud
