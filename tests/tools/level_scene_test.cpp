// The committed scenes and prefabs are exactly what their writers (tools/level_scene,
// tools/menu_scenes) write: a hand edit, or a tool change not run, shows here.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/level_scene/level_scene.h"
#include "tools/menu_scenes/menu_scenes.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Writer {
  const char* command;
  std::vector<level_scene::AssetFile> (*build)();
};

class SceneToolTest : public ::testing::TestWithParam<Writer> {};

TEST_P(SceneToolTest, CommittedFilesAreWhatTheToolWrites) {
  const fs::path assets = DIDUD_ASSET_DIR;
  const auto files = GetParam().build();
  for (const auto& file : files) {
    ASSERT_TRUE(fs::exists(assets / file.path)) << file.path << " is not committed";
    EXPECT_TRUE(ReadAll(assets / file.path) == level_scene::FileText(file.document))
        << file.path << " differs from the tool's output; run " << GetParam().command << " assets/";
  }
  // Every scene and prefab the tool writes is listed, so it can be loaded by name.
  const nlohmann::json catalogue = nlohmann::json::parse(ReadAll(assets / "catalogue.json"));
  for (const auto& file : files) {
    const fs::path path(file.path);
    const bool prefab = path.parent_path() == "prefabs";
    const std::string name = (prefab ? "Prefabs/" : "") + path.stem().string();
    const char* kind = prefab ? "prefabs" : "scenes";
    ASSERT_TRUE(catalogue[kind].contains(name)) << name;
    EXPECT_EQ(catalogue[kind][name]["file"], file.path);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, SceneToolTest,
                         ::testing::Values(Writer{"level_scene", level_scene::BuildLevelAssets},
                                           Writer{"menu_scenes", menu_scenes::BuildMenuAssets}),
                         [](const auto& info) { return std::string(info.param.command); });

}  // namespace
}  // namespace didud
