// level_scene ASSET_DIR: writes the level scene and its prefabs into the asset folder.
// Run it after changing anything under tools/level_scene and commit what it writes.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/level_scene/level_scene.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSET_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  for (const auto& file : didud::level_scene::BuildLevelAssets()) {
    const std::filesystem::path target = assets / file.path;
    std::ofstream out(target, std::ios::binary);
    out << didud::level_scene::FileText(file.document);
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
      return 1;
    }
  }
  return 0;
}
