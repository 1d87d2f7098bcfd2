// A scene's pictures, decoded side by side as it loads, are the textures that loading them
// one at a time makes: the same texels in the same places, and each fault logged once.

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/render/picture_prefetch.h"
#include "engine/render/texture_store.h"
#include "frame_capture.h"
#include "tests/engine/render/gl_fixture.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

// Writes pictures of known bytes to a temporary folder, loads them through two stores that share
// one catalogue and one log, and compares what each store returns. Both stores are asked for the
// same names in the same order, because the tests expect equal places in the atlas as well as
// equal texels. Texels are read back from GL, so a current context is needed before a store is
// made. Since the log is shared, its fault counts add up over both stores.
std::vector<unsigned char> Texels(unsigned texture) {
  GLint width = 0, height = 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
  // Rows are written without padding, so they fill exactly the width * height * 4 bytes set aside
  // above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// The quotes are part of the search, so a name that merely begins another one, as P1 begins P10,
// is not counted for it.
size_t LinesNaming(const AppLog& log, const std::string& name) {
  return static_cast<size_t>(
      std::count_if(log.Recent().begin(), log.Recent().end(), [&](const LogLine& line) {
        return line.text.find("\"" + name + "\"") != std::string::npos;
      }));
}

TEST(TextureStoreTest, PicturesLoadedTogetherAreThePicturesLoadedOneByOne) {
  GlFixture gl;
  REQUIRE_GL(gl);
  // More pictures than cores, some too wide for the atlas, a few shared atlas pages' worth.
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    // Widths run from 8 to 515 and heights from 8 to 182, so hardly any two pictures have the same
    // shape.
    const glm::ivec2 size(8 + 13 * i, 8 + 29 * (i % 7));
    std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * size.y * 4);
    // The first byte is i * 31 modulo 256, different for each of the 40 pictures, and later bytes
    // step by 7, so swapped or shifted pictures compare unequal.
    for (size_t t = 0; t < rgba.size(); ++t) rgba[t] = static_cast<unsigned char>(t * 7 + i * 31);
    const std::string file = gl.rt.TempPath() + "/p" + std::to_string(i) + ".png";
    std::string error;
    ASSERT_TRUE(WritePng(file, rgba, size, error)) << error;
    names.emplace_back("P");
    names.back() += std::to_string(i);
    gl.rt.Assets().Add(AssetKind::Picture, names.back(), file);
  }
  std::ofstream(gl.rt.TempPath() + "/broken.png") << "no picture at all";
  gl.rt.Assets().Add(AssetKind::Picture, "Broken", gl.rt.TempPath() + "/broken.png");
  // The undecodable file sits between P4 and P5, so good pictures on both sides of it must survive
  // its failure.
  names.insert(names.begin() + 5, "Broken");
  names.push_back("Uncatalogued");
  names.push_back("P3");  // named twice

  TextureStore together(gl.rt.Assets(), gl.rt.Log());
  together.LoadPictures(names);
  for (const char* fault : {"Broken", "Uncatalogued"})
    EXPECT_EQ(LinesNaming(gl.rt.Log(), fault), 1u) << fault;
  TextureStore alone(gl.rt.Assets(), gl.rt.Log());
  for (const std::string& name : names) alone.Picture(name);

  for (const std::string& name : names) {
    const Texture* a = together.Picture(name);
    const Texture* b = alone.Picture(name);
    if (name == "Broken" || name == "Uncatalogued") {
      EXPECT_EQ(a, nullptr) << name;
      continue;
    }
    ASSERT_NE(a, nullptr) << name;
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(a->size, b->size) << name;
    EXPECT_EQ(a->uvMin, b->uvMin) << name;
    EXPECT_EQ(a->uvMax, b->uvMax) << name;
    // This compares the whole texture behind each id, so with a shared atlas page the neighbours
    // are checked too; the ids themselves may differ.
    EXPECT_EQ(Texels(a->id), Texels(b->id)) << name;
  }
  // Asking again reads nothing and logs nothing more: once by each store.
  for (const char* fault : {"Broken", "Uncatalogued"})
    EXPECT_EQ(LinesNaming(gl.rt.Log(), fault), 2u) << fault;
}

// The first scene's pictures, decoded while the window opened, draw as pictures read then.
TEST(TextureStoreTest, APrefetchedPictureIsTheTextureReadingItWouldMake) {
  GlFixture gl;
  REQUIRE_GL(gl);
  const std::string dir = gl.rt.TempPath() + "/assets";
  fs::create_directories(dir + "/scenes");
  for (const char* name : {"a", "b"}) {
    std::vector<unsigned char> rgba(20 * 10 * 4);
    // The letter's code is the step, 97 for a and 98 for b, so the two pictures differ from their
    // second byte on.
    for (size_t t = 0; t < rgba.size(); ++t) rgba[t] = static_cast<unsigned char>(t * name[0]);
    std::string error;
    ASSERT_TRUE(WritePng(dir + "/" + name + ".png", rgba, {20, 10}, error)) << error;
  }
  std::ofstream(dir + "/catalogue.json") << R"({
    "pictures": {"A": {"file": "a.png"}, "B": {"file": "b.png"}},
    "scenes": {"First": {"file": "scenes/First.json"}}})";
  std::ofstream(dir + "/scenes/First.json")
      << R"({"objects": [{"name": "A", "components": [{"type": "Image", "picture": "A"}]}]})";
  const AssetCatalogue assets(dir, gl.rt.Log());

  TextureStore ahead(assets, gl.rt.Log()), reading(assets, gl.rt.Log());
  // The prefetch is handed over before anything is loaded, and it names the scene whose one image
  // uses A.
  ahead.UsePrefetch(std::make_unique<PicturePrefetch>(dir, "", "First"));
  ahead.LoadPictures({"B", "A"});  // B was not prefetched: read then
  reading.LoadPictures({"B", "A"});
  for (const char* name : {"A", "B"}) {
    ASSERT_NE(ahead.Picture(name), nullptr) << name;
    EXPECT_EQ(ahead.Picture(name)->uvMin, reading.Picture(name)->uvMin) << name;
    EXPECT_EQ(Texels(ahead.Picture(name)->id), Texels(reading.Picture(name)->id)) << name;
  }
}

}  // namespace
}  // namespace didud
