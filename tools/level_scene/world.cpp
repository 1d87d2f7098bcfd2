// What every level shares outside the UI: the water's look, the seabed and its scenery,
// the whale, the sound objects and the blood burst's original.

#include <string>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"

namespace didud::level_scene {

namespace {

Json Seabed() {
  Json seabed = Object("Seabed", {0, kSeabedY, 0});
  // Toned down: under the sunlit water's caustics the sand's own colour glares.
  AddComponent(seabed, Component("MeshRenderer", {{"mesh", "Seabed"},
                                                  {"color", ToJson(Rgba{0.75, 0.74, 0.7, 1})},
                                                  {"caustics", true}}));
  // Keeps the shark's solid snout out of the sand.
  AddComponent(seabed,
               Component("BoxCollider", {{"center", ToJson(Vec3{0, -1, 0})},
                                         {"size", ToJson(Vec3{kSeabedSize, 2, kSeabedSize})}}));
  // The sand goes on beyond the seabed's edge, far past where the fog hides everything, so
  // no edge shows from anywhere in the water.
  AddComponent(AddChild(seabed, Object("Apron")),
               Component("MeshRenderer", {{"mesh", "SeabedApron"},
                                          {"color", ToJson(Rgba{0.75, 0.74, 0.7, 1})},
                                          {"caustics", true}}));
  // The creatures' floor: flat at the seabed's mean height, its top the surface they keep
  // their heights above.
  AddComponent(AddChild(seabed, Object("NavFloor", {0, -1, 0})),
               Component("NavWalkable", {{"size", ToJson(Vec3{kSeabedSize, 2, kSeabedSize})}}));
  return seabed;
}

// Drawn as one mesh: the group merges its rocks and weeds when the scene starts. It sits
// at the origin, as the merged mesh holds them where they stand.
Json Scenery() {
  Json scenery = Object("Scenery");
  AddComponent(scenery, Component("MeshRenderer", {{"caustics", true}}));
  AddComponent(scenery, Component("MeshCombineScript"));
  for (size_t i = 0; i < kRocks.size(); ++i) {
    Json& rock = AddChild(scenery, Object("Rock" + std::to_string(i + 1), kRocks[i].position,
                                          {0, kRocks[i].heading, 0}));
    double size = 1.0 + static_cast<double>(i % 3) * 0.6;
    SetScale(rock, {size, size, size});
    AddComponent(rock, Component("MeshRenderer", {{"mesh", "Rock"}, {"caustics", true}}));
  }
  for (size_t i = 0; i < kWeeds.size(); ++i) {
    Json& weed = AddChild(scenery, Object("Weed" + std::to_string(i + 1), kWeeds[i].position,
                                          {0, kWeeds[i].heading, 0}));
    AddComponent(weed, MeshRenderer("Weed", "", {0.35, 0.8, 0.45, 1}));
  }
  return scenery;
}

// Far from the sharks' start; on levels that count no fish its trigger clears away the
// schools it meets.
Json Whale() {
  Json whale = Object("Whale", {-320, 30, 300}, {0, 120, 0});
  AddComponent(whale, MeshRenderer("Whale", "body"));
  Json& detector = AddChild(whale, Object("FishDetector"));
  AddComponent(detector,
               Component("BoxCollider", {{"isTrigger", true}, {"size", ToJson(Vec3{20, 12, 40})}}));
  AddComponent(detector, Component("WhaleFishDetectorScript"));
  return whale;
}

Json Sound(const std::string& name, Json player) {
  Json object = Object(name);
  AddComponent(object, Component("AudioSource", std::move(player)));
  return object;
}

}  // namespace

Json BuildEnvironment() {
  Json environment = Object("Environment");
  AddComponent(environment,
               Component("RenderSettings", {{"ambientColor", ToJson(Vec3{0.3, 0.42, 0.5})},
                                            {"fogColor", ToJson(Vec3{0.12, 0.44, 0.57})},
                                            {"surfaceColor", ToJson(Vec3{0.5, 0.82, 0.9})},
                                            {"fogDensity", 0.0035},
                                            {"causticsStrength", 0.3}}));
  // A flat floor a kilometre across needs no half-unit cells: two-unit ones build it in a
  // few milliseconds, and the creatures are far wider than a cell.
  AddComponent(
      environment,
      Component("NavMeshSettings",
                {{"cellSize", 2}, {"cellHeight", 0.5}, {"agentRadius", 2}, {"tileSize", 128}}));
  // High, and from behind the follow camera: the sides of things the player sees are lit.
  AddComponent(AddChild(environment, Object("Sun", {}, {55, 20, 0})),
               Component("Light", {{"color", ToJson(Vec3{1, 0.97, 0.9})}, {"intensity", 1.0}}));
  AddChild(environment, Seabed());
  AddChild(environment, Scenery());
  AddChild(environment, Whale());
  return environment;
}

std::vector<Json> BuildSoundObjects() {
  Json sfx = Sound("Sfx", Json::object());
  // The level's music is its ocean ambience, which the level manager and the pause dialog's
  // music switch govern; the menus' tune stops here.
  AddComponent(sfx, Component("Sfx", {{"buttonSound", "Click"}, {"playBgMusic", false}}));
  return {
      std::move(sfx), Sound("ButtonSound", {{"clip", "Click"}}),
      Sound("Underwater_Audio",
            {{"clip", "OceanAmbience"}, {"volume", 0.6}, {"loop", true}, {"playOnAwake", true}})};
}

Json BuildTemplates() {
  // Switched off, so the original never bursts or goes; its copies are roots and do both.
  Json templates = Object("Templates");
  SetActive(templates, false);
  AddChild(templates, PrefabInstance("Prefabs/BloodParticles", "BloodParticles", {}));
  return templates;
}

}  // namespace didud::level_scene
