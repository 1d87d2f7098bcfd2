#include "engine/device/packaged_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

// A PNG's first bytes: the signature, then the IHDR chunk's length, name, width and height.
std::string PngHead(uint32_t width, uint32_t height) {
  std::string head = "\x89PNG\r\n\x1a\n";
  head += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) head += static_cast<char>(side >> shift);
  }
  return head + std::string("\x08\x06\0\0\0", 5);
}

TEST(PackagedPictureTest, OnlyAPngOfADrawableSizeIsTaken) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {"a PNG's header", PngHead(64, 32), true, ""},
      {"the largest drawable", PngHead(kMaxPictureSide, kMaxPictureSide), true, ""},
      {"too wide to draw", PngHead(kMaxPictureSide + 1, 4), false, "too large to draw"},
      // What the fuzzer found: stb_image takes it for a TGA of a huge size and asks for
      // gigabytes; the texture store lets nothing through this check refuses.
      {"another format, of a huge size",
       std::string("\x00\x00\x0a\x00\x00\x00\x0a\x09\xfd\xfd\xfd\xfd\xfd\x7d\xfd\xfd\x08\xfd\xfd"
                   "\xfd\xfd\xfd\xfd\xfd",
                   24),
       false, "not a PNG picture"},
      {"cut short", PngHead(64, 32).substr(0, 20), false, "not a PNG picture"},
      {"no size", PngHead(0, 32), false, "not a PNG picture"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = dir.Path() + "/picture.png";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    PictureFetch fetch = FetchPackagedPicture(file);
    EXPECT_EQ(fetch.ok, c.ok);
    EXPECT_NE(fetch.error.find(c.error), std::string::npos) << fetch.error;
    if (c.ok) {
      EXPECT_GT(fetch.width * fetch.height, 0);
    }
  }
}

}  // namespace
}  // namespace didud
