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

// A switch on a panel of its own, which the settings button folds in and out: it slides in
// from the screen's left edge and back out there.
Json SwitchPanel(const std::string& panelName, const std::string& buttonName, double y,
                 const std::string& picture, const std::string& method) {
  Json panel = Hidden(UiObject(panelName, Anchor::BottomLeft, {-80, y}, {110, 110}));
  AddComponent(panel, Slide(90, -80, 0.35, true));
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
  const Link kLinks[] = {{"FBLikedButton", "Button_Like", "FBLikedClicked", nullptr},
                         {"RateUsButton", "Button_Rate", "RateUsClicked", path::kRateUsButton},
                         {"MoreAppsButton", "Button_MoreApps", "MoreAppsClicked", nullptr},
                         {"PPButton", "Button_Privacy", "PPClicked", nullptr}};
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
  // The menu's own back key answers Escape on every one of its dialogs.
  AddComponent(menu, FocusScope(path::kPlayButton));
  // The title's letters just below the banner's strip, its shark under them.
  AddChild(menu, Picture("Logo", Anchor::Top, {0, -200}, {560, 219}, "Logo"));
  AddChild(menu, MenuButton("PlayButton", Anchor::Center, {0, -75}, {210, 210}, "Button_Play",
                            "PlayClicked", path::kPlayButton));
  AddChild(menu, MenuButton("SettingsButton", Anchor::BottomLeft, {90, 80}, {110, 110},
                            "Button_Settings", "SettingsClicked"));
  AddChild(menu, SwitchPanel("SfxPanel", "SfxButton", 205, "Button_SoundOn", "SfxClicked"));
  AddChild(menu, SwitchPanel("MfxPanel", "MfxButton", 330, "Button_MusicOn", "MfxClicked"));
  AddChild(menu, Links());
  return menu;
}

// A greeting with its gift: it slides up into place, and its button shows the menu's shark
// as it slides the greeting away.
Json Greeting(const std::string& name, const std::string& heading, const std::string& gift,
              const std::string& words) {
  const std::string at = std::string("/Canvas/") + name;
  Json dialog = Dialog(name, heading, words, 0, -720);
  AddComponent(dialog, Slide(0, -720, 0.45));
  AddComponent(dialog, FocusScope(at + "/Dialog/ShowDidudButton"));
  Json& panel = PanelOf(dialog);
  AddChild(panel, Picture("Coin", Anchor::Center, {-90, -35}, {80, 80}, "CoinIcon"));
  AddChild(panel, TextObject("Gift", Anchor::Center, {40, -35}, {200, 80}, gift, 60, kGold));
  Json close = WordButton("ShowDidudButton", Anchor::Center, {0, -140}, "ButtonGreen", "COLLECT",
                          path::kMenu, kScript, "ShowDidud");
  AlsoCall(close, at, "AnimationScript", "AnimateOut");
  AddChild(panel, std::move(close));
  return dialog;
}

// The quit confirmation: "No" keeps playing, "Quit" ends the game.
Json ExitDialog() {
  Json prompt = Prompt(path::kExitDialog, "QUIT GAME?", "The sharks will miss you!");
  const std::string at = path::kExitDialog;
  AddComponent(prompt, FocusScope(at + "/Dialog/NotNowButton"));
  Json& panel = PanelOf(prompt);
  AddChild(panel, Picture("Shark", Anchor::Center, {0, -30}, {120, 120}, "Button_Swim"));
  AddChild(panel, WordButton("NotNowButton", Anchor::Center, {-150, -140}, "ButtonBlue", "NO", at,
                             "RateScript", "NotNowClicked"));
  AddChild(panel, WordButton("QuitButton", Anchor::Center, {150, -140}, "ButtonRed", "QUIT", at,
                             "RateScript", "QuitClicked"));
  return prompt;
}

