#include "engine/render/texture_store.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <glm/common.hpp>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/device/packaged_picture.h"
#include "texture_atlas.h"

namespace didud {

// A picture's file decoded: RGBA8 rows bottom to top, or why not.
struct TextureStore::Decoded {
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  glm::ivec2 size{0};
  std::string error;  // "FILE: what is wrong"
};

TextureStore::Decoded TextureStore::Decode(const std::string& file) {
  Decoded decoded;
  // Checked before stb_image sees it: it decodes any format it knows, at any size it is told.
  if (PictureFetch header = FetchPackagedPicture(file); !header.ok) {
    decoded.error = header.error;
    return decoded;
  }
  // GL's rows run bottom to top. The flag is this thread's own, as the decoding is.
  stbi_set_flip_vertically_on_load_thread(1);
  int width = 0, height = 0, channels = 0;
  decoded.pixels.reset(stbi_load(file.c_str(), &width, &height, &channels, 4));
  if (decoded.pixels)
    decoded.size = {width, height};
  else
    decoded.error = file + ": " + stbi_failure_reason();
  return decoded;
}

Texture CreateTexture(const unsigned char* rgba, glm::ivec2 size, bool mipmaps) {
  Texture texture;
  texture.size = size;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  int levels = 1;
  if (mipmaps && rgba) {
    while (std::max(size.x, size.y) >> levels) ++levels;
    std::vector<std::vector<unsigned char>> mips = MipLevels(rgba, size, levels);
    for (int level = 1; level < levels; ++level) {
      glm::ivec2 at = glm::max(size >> level, glm::ivec2(1));
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, at.x, at.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   mips[static_cast<size_t>(level)].data());
    }
  }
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
  texture = {};
}

TextureStore::TextureStore(const AssetCatalogue& assets, AppLog& log)
    : assets_(assets), log_(log), atlas_(std::make_unique<TextureAtlas>()) {}

TextureStore::~TextureStore() {
  for (Texture& texture : own_) DeleteTexture(texture);
  for (auto& [id, texture] : made_) DeleteTexture(texture);
}

Texture TextureStore::Add(const unsigned char* rgba, glm::ivec2 size) {
  if (std::optional<Texture> placed = atlas_->Place(rgba, size)) return *placed;
  return own_.emplace_back(CreateTexture(rgba, size, true));
}

const Texture* TextureStore::Picture(std::string_view name) {
  if (auto known = pictures_.find(name); known != pictures_.end()) return known->second.get();
  std::string file = assets_.FilePath(AssetKind::Picture, name);
  return TakeIn(name, file, file.empty() ? Decoded{} : Decode(file));
}

void TextureStore::LoadPictures(const std::vector<std::string>& names) {
  std::vector<std::string_view> wanted;
  for (const std::string& name : names)
    if (!pictures_.contains(name) && std::find(wanted.begin(), wanted.end(), name) == wanted.end())
      wanted.emplace_back(name);
  if (wanted.empty()) return;
  std::vector<std::string> files;
  for (std::string_view name : wanted) files.push_back(assets_.FilePath(AssetKind::Picture, name));
  std::vector<Decoded> decoded(files.size());
  std::atomic<size_t> next{0};
  auto decodeRest = [&] {
    for (size_t i; (i = next++) < files.size();)
      if (!files[i].empty()) decoded[i] = Decode(files[i]);
  };
  {
    // This thread decodes too, beside one helper per other core.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> helpers(std::min(files.size(), cores) - 1);
    for (std::jthread& helper : helpers) helper = std::jthread(decodeRest);
    decodeRest();
  }
  for (size_t i = 0; i < wanted.size(); ++i) TakeIn(wanted[i], files[i], std::move(decoded[i]));
}

const Texture* TextureStore::TakeIn(std::string_view name, const std::string& file,
                                    Decoded decoded) {
  std::unique_ptr<Texture> texture;
  if (file.empty())
    log_.Error("picture \"{}\" is not in the asset catalogue: it is not drawn", name);
  else if (!decoded.pixels)
    log_.Error("picture \"{}\": {}: it is not drawn", name, decoded.error);
  else
    texture = std::make_unique<Texture>(Add(decoded.pixels.get(), decoded.size));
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
