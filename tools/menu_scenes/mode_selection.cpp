// The mode screen: two big cards side by side over the water, the challenges on the left
// and the free mode on the right, whose card plays its short video every few seconds and
// dims the rest of the screen while it does. The screen has no way back.

#include "tools/menu_scenes/parts.h"
#include "tools/menu_scenes/paths.h"

namespace didud::menu_scenes {

namespace {

constexpr const char* kScript = "ModeSelectionScript";
/// The pictures FreeModeVideo1.png to FreeModeVideo12.png the picture generator makes.
constexpr int kVideoFrames = 12;
constexpr double kCardY = -40;

Json ModeCard(const std::string& name, double x, const std::string& picture,
              const std::string& method) {
  return Button(name, Anchor::Center, {x, kCardY}, {480, 400}, picture, path::kModeSelection,
                kScript, method);
}

// The free mode's video on its card, under its cover picture between runs. Clear of taps:
// the card under it takes them.
Json FreeModeVideo() {
  Json video = UiObject("FreeMode", Anchor::Center, {0, 52}, {400, 225});
  AddComponent(video, level_scene::Component("RawImage", {{"raycastTarget", false}}));
  AddComponent(video,
               level_scene::Component("VIdeoPlayerScript", {{"numberOfFrames", kVideoFrames},
                                                            {"repeatAfterTime", 3.0},
                                                            {"framePrefix", "/FreeModeVideo"}}));
  AddChild(video, Picture("Bg", Anchor::Stretch, {}, {}, "FreeModeCover"));
  return video;
}

// Dims the screen round the free mode's card while its video plays: it grows from the
// card's middle and shrinks back into it.
Json SceneBg() {
  Json dim =
      UiObject("SceneBg", Anchor::Stretch, {}, {}, {(640.0 + 270) / 1280, (360.0 + kCardY) / 720});
  SetScale(dim, {0, 0, 1});
  AddComponent(dim, Image("DimBackground", false));
  AddComponent(dim, level_scene::Component("Animator", {{"controller", "SceneBg"}}));
  return dim;
}

}  // namespace

Json ModeSelectionScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop(kMenuCamera));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  Json mode = Object("ModeSelection");
  AddComponent(mode, level_scene::Component(kScript, {{"sfx", path::kSfx}}));
  objects.push_back(std::move(mode));

  Json canvas = Canvas();
  AddComponent(canvas, FocusScope(path::kChallengesButton));
  AddChild(canvas, Picture("Title", Anchor::Top, {0, kHeaderY}, {560, 88}, "Title_ChooseMode"));
  AddChild(canvas, ModeCard("ChallengesButton", -270, "Card_Challenges", "ChallengesClicked"));
  AddChild(canvas, SceneBg());
  Json& freeMode =
      AddChild(canvas, ModeCard("FreeModeButton", 270, "Card_FreeMode", "FreeModeClicked"));
  AddChild(freeMode, FreeModeVideo());
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
