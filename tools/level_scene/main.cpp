// level_scene ASSET_DIR: writes the level scene and its prefabs into the asset folder.
// Run it after changing anything under tools/level_scene and commit what it writes.

#include "tools/level_scene/level_scene.h"

int main(int argc, char** argv) {
  return didud::level_scene::WriteAssetFiles(argc, argv, didud::level_scene::BuildLevelAssets());
}
