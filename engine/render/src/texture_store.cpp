/*
 * Owns the textures of named pictures and of those made at run time. A name is looked up among the
 * pictures already taken in, then in the catalogue; its file comes decoded from the prefetch or is
 * decoded on the spot, and Add() puts it on a shared atlas page or, if too large, in a texture of
 * its own. TakeIn() records failures as null, so a bad name is logged once. Made textures come in
 * through Adopt() and leave through Release(). A GL context must be current, also at destruction.
 */
#include "engine/render/texture_store.h"

#include <epoxy/gl.h>

#include <glm/common.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/render/picture_prefetch.h"
#include "texture_atlas.h"

namespace didud {

Texture CreateTexture(const unsigned char* rgba, glm::ivec2 size, bool mipmaps) {
  Texture texture;
  texture.size = size;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  int levels = 1;
  // Counts levels until the larger side is down to one texel: 300 x 200 gives 9, as 300 >> 8 is 1
  // and 300 >> 9 is 0. With null pixels there is only level 0, its contents undefined.
  if (mipmaps && rgba) {
    while (std::max(size.x, size.y) >> levels) ++levels;
    std::vector<std::vector<unsigned char>> mips = MipLevels(rgba, size, levels);
    for (int level = 1; level < levels; ++level) {
      glm::ivec2 at = glm::max(size >> level, glm::ivec2(1));
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, at.x, at.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   mips[static_cast<size_t>(level)].data());
    }
  }
  // The top level and the filter must agree: a mipmapping filter on a texture that lacks some of
  // its levels makes it incomplete, and it would not show its picture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void DeleteTexture(Texture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  // Clears the handle, so a second call does nothing.
  texture = {};
}

TextureStore::TextureStore(const AssetCatalogue& assets, AppLog& log)
    : assets_(assets), log_(log), atlas_(std::make_unique<TextureAtlas>()) {}

// Only textures with an id of their own are deleted here; the atlas frees its pages itself.
TextureStore::~TextureStore() {
  for (Texture& texture : own_) DeleteTexture(texture);
  for (auto& [id, texture] : made_) DeleteTexture(texture);
}

// A placed picture shares its id with its whole page, so the result must not be given to
// DeleteTexture().
Texture TextureStore::Add(const unsigned char* rgba, glm::ivec2 size) {
  if (std::optional<Texture> placed = atlas_->Place(rgba, size)) return *placed;
  return own_.emplace_back(CreateTexture(rgba, size, true));
}

const Texture* TextureStore::Picture(std::string_view name) {
  // A null entry counts as known: the picture failed before and is not tried again.
  if (auto known = pictures_.find(name); known != pictures_.end()) return known->second.get();
  std::string file = assets_.FilePath(AssetKind::Picture, name);
  if (file.empty()) return TakeIn(name, file, {});
  std::optional<DecodedPicture> prefetched = Prefetched(file);
  return TakeIn(name, file, prefetched ? std::move(*prefetched) : DecodePicture(file));
}

// Takes in many pictures at once, decoding in one batch those the prefetch does not have. Names
// already known or repeated are skipped, and `wanted` only views the strings in `names`.
void TextureStore::LoadPictures(const std::vector<std::string>& names) {
  std::vector<std::string_view> wanted;
  for (const std::string& name : names)
    if (!pictures_.contains(name) && std::find(wanted.begin(), wanted.end(), name) == wanted.end())
      wanted.emplace_back(name);
  std::vector<std::string> files;
  std::vector<DecodedPicture> decoded(wanted.size());
  std::vector<std::string> rest;  // the files not decoded ahead, and where they go
  std::vector<size_t> restAt;
  for (size_t i = 0; i < wanted.size(); ++i) {
    files.push_back(assets_.FilePath(AssetKind::Picture, wanted[i]));
    // Leaves an empty slot, for which TakeIn() logs the missing name.
    if (files[i].empty()) continue;
    if (std::optional<DecodedPicture> prefetched = Prefetched(files[i])) {
      decoded[i] = std::move(*prefetched);
    } else {
      rest.push_back(files[i]);
      restAt.push_back(i);
    }
  }
  // Whatever was not taken is dropped here, so later pictures are decoded on demand.
  prefetch_.reset();
  std::vector<DecodedPicture> fresh = DecodePictures(rest);
  // Puts each result back in its name's slot: if only the second of three was prefetched, restAt
  // is {0, 2}.
  for (size_t k = 0; k < rest.size(); ++k) decoded[restAt[k]] = std::move(fresh[k]);
  for (size_t i = 0; i < wanted.size(); ++i) TakeIn(wanted[i], files[i], std::move(decoded[i]));
}

void TextureStore::UsePrefetch(std::unique_ptr<PicturePrefetch> prefetch) {
  prefetch_ = std::move(prefetch);
}

std::optional<DecodedPicture> TextureStore::Prefetched(const std::string& file) {
  return prefetch_ ? prefetch_->Take(file) : std::nullopt;
}

const Texture* TextureStore::TakeIn(std::string_view name, const std::string& file,
                                    DecodedPicture decoded) {
  std::unique_ptr<Texture> texture;
  if (file.empty())
    log_.Error("picture \"{}\" is not in the asset catalogue: it is not drawn", name);
  else if (!decoded.pixels)
    log_.Error("picture \"{}\": {}: it is not drawn", name, decoded.error);
  else
    texture = std::make_unique<Texture>(Add(decoded.pixels.get(), decoded.size));
  // The map holds pointers, so the returned address stays good as more pictures are added.
  return pictures_.emplace(std::string(name), std::move(texture)).first->second.get();
}

const Texture& TextureStore::White() {
  if (!white_) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Add(white, {1, 1});
    // Every corner of the rectangle reads the texel's middle, never its neighbours.
    white_->uvMin = white_->uvMax = white_->Uv({0.5f, 0.5f});
  }
  return *white_;
}

int TextureStore::Adopt(Texture texture) {
  // Ids are not used again, so one kept after Release() finds nothing rather than another texture.
  int id = nextId_++;
  made_.emplace(id, texture);
  return id;
}

const Texture* TextureStore::Made(int id) const {
  auto found = made_.find(id);
  return found == made_.end() ? nullptr : &found->second;
}

void TextureStore::Release(int id) {
  auto found = made_.find(id);
  if (found == made_.end()) return;
  DeleteTexture(found->second);
  made_.erase(found);
}

}  // namespace didud
