// The pictures the build generates: every catalogue picture decodes at its listed size,
// drawn (not blank), with the transparency its use needs.

#include <cstring>
#include <memory>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tools/generator_run.h"

namespace didud {
namespace {

struct Image {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
  unsigned char Alpha(int x, int y) const { return pixels.get()[(y * width + x) * 4 + 3]; }
};

Image Decode(const std::string& file) {
  Image image;
  int channels = 0;
  image.pixels.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 4));
  return image;
}

TEST(GeneratedPicturesTest, EveryCataloguePictureDecodesAtItsListedSize) {
  HeadlessRuntime rt;
  const std::vector<std::string> names = rt.Assets().Names(AssetKind::Picture);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const std::optional<glm::ivec2> size = rt.Assets().PictureSize(name);
    ASSERT_TRUE(size) << name << " is listed without a size";
    const Image image = Decode(test::GeneratedFile(rt.Assets(), AssetKind::Picture, name));
    ASSERT_TRUE(image.pixels) << name << ": " << stbi_failure_reason();
    EXPECT_EQ(glm::ivec2(image.width, image.height), *size) << name;

    // Something is drawn, and not a single flat colour (but for the plain fills).
    size_t opaque = 0;
    bool varied = false;
    const unsigned char* first = image.pixels.get();
    for (int i = 0; i < image.width * image.height; ++i) {
      const unsigned char* p = image.pixels.get() + i * 4;
      opaque += p[3] > 0;
      varied = varied || std::memcmp(p, first, 4) != 0;
    }
    EXPECT_GT(opaque, 0u) << name << " is empty";
    const bool plainFill = name == "White" || name == "DimBackground";
    EXPECT_TRUE(varied || plainFill) << name << " is flat";
  }
}

TEST(GeneratedPicturesTest, ShapesLeaveTheirCornersClearAndFillsAreWhatTheyClaim) {
  HeadlessRuntime rt;
  auto load = [&](const char* name) {
    return Decode(test::GeneratedFile(rt.Assets(), AssetKind::Picture, name));
  };
  // Round and rounded things show what is behind them at their corners.
  for (const char* name : {"Button_Play", "Button_Close", "Star", "Panel", "ButtonGreen",
                           "JoystickKnob", "TimeUp", "Title_Level10", "MiniMapFrame"}) {
    const Image image = load(name);
    ASSERT_TRUE(image.pixels) << name;
    EXPECT_EQ(image.Alpha(0, 0), 0) << name;
    EXPECT_EQ(image.Alpha(image.width - 1, image.height - 1), 0) << name;
  }
  // A button's middle is solid; the minimap frame's and the blood flash's are see-through.
  EXPECT_EQ(load("Button_Play").Alpha(64, 60), 255);
  EXPECT_EQ(load("MiniMapFrame").Alpha(128, 128), 0);
  const Image flash = load("BloodFlash");
  EXPECT_EQ(flash.Alpha(128, 128), 0);
  EXPECT_GT(flash.Alpha(0, 0), 150);
  const Image dim = load("DimBackground");
  EXPECT_TRUE(dim.Alpha(8, 8) > 64 && dim.Alpha(8, 8) < 255) << "translucent";
  const Image white = load("White");
  EXPECT_EQ(std::vector<unsigned char>(white.pixels.get(), white.pixels.get() + 4),
            (std::vector<unsigned char>{255, 255, 255, 255}));
  // A bar's fill shows from its first percent: the cage's first hit fills a sliver.
  for (const char* name : {"ProgressBarFill", "HealthBarFill"}) {
    const Image fill = load(name);
    ASSERT_TRUE(fill.pixels) << name;
    EXPECT_GT(fill.Alpha(fill.width / 100, fill.height / 2), 128) << name;
  }
  // Promotion banners are whole scenes, opaque to the edge.
  const Image promo = load("Promo_1");
  EXPECT_EQ(promo.Alpha(0, 0), 255);
  EXPECT_EQ(promo.Alpha(promo.width - 1, promo.height - 1), 255);
}

TEST(GeneratedPicturesTest, TheGeneratorWritesTheSameBytesEveryRun) {
  test::ExpectReproducible(DIDUD_GEN_PICTURES, AssetKind::Picture);
}

}  // namespace
}  // namespace didud
