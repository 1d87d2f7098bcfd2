// menu_scenes ASSET_DIR: writes the start-up, menu and loading scenes and their prefabs
// into the asset folder. Run it after changing anything under tools/menu_scenes and commit
// what it writes.

#include "tools/menu_scenes/menu_scenes.h"

int main(int argc, char** argv) {
  return didud::level_scene::WriteAssetFiles(argc, argv, didud::menu_scenes::BuildMenuAssets());
}
