// The main menu: the title and the big Play button over the swimming backdrop, the
// settings button with its two switches folded above it at the bottom left, the four
// outside links at the bottom right, and the greetings and prompts over it all.

#include <string>

#include "tools/level_scene/parts.h"
#include "tools/menu_scenes/parts.h"
#include "tools/menu_scenes/paths.h"

namespace didud::menu_scenes {

namespace {

constexpr const char* kScript = "MainMenuScript";

Json MenuButton(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                const std::string& picture, const std::string& method, const Json& arg = nullptr) {
  return Button(name, anchor, position, size, picture, path::kMenu, kScript, method, arg);
}

// A switch on a panel of its own, which the settings button folds in and out.
Json SwitchPanel(const std::string& panelName, const std::string& buttonName, double y,
                 const std::string& picture, const std::string& method) {
  Json panel = Hidden(UiObject(panelName, Anchor::BottomLeft, {90, y}, {110, 110}));
  AddChild(panel, MenuButton(buttonName, Anchor::Stretch, {}, {}, picture, method));
  return panel;
}

Json Links() {
  Json links = UiObject("Links", Anchor::BottomRight, {-250, 80}, {440, 110});
  struct Link {
    const char* name;
    const char* picture;
    const char* method;
    Json arg;  // the rate button hands itself over, as its handler's signature wants
  };
  const Link kLinks[] = {{"FBLikedButton", "Button_Menu", "FBLikedClicked", nullptr},
                         {"RateUsButton", "Star", "RateUsClicked", path::kRateUsButton},
                         {"MoreAppsButton", "Button_Levels", "MoreAppsClicked", nullptr},
                         {"PPButton", "Button_Ok", "PPClicked", nullptr}};
  double x = -165;
  for (const Link& link : kLinks) {
    AddChild(links, MenuButton(link.name, Anchor::Center, {x, 0}, {100, 100}, link.picture,
                               link.method, link.arg));
    x += 110;
  }
  return links;
}

Json Menu() {
  // Starts a screen below its place; the menu slides it up once the scene has settled.
  Json menu = UiObject("Menu", Anchor::Stretch, {0, -720}, {});
  AddComponent(menu, level_scene::Component(kScript, {{"sfxBtn", path::kSfxButton},
                                                      {"mfxBtn", path::kMfxButton},
                                                      {"sfxEnabled", "Button_SoundOn"},
                                                      {"sfxDisabled", "Button_SoundOff"},
                                                      {"mfxEnabled", "Button_MusicOn"},
                                                      {"mfxDisabled", "Button_MusicOff"},
                                                      {"rateDialog", path::kRateDialog},
                                                      {"exitDialog", path::kExitDialog},
                                                      {"dailyBonusDialog", path::kDailyBonusDialog},
                                                      {"rewardDialog", path::kRewardDialog},
                                                      {"buttonSound", path::kButtonSound},
                                                      {"playButtonSound", path::kPlayButtonSound},
                                                      {"oceanSound", path::kOceanAmbience},
                                                      {"didud", path::kMenuShark}}));
  AddChild(menu, TextObject("Title", Anchor::Top, {0, -130}, {800, 160}, "DIDUD", 120));
  AddChild(menu, MenuButton("PlayButton", Anchor::Center, {0, -40}, {220, 220}, "Button_Play",
                            "PlayClicked", path::kPlayButton));
  AddChild(menu, MenuButton("SettingsButton", Anchor::BottomLeft, {90, 80}, {110, 110},
                            "Button_Settings", "SettingsClicked"));
  AddChild(menu, SwitchPanel("SfxPanel", "SfxButton", 205, "Button_SoundOn", "SfxClicked"));
  AddChild(menu, SwitchPanel("MfxPanel", "MfxButton", 330, "Button_MusicOn", "MfxClicked"));
  AddChild(menu, Links());
  return menu;
}

// A greeting: the dimmed screen, a panel with its words and the close button.
Json Greeting(const std::string& name, const std::string& heading, const std::string& words) {
  Json dialog = Hidden(UiObject(name, Anchor::Stretch, {}, {}));
  AddChild(dialog, Picture("Bg", Anchor::Stretch, {}, {}, "DimBackground", true, {0, 0, 0, 0.55}));
  Json& panel = AddChild(dialog, Picture("Dialog", Anchor::Center, {0, 0}, {640, 400}, "Panel"));
  AddChild(panel, TextObject("Heading", Anchor::Center, {0, 130}, {560, 70}, heading, 48));
  AddChild(panel, TextObject("Words", Anchor::Center, {0, 20}, {560, 120}, words, 32));
  AddChild(panel, MenuButton("ShowDidudButton", Anchor::Center, {0, -125}, {110, 110}, "Button_Ok",
                             "ShowDidud"));
  return dialog;
}

// Stand-ins for the prompts still to come: switching one on is all the menu asks of it.
Json Placeholder(const std::string& name) {
  return Hidden(UiObject(name, Anchor::Stretch, {}, {}));
}

Json MenuShark() {
  Json shark = Hidden(Object("MenuShark", {0, -40, 40}, {0, 90, 0}));
  Json& model = AddChild(shark, Object("Shark"));
  AddComponent(model, level_scene::Component("Animator", {{"controller", "Shark"}}));
  AddChild(model, level_scene::SharkModel("Shark_White"));
  return shark;
}

}  // namespace

Json MainMenuScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop({0, -40, -60}, {6, 0, 0}));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  Json play = Object("PlayButtonSound");
  AddComponent(play, level_scene::Component("AudioSource", {{"clip", "Whoosh"}}));
  objects.push_back(std::move(play));
  objects.push_back(MenuShark());

  Json canvas = Canvas();
  AddChild(canvas, Menu());
  AddChild(canvas, Greeting("RewardDialog", "WELCOME!", "Here are 500 coins to start with!"));
  AddChild(canvas, Greeting("DailyBonusDialog", "DAILY BONUS", "Welcome back! +10 coins"));
  AddChild(canvas, Placeholder("RateDialog"));
  AddChild(canvas, Placeholder("ExitDialog"));
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
