// The splash the game opens on: the title over the sunlit water while the game starts.

#include "tools/menu_scenes/parts.h"

namespace didud::menu_scenes {

Json StartUpScene() {
  Json startUp = Object("StartUp");
  AddComponent(startUp, level_scene::Component("MainLoadingScene"));
  // The game's native plug-in starts with the game.
  AddComponent(startUp, level_scene::Component("MyLibCaller"));

  Json canvas = Canvas();
  AddChild(canvas, Picture("Background", Anchor::Stretch, {}, {}, "MenuBackground"));
  AddChild(canvas, Picture("Logo", Anchor::Center, {0, 70}, {820, 320}, "Logo"));
  AddChild(canvas, Picture("Loading", Anchor::Center, {0, -230}, {336, 64}, "Title_Loading"));
  return {{"objects", Json::array({std::move(startUp), std::move(canvas)})}};
}

}  // namespace didud::menu_scenes
