// The gameplay camera with its three follow settings and the switch between them, and the
// mini-map's camera above the shark.

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"
#include "tools/level_scene/paths.h"

namespace didud::level_scene {

namespace {

struct FollowSetting {
  double distance, height, viewHeightRatio, heightDamping, rotationDamping;
  bool followVelocity, isTargetDidud;
};

// Each looks over the shark, so that it sits in the lower third of the screen and what
// lies ahead shows above it: behind and close; high and wide; low behind the head, turning with it.
constexpr FollowSetting kFollowSettings[] = {
    {24, 7, 1.0, 3, 3, true, true},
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

std::vector<Json> BuildCameras() {
  // Where the first setting settles behind the shark's start, so the first frame is right.
  const FollowSetting& first = kFollowSettings[0];
  Json main = Object("MainCamera",
                     {kSharkStart.x, kSharkStart.y + first.height, kSharkStart.z - first.distance});
  AddComponent(main,
               Component("Camera", {{"fieldOfView", 60}, {"clearToWater", true}, {"depth", 0}}));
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
