#include "texture_atlas.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/common.hpp>

namespace didud {

namespace {

// Pages are kept small: llvmpipe fills a new texture's every byte at once, and on a
// virtual machine a 2048-texel page takes tens of milliseconds of page faults.
constexpr int kPageSize = 1024;
// Each picture is framed by this many copies of its edge texels, and blocks start on
// multiples of kAlign, so at every one of the kLevels mipmap levels a block covers whole
// texels of its own. UI pictures are drawn near their own size, so four levels below the
// full one are plenty.
constexpr int kLevels = 5;
constexpr int kAlign = 1 << (kLevels - 1);
constexpr int kBorder = 8;

int RoundUp(int value, int step) {
  return (value + step - 1) / step * step;
}

}  // namespace

std::vector<std::vector<unsigned char>> MipLevels(const unsigned char* rgba, glm::ivec2 size,
                                                  int levels) {
  std::vector<std::vector<unsigned char>> out;
  out.emplace_back(rgba, rgba + static_cast<size_t>(size.x) * size.y * 4);
  for (int level = 1; level < levels; ++level) {
    const unsigned char* above = out.back().data();
    const glm::ivec2 from = size;
    size = glm::max(size / 2, glm::ivec2(1));
    std::vector<unsigned char> next(static_cast<size_t>(size.x) * size.y * 4);
    unsigned char* to = next.data();
    for (int y = 0; y < size.y; ++y) {
      // An odd last row or column is repeated rather than read past.
      const unsigned char* row0 =
          above + static_cast<size_t>(std::min(2 * y, from.y - 1)) * from.x * 4;
      const unsigned char* row1 =
          above + static_cast<size_t>(std::min(2 * y + 1, from.y - 1)) * from.x * 4;
      for (int x = 0; x < size.x; ++x, to += 4) {
        const size_t x0 = static_cast<size_t>(std::min(2 * x, from.x - 1)) * 4;
        const size_t x1 = static_cast<size_t>(std::min(2 * x + 1, from.x - 1)) * 4;
        for (size_t c = 0; c < 4; ++c)
          to[c] = static_cast<unsigned char>(
              (row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
      }
    }
    out.push_back(std::move(next));
  }
  return out;
}

TextureAtlas::~TextureAtlas() {
  for (Page& page : pages_) glDeleteTextures(1, &page.id);
}

TextureAtlas::Page& TextureAtlas::Reserve(glm::ivec2 size, glm::ivec2& at) {
  for (Page& page : pages_) {
    // The lowest shelf it fits on without wasting more than half the shelf's height.
    for (Shelf& shelf : page.shelves) {
      if (shelf.height < size.y || shelf.height > 2 * size.y || shelf.x + size.x > kPageSize)
        continue;
      at = {shelf.x, shelf.y};
      shelf.x += size.x;
      return page;
    }
    if (page.top + size.y <= kPageSize) {
      page.shelves.push_back({page.top, size.y, size.x});
      at = {0, page.top};
      page.top += size.y;
      return page;
    }
  }
  Page& page = pages_.emplace_back();
  glGenTextures(1, &page.id);
  glBindTexture(GL_TEXTURE_2D, page.id);
  for (int level = 0; level < kLevels; ++level)
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, kPageSize >> level, kPageSize >> level, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  page.shelves.push_back({0, size.y, size.x});
  page.top = size.y;
  at = {0, 0};
  return page;
}

std::optional<Texture> TextureAtlas::Place(const unsigned char* rgba, glm::ivec2 size) {
  if (size.x < 1 || size.y < 1 || size.x > kLargestPicture || size.y > kLargestPicture)
    return std::nullopt;
  const glm::ivec2 block(RoundUp(size.x + 2 * kBorder, kAlign),
                         RoundUp(size.y + 2 * kBorder, kAlign));
  // The picture inside its border, the border repeating its nearest edge texel.
  std::vector<unsigned char> framed(static_cast<size_t>(block.x) * block.y * 4);
  for (int y = 0; y < block.y; ++y)
    for (int x = 0; x < block.x; ++x) {
      int sx = std::clamp(x - kBorder, 0, size.x - 1), sy = std::clamp(y - kBorder, 0, size.y - 1);
      std::copy_n(rgba + (static_cast<size_t>(sy) * size.x + sx) * 4, 4,
                  framed.data() + (static_cast<size_t>(y) * block.x + x) * 4);
    }
  glm::ivec2 at(0);
  Page& page = Reserve(block, at);
  glBindTexture(GL_TEXTURE_2D, page.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::vector<unsigned char>> levels = MipLevels(framed.data(), block, kLevels);
  for (int level = 0; level < kLevels; ++level)
    glTexSubImage2D(GL_TEXTURE_2D, level, at.x >> level, at.y >> level, block.x >> level,
                    block.y >> level, GL_RGBA, GL_UNSIGNED_BYTE, levels[level].data());
  Texture texture;
  texture.id = page.id;
  texture.size = size;
  texture.uvMin = glm::vec2(at + kBorder) / static_cast<float>(kPageSize);
  texture.uvMax = glm::vec2(at + kBorder + size) / static_cast<float>(kPageSize);
  return texture;
}

}  // namespace didud
