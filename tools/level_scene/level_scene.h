#pragma once
// The level scene and the prefabs it uses, built in code so that the repeated content (the
// seven sharks, fish schools, coin rows, barrels) stays one definition each. The tool
// writes them under assets/; a test checks that the committed files are what it writes.

#include <vector>

#include "tools/level_scene/scene_json.h"

namespace didud::level_scene {

/// "scenes/Level.json" and every "prefabs/NAME.json" it instantiates, in a fixed order.
std::vector<AssetFile> BuildLevelAssets();

}  // namespace didud::level_scene
