// PNG captures: what is written decodes to the same pixels, rows top first.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/runtime/headless_runtime.h"
#include "frame_capture.h"

namespace didud {
namespace {

TEST(FrameCaptureTest, APngDecodesToThePixelsWritten) {
  TempDir dir;
  const glm::ivec2 size(7, 3);  // odd, so a row's stride is no multiple of 8
  std::vector<unsigned char> pixels;
  // The largest values are 180, 160 and 255, so the cast to a byte loses nothing. Red follows x
  // and green follows y, so no two pixels are alike and a swapped row, column or channel would
  // show.
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      for (int c : {x * 30, y * 80, 255 - x * 20, 255})
        pixels.push_back(static_cast<unsigned char>(c));
  std::string path = dir.Path() + "/picture.png";
  std::string error;
  ASSERT_TRUE(WritePng(path, pixels, size, error)) << error;

  int width = 0, height = 0, channels = 0;
  // stb keeps this flag between loads, so it is set here to have rows come top first whatever ran
  // earlier in the process.
  stbi_set_flip_vertically_on_load(0);
  unsigned char* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, size.x);
  EXPECT_EQ(height, size.y);
  EXPECT_EQ(std::vector<unsigned char>(decoded, decoded + pixels.size()), pixels);
  stbi_image_free(decoded);

  EXPECT_FALSE(WritePng(dir.Path() + "/no/such/folder.png", pixels, size, error));
  EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
  // 8 by 3 at four bytes a pixel needs 96 bytes, but the buffer holds 84.
  EXPECT_FALSE(WritePng(path, pixels, {8, 3}, error)) << "too few pixels for the size";
}

}  // namespace
}  // namespace didud
