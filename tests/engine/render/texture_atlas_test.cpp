// The atlas pages that pictures and glyphs share: every picture where its rectangle says,
// whole and alone, its border repeating its edge, and large pictures left to textures of
// their own; the mipmaps it makes on the CPU.

#include "texture_atlas.h"

#include <epoxy/gl.h>

#include <vector>

#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace didud {
namespace {

TEST(TextureAtlasTest, MipLevelsAverageEachSquareOfFour) {
  // 4 x 2 texels of grey levels, one channel shown (all four are alike).
  const unsigned char grey[] = {0, 4, 8, 12, 100, 104, 108, 112};
  std::vector<unsigned char> rgba;
  for (unsigned char g : grey) rgba.insert(rgba.end(), {g, g, g, g});
  std::vector<std::vector<unsigned char>> levels = MipLevels(rgba.data(), {4, 2}, 3);
  ASSERT_EQ(levels.size(), 3u);
  ASSERT_EQ(levels[1].size(), 2u * 1 * 4);
  EXPECT_EQ(levels[1][0], 52);  // (0 + 4 + 100 + 104) / 4
  EXPECT_EQ(levels[1][4], 60);
  ASSERT_EQ(levels[2].size(), 4u);
  EXPECT_EQ(levels[2][0], 56);
}

TEST(TextureAtlasTest, PicturesLandWholeAndApartAndLargeOnesStayOut) {
  GlFixture gl;
  REQUIRE_GL(gl);
  TextureAtlas atlas;
  // Shelves of several heights, and more pictures than one shelf holds.
  struct Placed {
    Texture texture;
    unsigned char shade;
  };
  std::vector<Placed> placed;
  for (int i = 0; i < 60; ++i) {
    glm::ivec2 size(20 + (i * 37) % 300, 10 + (i * 53) % 200);
    auto shade = static_cast<unsigned char>(i + 1);
    std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * size.y * 4, shade);
    std::optional<Texture> texture = atlas.Place(rgba.data(), size);
    ASSERT_TRUE(texture) << i;
    EXPECT_EQ(texture->size, size);
    placed.push_back({*texture, shade});
  }
  std::vector<unsigned char> tooWide(513 * 4 * 4, 255);
  EXPECT_FALSE(atlas.Place(tooWide.data(), {513, 4}));

  // Read each page back: every picture's texels hold its shade, and so do the texels just
  // outside it (its border), so no picture covers another.
  for (const Placed& p : placed) {
    glBindTexture(GL_TEXTURE_2D, p.texture.id);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> page(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.data());
    glm::ivec2 min(p.texture.uvMin * glm::vec2(width, height) + 0.5f);
    glm::ivec2 max(p.texture.uvMax * glm::vec2(width, height) + 0.5f);
    ASSERT_EQ(max - min, p.texture.size);
    for (int y = min.y - 1; y <= max.y; ++y)
      for (int x = min.x - 1; x <= max.x; ++x)
        ASSERT_EQ(page[(static_cast<size_t>(y) * width + x) * 4], p.shade)
            << "picture " << int(p.shade) << " at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace didud
