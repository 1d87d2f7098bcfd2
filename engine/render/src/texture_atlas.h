#pragma once
// Private to engine/render: pages of 1024 x 1024 texels that many small pictures share, so
// a UI of pictures and text draws in a handful of calls rather than one per texture
// change. Pictures are placed on shelves as they first come (nothing is laid out by hand,
// so pictures added to the game later need nothing done), each with a border of its own
// edge texels that keeps filtering and the smaller mipmap levels from reaching its
// neighbours. Mipmaps are made here on the CPU, for the placed picture alone. Needs a
// current GL context for its whole life.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/texture_store.h"

namespace didud {

class TextureAtlas {
 public:
  /// Pictures wider or taller than this get textures of their own.
  static constexpr int kLargestPicture = 512;

  TextureAtlas() = default;
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// Copies RGBA8 pixels (rows in the order they are to be read, row 0 at the picture's v
  /// = 0) into a page; empty when the picture is too large. The page lives as long as the
  /// atlas.
  std::optional<Texture> Place(const unsigned char* rgba, glm::ivec2 size);
  size_t PageCount() const { return pages_.size(); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;  // the next free texel along it
  };
  struct Page {
    unsigned id = 0;
    std::vector<Shelf> shelves;
    int top = 0;  // the first row no shelf takes
  };

  /// Where a padded block of `size` fits, making a shelf or a page for it if need be.
  Page& Reserve(glm::ivec2 size, glm::ivec2& at);

  std::vector<Page> pages_;
};

/// RGBA8 pixels and the box-filtered levels below them, each half the size of the one
/// before, down to `levels` levels in all; sizes must divide by 2^(levels - 1).
std::vector<std::vector<unsigned char>> MipLevels(const unsigned char* rgba, glm::ivec2 size,
                                                  int levels);

}  // namespace didud
