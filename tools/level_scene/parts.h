#pragma once
// The builders of the scene's parts; level_scene.cpp puts them together in scene order.

#include <string>
#include <vector>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/scene_json.h"

namespace didud::level_scene {

/// The shark container: one instance of the shark prefab per selectable shark.
Json BuildSharks();
/// A shark's model, "Model", drawn with `mesh` ("Shark_White"); the shark controller
/// animates its parts.
Json SharkModel(const std::string& mesh);
/// Where the chosen shark is put as the level starts.
Json BuildSpawnPoint();
/// The level manager and its ten content groups, in level order.
Json BuildLevelManager();
/// The free mode's coin sets and tracker.
Json BuildFreeMode();
/// Ambient fish, switched off where fish are counted.
Json BuildEnvFish();
/// Light, water, seabed, scenery and the whale's fish detector.
Json BuildEnvironment();
/// The gameplay camera and the mini-map's camera.
std::vector<Json> BuildCameras();
/// The camera that circles the winner, for the level-complete dialog to hold.
Json BuildVictoryCamera();
/// A target's token on the mini-map, to hang under the target: drawn by the map's camera
/// only, above the target so the sand never hides it.
Json MapMarker(const MarkerLook& look);
/// The sound objects: the sound service, the button click, the ocean ambience.
std::vector<Json> BuildSoundObjects();
/// Switched-off originals that the game copies (the blood burst).
Json BuildTemplates();
/// The UI: play controls, countdown, title card, briefing and the dialogs.
Json BuildCanvas();
/// The dialogs that end or pause a level, in the order they lie over one another.
std::vector<Json> BuildDialogs();

struct PrefabFile {
  const char* name;  ///< the catalogue's "Prefabs/<name>", file prefabs/<name>.json
  Json root;
};
std::vector<PrefabFile> BuildPrefabs();

}  // namespace didud::level_scene
