// Every scene and prefab in the repository is listed in the catalogue and loads against
// it. The scene loader refuses a mesh, picture or sound the catalogue does not list (its own
// tests show that), so this proves every asset the content names is one the build makes.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/headless_runtime.h"
#include "engine/platform/log.h"
#include "support/all_types.h"

namespace didud {
namespace {

namespace fs = std::filesystem;

std::string Errors(const AppLog& log) {
  std::string text;
  for (const LogLine& line : log.Recent())
    if (line.level == LogLevel::Error) text += line.text + "\n";
  return text;
}

TEST(CommittedContentTest, EveryCommittedSceneAndPrefabLoadsAgainstTheCatalogue) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(DIDUD_ASSET_DIR) / "scenes")) {
    const std::string scene = entry.path().stem().string();
    HeadlessRuntime rt({.registerTypes = test::RegisterAllTypes});
    EXPECT_TRUE(rt.Assets().Has(AssetKind::Scene, scene)) << scene << " is not in the catalogue";
    EXPECT_TRUE(rt.LoadSceneNow(scene)) << scene << ":\n" << Errors(rt.Log());
    ++checked;
  }
  for (const auto& entry : fs::directory_iterator(fs::path(DIDUD_ASSET_DIR) / "prefabs")) {
    const std::string prefab = "Prefabs/" + entry.path().stem().string();
    HeadlessRuntime rt({.registerTypes = test::RegisterAllTypes});
    EXPECT_TRUE(rt.Assets().Has(AssetKind::Prefab, prefab)) << prefab << " is not in the catalogue";
    EXPECT_NE(rt.Instantiate(prefab), nullptr) << prefab << ":\n" << Errors(rt.Log());
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace didud
