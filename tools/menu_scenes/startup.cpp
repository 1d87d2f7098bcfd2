// The splash the game opens on: the title over the sunlit water while the game starts.

#include "tools/menu_scenes/parts.h"

namespace didud::menu_scenes {

Json StartUpScene() {
  Json startUp = Object("StartUp");
  AddComponent(startUp, level_scene::Component("MainLoadingScene"));

  Json canvas = Canvas();
  AddChild(canvas, Picture("Background", Anchor::Stretch, {}, {}, "", false, {0.1, 0.45, 0.7, 1}));
  AddChild(canvas,
           TextObject("LoadingText", Anchor::Center, {0, -250}, {600, 60}, "LOADING...", 36));
  return {{"objects", Json::array({std::move(startUp), std::move(canvas)})}};
}

}  // namespace didud::menu_scenes
