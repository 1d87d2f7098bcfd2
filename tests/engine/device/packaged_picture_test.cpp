#include "engine/device/packaged_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/headless_runtime.h"

namespace didud {
namespace {

std::string BigEndian(uint32_t value) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

// A chunk with its length, name and data; the CRC is not checked, so zeros stand for it.
std::string Chunk(const std::string& name, const std::string& data, uint32_t length) {
  return BigEndian(length) + name + data + std::string(4, '\0');
}

// The smallest file the check takes: the signature, the header and the end.
std::string Png(uint32_t width, uint32_t height, const std::string& between = "") {
  return "\x89PNG\r\n\x1a\n" +
         Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5),
               13) +
         between + Chunk("IEND", "", 0);
}

TEST(PackagedPictureTest, OnlyAPngOfADrawableSizeIsTaken) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {"a small PNG", Png(64, 32, Chunk("IDAT", "pixels", 6)), true, ""},
      {"the largest drawable", Png(kMaxPictureSide, kMaxPictureSide), true, ""},
      {"too wide to draw", Png(kMaxPictureSide + 1, 4), false, "too large to draw"},
      // The fuzzer's second find: a chunk that claims far more than the file holds, which the
      // decoder makes room for before it reads.
      {"a chunk past the end", Png(3, 1, Chunk("IDAT", "x", 0x3fffffff)), false, "damaged"},
      {"no end", Png(3, 1).substr(0, 33), false, "damaged"},
      // What the fuzzer found: stb_image takes it for a TGA of a huge size and asks for
      // gigabytes; the texture store lets nothing through this check refuses.
      {"another format, of a huge size",
       std::string("\x00\x00\x0a\x00\x00\x00\x0a\x09\xfd\xfd\xfd\xfd\xfd\x7d\xfd\xfd\x08\xfd\xfd"
                   "\xfd\xfd\xfd\xfd\xfd",
                   24),
       false, "not a PNG picture"},
      {"cut short", Png(64, 32).substr(0, 20), false, "not a PNG picture"},
      {"no size", Png(0, 32), false, "not a PNG picture"},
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