// The pass across the backdrop is the root's clip; the model, its first child, swims
// and bites in the shark's own controller.
Json MenuShark() {
  Json shark = Hidden(Object("MenuShark", {0, -38, -10}));
  AddComponent(shark,
               level_scene::Component("DidudMMAnimation", {{"bloodEffect", path::kMenuSharkBlood},
                                                           {"didudSound", "Whoosh"},
                                                           {"sfx", path::kSfx}}));
  AddComponent(shark,
               level_scene::Component("ClipPlayer", {{"library", "MenuShark"}, {"clip", "Pass"}}));
  Json& model = AddChild(shark, Object("Shark", {-85, 0, 0}, {0, 90, 0}));
  AddComponent(model, level_scene::Component("Animator", {{"controller", "Shark"}}));
  Json body = level_scene::SharkModel("Shark_White");
  Json blood = Hidden(Object("Blood", {0, 0, 2}));
  AddComponent(blood,
               level_scene::Component("ParticleBurst", {{"count", 30},
                                                        {"lifetime", 1.2},
                                                        {"speed", 7},
                                                        {"size", 0.9},
                                                        {"color", ToJson(Rgba{0.7, 0, 0, 0.9})}}));
  // At the jaw, joint1's first child.
  AddChild(body["children"][0]["children"][0], std::move(blood));
  AddChild(model, std::move(body));
  return shark;
}

// Far off to the right, drifting, until it settles into floating.
Json Whale() {
  Json whale = Object("Whale", {75, -25, 90}, {0, 250, 0});
  AddComponent(whale, level_scene::Component("Animator", {{"controller", "Whale"}}));
  AddComponent(whale, level_scene::Component("MMWhaleAnimationScript"));
  AddComponent(AddChild(whale, Object("Body")), MeshRenderer("Whale", "body"));
  return whale;
}

struct FishPlace {
  const char* mesh;
  Vec3 position;
  double yaw;  ///< 270 swims right first, anything else left
};

// Near the camera, in front of the menu's sand, each at its own depth.
constexpr FishPlace kFish[] = {
    {"Fish_Yellow", {-12, -30, -30}, 270}, {"Fish_Blue", {14, -34, -26}, 90},
    {"Fish_Red", {-4, -26, -22}, 90},      {"Fish_Striped", {20, -38, -32}, 270},
    {"Fish_Yellow", {6, -42, -28}, 270},
};

Json Waypoints(const std::string& name, double x) {
  Json path = Object(name);
  const Vec2 kPoints[] = {{x, -28}, {x, -34}, {x, -40}, {x * 0.9, -24}};
  int n = 0;
  for (Vec2 point : kPoints)
    AddChild(path, Object("Waypoint" + std::to_string(++n), {point.x, point.y, 0}));
  return path;
}

Json Fish() {
  Json school = Object("MenuFish");
  AddChild(school, Waypoints("PathLeft", -42));
  AddChild(school, Waypoints("PathRight", 42));
  int n = 0;
  for (const FishPlace& one : kFish) {
    Json& fish =
        AddChild(school, Object("Fish" + std::to_string(++n), one.position, {0, one.yaw, 0}));
    SetScale(fish, {1.4, 1.4, 1.4});
    AddComponent(fish, MeshRenderer(one.mesh, "body"));
    AddComponent(
        fish, level_scene::Component("MMFishAnimScript", {{"pathRight", path::kMenuFishPathRight},
                                                          {"pathLeft", path::kMenuFishPathLeft}}));
  }
  return school;
}

}  // namespace

Json MainMenuScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop(kMenuCamera));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  Json play = Object("PlayButtonSound");
  AddComponent(play, level_scene::Component("AudioSource", {{"clip", "Whoosh"}}));
  objects.push_back(std::move(play));
  objects.push_back(MenuShark());
  objects.push_back(Whale());
  objects.push_back(Fish());

  Json canvas = Canvas();
  AddChild(canvas, Menu());
  AddChild(canvas, Greeting("RewardDialog", "WELCOME!", "+500", "Coins to start your adventure"));
  AddChild(canvas,
           Greeting("DailyBonusDialog", "DAILY BONUS", "+10", "Come back every day for more"));
  AddChild(canvas, RatePrompt());
  AddChild(canvas, ExitDialog());
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
