// The gameplay camera with its three follow settings and the switch between them, and the
// mini-map's camera above the shark.

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"
#include "tools/level_scene/paths.h"

namespace didud::level_scene {

namespace {

// The layer of the mini-map's tokens: the map's camera draws it, the gameplay camera not.
constexpr int kMapLayer = 1;
constexpr int kAllButTheMap = ~(1 << kMapLayer);
// How far above its target a token floats.
constexpr double kMarkerHeight = 12;

struct FollowSetting {
  double distance, height, viewHeightRatio, heightDamping, rotationDamping;
  bool followVelocity, isTargetDidud;
};

// Each looks over the shark, so that it sits in the lower third of the screen and what
// lies ahead shows above it. The first keeps behind the shark's nose whichever way it
// moves, so backing off from a hit or being carried out of the cage never swings it round
// to the front; the second, high and wide, turns after the way the shark goes; the third
// stays low behind the head.
constexpr FollowSetting kFollowSettings[] = {
    {24, 7, 1.0, 3, 3, false, true},
    {40, 18, 0.9, 2, 2, true, true},
    {28, 5, 1.0, 4, 5, false, false},
};

Json Follow(const FollowSetting& s, bool enabled) {
  Json follow = Component("CamSmoothFollowScript", {{"distance", s.distance},
                                                    {"height", s.height},
                                                    {"viewHeightRatio", s.viewHeightRatio},
                                                    {"heightDamping", s.heightDamping},
                                                    {"rotationDamping", s.rotationDamping},
                                                    {"followVelocity", s.followVelocity},
                                                    {"isTargetDidud", s.isTargetDidud}});
  if (!enabled) follow["enabled"] = false;
  return follow;
}

}  // namespace

Json MapMarker(const MarkerLook& look) {
  Json marker = Object("MapMarker", {0, kMarkerHeight, 0});
  SetScale(marker, {look.size / 2, 1, look.size / 2});
  Json renderer = MeshRenderer("MapMarker", "body", look.color, 1.0);
  renderer["layer"] = kMapLayer;
  AddComponent(marker, std::move(renderer));
  return marker;
}

Json BuildVictoryCamera() {
  // Hung under the level-complete dialog: switched on with it, it circles the shark once
  // during the dialog's wait before the result panel, 3.5 s, and is the camera drawn.
  Json victory = Object("VictoryCamera");
  AddComponent(victory, Component("Camera", {{"fieldOfView", 60},
                                             {"clearToWater", true},
                                             {"depth", 5},
                                             {"cullingMask", kAllButTheMap}}));
  AddComponent(victory, Component("AudioSource", {{"clip", "Victory"}}));
  // Above every dune and below the surface, wherever the shark won.
  AddComponent(victory, Component("LevelCompleteCameraOrbitScript",
                                  {{"xspeed", 110},
                                   {"distance", 30},
                                   {"levelCompleteDialog", path::kLevelCompleteDialog},
                                   {"floorY", kSeabedY + 12},
                                   {"ceilingY", kSurfaceY - 4}}));
  return victory;
}

std::vector<Json> BuildCameras() {
  // Where the first setting settles behind the shark's start, so the first frame is right.
  const FollowSetting& first = kFollowSettings[0];
  Json main = Object("MainCamera",
                     {kSharkStart.x, kSharkStart.y + first.height, kSharkStart.z - first.distance});
  AddComponent(main, Component("Camera", {{"fieldOfView", 60},
                                          {"clearToWater", true},
                                          {"depth", 0},
                                          {"cullingMask", kAllButTheMap}}));
  bool enabled = true;
  for (const FollowSetting& setting : kFollowSettings) {
    AddComponent(main, Follow(setting, enabled));
    enabled = false;
  }
  AddComponent(main, Component("CameraManager"));

  // Straight down, heading up: the mini-map turns with the shark.
  Json map = Object("MapCamera", {kSharkStart.x, kSharkStart.y + 220, kSharkStart.z}, {90, 0, 0});
  AddComponent(map, Component("Camera", {{"fieldOfView", 40},
                                         {"clearColor", ToJson(Rgba{0.05, 0.3, 0.45, 1})},
                                         {"depth", 1},
                                         {"targetImage", path::kMiniMap}}));
  AddComponent(map, Component("TopViewCameraScript", {{"distance", 220}}));
  return {std::move(main), std::move(map)};
}

}  // namespace didud::level_scene
