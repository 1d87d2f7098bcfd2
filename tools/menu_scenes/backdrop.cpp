// The underwater world behind the menus: the sunlit water, the sand and a few rocks and
// weeds in front of a fixed camera.

#include <string>

#include "tools/menu_scenes/parts.h"

namespace didud::menu_scenes {

namespace {

// Shared by the sand and the props, so that moving the seabed moves what stands on it.
constexpr double kSeabedY = -70;

// The heading is a turn in degrees about the vertical axis; the size scales all three axes alike.
struct Prop {
  const char* mesh;
  Vec3 position;
  double heading;
  double size;
};

// In sight of a camera at the origin looking along +z, framing the sand at its bottom.
constexpr Prop kProps[] = {
    {"Rock", {-70, kSeabedY, 90}, 20, 1.6},  {"Rock", {85, kSeabedY, 120}, 140, 2.2},
    {"Rock", {30, kSeabedY, 160}, 260, 1.2}, {"Weed", {-55, kSeabedY, 70}, 0, 1.0},
    {"Weed", {-82, kSeabedY, 95}, 60, 1.2},  {"Weed", {70, kSeabedY, 100}, 120, 1.1},
    {"Weed", {12, kSeabedY, 130}, 200, 0.9}, {"Weed", {100, kSeabedY, 140}, 300, 1.3},
};

}  // namespace

// Everything hangs directly from one Environment root that has no transform of its own, so the
// props' positions are world positions; under the Seabed object their height would count twice.
// Each reference from AddChild is finished with before the next child is added to the root, since
// that may move the list's items.
Json Backdrop(CameraPlace camera) {
  Json environment = Object("Environment");
  AddComponent(environment, level_scene::Component(
                                "RenderSettings", {{"ambientColor", ToJson(Vec3{0.34, 0.46, 0.54})},
                                                   {"fogColor", ToJson(Vec3{0.12, 0.46, 0.6})},
                                                   {"surfaceColor", ToJson(Vec3{0.55, 0.85, 0.92})},
                                                   {"fogDensity", 0.004},
                                                   {"causticsStrength", 0.35}}));
  AddComponent(
      AddChild(environment, Object("Sun", {}, {55, 20, 0})),
      level_scene::Component("Light", {{"color", ToJson(Vec3{1, 0.97, 0.9})}, {"intensity", 1.0}}));
  Json& seabed = AddChild(environment, Object("Seabed", {0, kSeabedY, 0}));
  AddComponent(seabed,
               level_scene::Component("MeshRenderer", {{"mesh", "Seabed"},
                                                       {"color", ToJson(Rgba{0.75, 0.74, 0.7, 1})},
                                                       {"caustics", true}}));
  // One count runs across both kinds, which keeps the names unique: Rock1 to Rock3, then Weed4 to
  // Weed8.
  int count = 0;
  for (const Prop& prop : kProps) {
    Json& object = AddChild(environment, Object(std::string(prop.mesh) + std::to_string(++count),
                                                prop.position, {0, prop.heading, 0}));
    SetScale(object, {prop.size, prop.size, prop.size});
    // Made a string so that == compares the text and not two pointers. A prop with any other mesh
    // name is drawn as a tinted Weed, though its object is still named after its own mesh, so a
    // new kind needs its own case here.
    const bool rock = std::string(prop.mesh) == "Rock";
    AddComponent(object, rock ? level_scene::Component("MeshRenderer",
                                                       {{"mesh", "Rock"}, {"caustics", true}})
                              : MeshRenderer("Weed", "", {0.35, 0.8, 0.45, 1}));
  }
  AddComponent(AddChild(environment, Object("Camera", camera.position, camera.rotation)),
               level_scene::Component("Camera", {{"fieldOfView", 60}, {"clearToWater", true}}));
  return environment;
}

// Returns three separate root objects for the caller to add to its scene's list. The flag goes
// only to the Sfx component; the ocean sound loops and plays on awake whichever way it is set.
std::vector<Json> SoundObjects(bool playBgMusic) {
  Json sfx = Object("Sfx");
  AddComponent(sfx, level_scene::Component("AudioSource"));
  AddComponent(
      sfx, level_scene::Component("Sfx", {{"buttonSound", "Click"}, {"playBgMusic", playBgMusic}}));
  Json click = Object("ButtonSound");
  // Has no playOnAwake or loop, unlike the ocean below. Its clip repeats the name given to
  // buttonSound above as a separate string.
  AddComponent(click, level_scene::Component("AudioSource", {{"clip", "Click"}}));
  Json ocean = Object("OceanAmbience");
  AddComponent(ocean, level_scene::Component("AudioSource", {{"clip", "OceanAmbience"},
                                                             {"volume", 0.6},
                                                             {"loop", true},
                                                             {"playOnAwake", true}}));
  return {std::move(sfx), std::move(click), std::move(ocean)};
}

}  // namespace didud::menu_scenes
