/*
 * Pairs each menu scene's output path with the JSON its builder returns; one call runs all six
 * builders, in the order listed.
 */
#include "tools/menu_scenes/menu_scenes.h"

#include "tools/menu_scenes/parts.h"

namespace didud::menu_scenes {

std::vector<AssetFile> BuildMenuAssets() {
  return {{"scenes/StartUp.json", StartUpScene()},
          {"scenes/MainMenu.json", MainMenuScene()},
          {"scenes/ModeSelectionScene.json", ModeSelectionScene()},
          {"scenes/SelectionScene.json", SelectionScene()},
          {"scenes/LevelSelection.json", LevelSelectionScene()},
          {"scenes/LoadingScene.json", LoadingScene()}};
}

}  // namespace didud::menu_scenes
