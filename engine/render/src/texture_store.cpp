#include "engine/render/texture_store.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"

namespace didud {

Texture CreateTexture(const unsigned char* rgba, glm::ivec2 size, bool mipmaps) {
  Texture texture;
  texture.size = size;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

void DeleteTexture(Texture& texture) {
  if (texture.id) glDeleteTextures(1, &texture.id);
  texture = {};
}

TextureStore::TextureStore(const AssetCatalogue& assets, AppLog& log)
    : assets_(assets), log_(log) {}

TextureStore::~TextureStore() {
  for (auto& [name, texture] : pictures_)
    if (texture) DeleteTexture(*texture);
  for (auto& [id, texture] : made_) DeleteTexture(texture);
  DeleteTexture(white_);
}

const Texture* TextureStore::Picture(std::string_view name) {
  if (auto known = pictures_.find(name); known != pictures_.end()) return known->second.get();
  std::unique_ptr<Texture> texture;
  std::string file = assets_.FilePath(AssetKind::Picture, name);
  if (file.empty()) {
    log_.Error("picture \"{}\" is not in the asset catalogue: it is not drawn", name);
  } else {
    int width = 0, height = 0, channels = 0;
    // GL's rows run bottom to top.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
      log_.Error("picture \"{}\": {}: {}: it is not drawn", name, file, stbi_failure_reason());
    } else {
      texture = std::make_unique<Texture>(CreateTexture(pixels, {width, height}, true));
      stbi_image_free(pixels);
    }
  }
  return pictures_.emplace(std::string(name), std::move(texture)).first->second.get();
}

const Texture& TextureStore::White() {
  if (!white_.id) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = CreateTexture(white, {1, 1}, false);
  }
  return white_;
}

int TextureStore::Adopt(Texture texture) {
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
