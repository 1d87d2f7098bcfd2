// The committed level scene and its prefabs are exactly what tools/level_scene writes: a
// hand edit, or a tool change not run, shows here.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/level_scene/level_scene.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelSceneToolTest, CommittedFilesAreWhatTheToolWrites) {
  const fs::path assets = DIDUD_ASSET_DIR;
  const auto files = level_scene::BuildLevelAssets();
  for (const auto& file : files) {
    ASSERT_TRUE(fs::exists(assets / file.path)) << file.path << " is not committed";
    EXPECT_TRUE(ReadAll(assets / file.path) == level_scene::FileText(file.document))
        << file.path << " differs from the tool's output; run level_scene assets/";
  }
  // Every prefab the tool writes is listed, so scenes can instantiate it.
  const nlohmann::json catalogue = nlohmann::json::parse(ReadAll(assets / "catalogue.json"));
  for (const auto& file : files) {
    const fs::path path(file.path);
    if (path.parent_path() != "prefabs") continue;
    const std::string name = "Prefabs/" + path.stem().string();
    ASSERT_TRUE(catalogue["prefabs"].contains(name)) << name;
    EXPECT_EQ(catalogue["prefabs"][name]["file"], file.path);
  }
}

}  // namespace
}  // namespace didud
