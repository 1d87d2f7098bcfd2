#include "tools/level_scene/level_scene.h"

#include "tools/level_scene/parts.h"

namespace didud::level_scene {

namespace {

// Roots in hierarchy order, which is the order lookups by name walk: the sound service
// and the sharks come before the UI that refers to them.
Json LevelScene() {
  Json objects = Json::array();
  objects.push_back(BuildEnvironment());
  for (Json& sound : BuildSoundObjects()) objects.push_back(std::move(sound));
  objects.push_back(BuildTemplates());
  objects.push_back(BuildSharks());
  objects.push_back(BuildSpawnPoint());
  for (Json& camera : BuildCameras()) objects.push_back(std::move(camera));
  objects.push_back(BuildLevelManager());
  objects.push_back(BuildFreeMode());
  objects.push_back(BuildEnvFish());
  objects.push_back(BuildCanvas());
  return {{"objects", std::move(objects)}};
}

}  // namespace

std::vector<AssetFile> BuildLevelAssets() {
  std::vector<AssetFile> files{{"scenes/Level.json", LevelScene()}};
  for (PrefabFile& prefab : BuildPrefabs())
    files.push_back({std::string("prefabs/") + prefab.name + ".json",
                     {{"objects", Json::array({std::move(prefab.root)})}}});
  return files;
}

}  // namespace didud::level_scene
