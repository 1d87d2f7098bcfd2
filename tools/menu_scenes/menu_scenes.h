#pragma once
// The scenes around the level: the start-up splash, the main menu, mode, shark and level
// selection, and the loading screen, with the prefabs they use. Built in code on the level
// tool's builders; the tool writes them under assets/ and a test checks that the committed
// files are what it writes.

#include <vector>

#include "tools/level_scene/scene_json.h"

namespace didud::menu_scenes {

/// "scenes/NAME.json" for each menu scene, then "prefabs/NAME.json" for each prefab they
/// instantiate, in a fixed order.
std::vector<level_scene::AssetFile> BuildMenuAssets();

}  // namespace didud::menu_scenes
