// Pictures decoded off the main thread: side by side on helper threads as a scene loads,
// and a first scene's ahead of time on a thread of their own while the window opens. What
// arrives is what decoding each file alone on the main thread gives, each fault included.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/render/picture_file.h"
#include "engine/render/picture_prefetch.h"
#include "engine/runtime/headless_runtime.h"
#include "frame_capture.h"

namespace didud {
namespace {

// A picture of `size` whose texels depend on `seed`, written as a PNG file.
void WritePicture(const std::string& file, glm::ivec2 size, int seed) {
  std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * size.y * 4);
  for (size_t t = 0; t < rgba.size(); ++t) rgba[t] = static_cast<unsigned char>(t * 7 + seed * 31);
  std::string error;
  ASSERT_TRUE(WritePng(file, rgba, size, error)) << error;
}

void ExpectSame(const DecodedPicture& got, const DecodedPicture& want, const std::string& file) {
  EXPECT_EQ(got.error, want.error) << file;
  ASSERT_EQ(got.size, want.size) << file;
  ASSERT_EQ(!got.pixels, !want.pixels) << file;
  const size_t bytes = static_cast<size_t>(want.size.x) * want.size.y * 4;
  if (!want.pixels) return;
  EXPECT_TRUE(std::equal(got.pixels.get(), got.pixels.get() + bytes, want.pixels.get())) << file;
}

TEST(PictureDecodeTest, FilesDecodedSideBySideAreTheFilesDecodedOneByOne) {
  TempDir dir;
  // More files than this machine has cores, a broken one, a missing one, and no name.
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    files.push_back(dir.Path() + "/p" + std::to_string(i) + ".png");
    WritePicture(files.back(), {8 + 13 * i, 8 + 29 * (i % 7)}, i);
  }
  std::ofstream(dir.Path() + "/broken.png") << "no picture at all";
  files.insert(files.begin() + 5, dir.Path() + "/broken.png");
  files.insert(files.begin() + 9, dir.Path() + "/missing.png");
  files.push_back("");

  std::vector<DecodedPicture> decoded = DecodePictures(files);
  ASSERT_EQ(decoded.size(), files.size());
  for (size_t i = 0; i + 1 < files.size(); ++i)
    ExpectSame(decoded[i], DecodePicture(files[i]), files[i]);
  EXPECT_FALSE(decoded[5].pixels);
  EXPECT_NE(decoded[5].error.find("broken.png"), std::string::npos) << decoded[5].error;
  EXPECT_FALSE(decoded[9].pixels);
  EXPECT_FALSE(decoded.back().pixels) << "no file, nothing decoded";
}

TEST(PictureDecodeTest, APrefetchHandsOverOnceEachPictureItsSceneNames) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/scenes");
  WritePicture(dir.Path() + "/a.png", {20, 10}, 1);
  WritePicture(dir.Path() + "/b.png", {7, 30}, 2);
  WritePicture(dir.Path() + "/unnamed.png", {5, 5}, 3);
  std::ofstream(dir.Path() + "/broken.png") << "no picture at all";
  std::ofstream(dir.Path() + "/catalogue.json") << R"({
    "pictures": {"A": {"file": "a.png"}, "B": {"file": "b.png"},
                 "Unnamed": {"file": "unnamed.png"}, "Broken": {"file": "broken.png"}},
    "scenes": {"First": {"file": "scenes/First.json"}}})";
  // Named in a field, in a list deep down, and twice; beside strings that name no picture.
  std::ofstream(dir.Path() + "/scenes/First.json") << R"({"objects": [
    {"name": "A", "components": [{"type": "Image", "picture": "A"}],
     "children": [{"name": "Show", "components": [
       {"type": "Slides", "frames": ["B", "A", "Broken"], "title": "Unnamed picture"}]}]}]})";
  AppLog log;
  log.SetSink(nullptr);
  const AssetCatalogue assets(dir.Path(), log);
  auto file = [&](const char* name) { return assets.FilePath(AssetKind::Picture, name); };

  PicturePrefetch prefetch(dir.Path(), "", "First");
  for (const char* name : {"A", "B", "Broken"}) {
    std::optional<DecodedPicture> taken = prefetch.Take(file(name));
    ASSERT_TRUE(taken) << name;
    ExpectSame(*taken, DecodePicture(file(name)), file(name));
  }
  EXPECT_FALSE(prefetch.Take(file("A"))) << "handed over once";
  EXPECT_FALSE(prefetch.Take(file("Unnamed"))) << "the scene does not name it";
  EXPECT_FALSE(PicturePrefetch(dir.Path(), "", "NoSuchScene").Take(file("A")));
}

}  // namespace
}  // namespace didud
