#pragma once
// The GL textures the renderer draws with: catalogue pictures, decoded from their PNG files
// the first time they are drawn, and textures made at run time (a camera's target), which
// a RawImage names by id. Needs a current GL context for its whole life.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace didud {

class AppLog;
class AssetCatalogue;

struct Texture {
  unsigned id = 0;  ///< the GL texture name
  glm::ivec2 size{0};
};

class TextureStore {
 public:
  TextureStore(const AssetCatalogue& assets, AppLog& log);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  /// The picture's texture, loaded on first use; a picture that is not in the catalogue or
  /// whose file does not decode is logged once and then reads as null.
  const Texture* Picture(std::string_view name);
  /// A plain white texel, for untextured rectangles.
  const Texture& White();

  /// Takes ownership of a texture made at run time; the id (> 0) is what RawImage's
  /// textureId holds.
  int Adopt(Texture texture);
  /// Null for an id that was never adopted or has been released.
  const Texture* Made(int id) const;
  /// Deletes the GL texture of an adopted id.
  void Release(int id);

 private:
  const AssetCatalogue& assets_;
  AppLog& log_;
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> pictures_;  // null: failed
  std::map<int, Texture> made_;
  int nextId_ = 1;
  Texture white_;
};

/// A texture from RGBA8 pixels, bottom row first, linear filtering, clamped edges.
Texture CreateTexture(const unsigned char* rgba, glm::ivec2 size, bool mipmaps);
void DeleteTexture(Texture& texture);

}  // namespace didud
