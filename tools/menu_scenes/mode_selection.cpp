// The mode screen: two big cards side by side over the water, the challenges on the left
// and the free mode on the right, whose card plays its short video every few seconds and
// dims the rest of the screen while it does.

#include "tools/menu_scenes/parts.h"
#include "tools/menu_scenes/paths.h"

namespace didud::menu_scenes {

namespace {

constexpr const char* kScript = "ModeSelectionScript";

Json ModeCard(const std::string& name, double x, const std::string& picture,
              const std::string& method) {
  return Button(name, Anchor::Center, {x, -20}, {480, 400}, picture, path::kModeSelection, kScript,
                method);
}

}  // namespace

Json ModeSelectionScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop({0, -40, -60}, {6, 0, 0}));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  Json mode = Object("ModeSelection");
  AddComponent(mode, level_scene::Component(kScript, {{"sfx", path::kSfx}}));
  objects.push_back(std::move(mode));

  Json canvas = Canvas();
  AddChild(canvas, TextObject("Title", Anchor::Top, {0, -70}, {900, 90}, "CHOOSE A MODE", 60));
  AddChild(canvas, ModeCard("ChallengesButton", -270, "Panel", "ChallengesClicked"));
  AddChild(canvas, ModeCard("FreeModeButton", 270, "Panel", "FreeModeClicked"));
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
