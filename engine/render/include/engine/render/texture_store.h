#pragma once
// The GL textures the renderer draws with: catalogue pictures, decoded from their PNG files
// the first time they are drawn (a scene's side by side as it loads), and textures made at
// run time (a camera's target), which a RawImage names by id. Pictures up to 512 texels a
// side share atlas pages, so a Texture is a rectangle of a GL texture. Needs a current GL context
// for its whole life.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/picture_file.h"

namespace didud {

class AppLog;
class AssetCatalogue;
class PicturePrefetch;
class TextureAtlas;

struct Texture {
  unsigned id = 0;        ///< the GL texture name
  glm::ivec2 size{0};     ///< of the picture, in texels
  glm::vec2 uvMin{0.0f};  ///< where the picture lies in the GL texture
  glm::vec2 uvMax{1.0f};
  /// The GL texture's coordinates of the picture's own (0..1 across it).
  glm::vec2 Uv(glm::vec2 local) const { return uvMin + local * (uvMax - uvMin); }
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
  /// Loads the named pictures that are not loaded yet, as Picture() would, their files
  /// decoded side by side on worker threads and taken into GL in the order named.
  void LoadPictures(const std::vector<std::string>& names);
  /// Pictures decoded ahead (the first scene's, while the window opened) are taken from it
  /// rather than decoded again, until the next LoadPictures, which drops what is left.
  void UsePrefetch(std::unique_ptr<PicturePrefetch> prefetch);
  /// A plain white texel, for untextured rectangles.
  const Texture& White();
  /// Takes in RGBA8 pixels made at run time (a font's glyphs; rows in the order they are to
  /// be read), kept for the store's life.
  Texture Add(const unsigned char* rgba, glm::ivec2 size);

  /// Takes ownership of a texture made at run time; the id (> 0) is what RawImage's
  /// textureId holds.
  int Adopt(Texture texture);
  /// Null for an id that was never adopted or has been released.
  const Texture* Made(int id) const;
  /// Deletes the GL texture of an adopted id.
  void Release(int id);

 private:
  /// The prefetched pixels of the file, or nullopt.
  std::optional<DecodedPicture> Prefetched(const std::string& file);
  /// Keeps the picture's texture (null when it has no file or did not decode), logging why not.
  const Texture* TakeIn(std::string_view name, const std::string& file, DecodedPicture decoded);

  const AssetCatalogue& assets_;
  AppLog& log_;
  std::unique_ptr<TextureAtlas> atlas_;
  std::vector<Texture> own_;  // the textures too large for the atlas
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> pictures_;  // null: failed
  std::map<int, Texture> made_;
  int nextId_ = 1;
  std::optional<Texture> white_;
  std::unique_ptr<PicturePrefetch> prefetch_;
};

/// A texture from RGBA8 pixels, bottom row first, linear filtering, clamped edges; mipmaps
/// are made on the CPU (llvmpipe would compile shaders to make them at the first picture).
Texture CreateTexture(const unsigned char* rgba, glm::ivec2 size, bool mipmaps);
void DeleteTexture(Texture& texture);

}  // namespace didud
