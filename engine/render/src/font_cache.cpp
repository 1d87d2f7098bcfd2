#include "font_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/font_face.h"

namespace didud {

namespace {

Texture CoverageTexture(const GlyphAtlas& atlas) {
  Texture texture;
  texture.size = atlas.Size();
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.size.x, texture.size.y, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.Pixels().data());
  // Glyphs sit on whole pixels at their own size, so filtering only ever meets padding.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // White with the coverage as alpha: the one UI shader tints it like any picture.
  // One channel at a time: ES 3.0 has no four-at-once swizzle.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  return texture;
}

}  // namespace

FontCache::FontCache(std::string fontPath, AppLog& log) : path_(std::move(fontPath)), log_(log) {}

FontCache::~FontCache() {
  for (auto& [size, font] : sizes_) DeleteTexture(font->texture);
}

const SizedFont* FontCache::At(int pixelSize) {
  if (pixelSize < 1) return nullptr;
  pixelSize = std::min(pixelSize, kLargestPixelSize);
  if (!tried_) {
    tried_ = true;
    std::string error = "no font file found";
    if (!path_.empty()) face_ = FontFace::Load(path_, error);
    if (!face_) log_.Error("UI font: {}: no text is drawn", error);
  }
  if (!face_) return nullptr;
  auto& font = sizes_[pixelSize];
  if (!font) {
    GlyphAtlas atlas(*face_, pixelSize);
    Texture texture = CoverageTexture(atlas);
    font = std::make_unique<SizedFont>(SizedFont{std::move(atlas), texture});
  }
  return font.get();
}

}  // namespace didud
