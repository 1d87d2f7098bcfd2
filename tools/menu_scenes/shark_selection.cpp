// The shark screen: the shark turning on its stand in the middle, its name above, its
// abilities at the bottom left and Play at the bottom right, the arrows either side, the
// balance at the top right and, for a shark not yet owned, its price and the unlock button
// under it. The purchase and the video offers open over it all.

#include <array>
#include <string>

#include "tools/level_scene/layout.h"
#include "tools/level_scene/parts.h"
#include "tools/menu_scenes/parts.h"
#include "tools/menu_scenes/paths.h"

namespace didud::menu_scenes {

namespace {

constexpr const char* kScript = "SelectionScene";

// The stand, in the scene; the screen keeps the sharks in the local space of their parent,
// where the stand is at (-509.277, -426.4237, 114.3431).
constexpr Vec3 kStand{0, -55, 0};
constexpr Vec3 kDisplayLocal{-509.277, -426.4237, 114.3431};
// Where the sharks after the shown one wait, off the screen's left.
constexpr Vec3 kWaitingLocal{-546.4, -426, 114};

Json SharkButton(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                 const std::string& picture, const std::string& method) {
  return Button(name, anchor, position, size, picture, path::kSelection, kScript, method);
}

// The camera sees the stand from close enough that the sharks waiting either side are out
// of sight.
constexpr CameraPlace kCamera{{0, -53.2, -24}, {6, 0, 0}};

Json Sharks() {
  Json sharks = Object("Sharks", {kStand.x - kDisplayLocal.x, kStand.y - kDisplayLocal.y,
                                  kStand.z - kDisplayLocal.z});
  for (const auto& kind : level_scene::kSharks) {
    Json& shark = AddChild(sharks, Object(kind.colour, kWaitingLocal, {0, 90, 0}));
    AddComponent(shark, level_scene::Component("Animator", {{"controller", "Shark"}}));
    AddComponent(shark,
                 level_scene::Component("RotateScript", {{"speed", 30}, {"canRotate", true}}));
    AddChild(shark, level_scene::SharkModel(std::string("Shark_") + kind.colour));
  }
  return sharks;
}

// Under the shown shark, which turns just above it.
Json Stand() {
  Json stand = Object("Stand", {kStand.x, kStand.y - 3.2, kStand.z});
  SetScale(stand, {0.8, 1, 0.8});
  AddComponent(stand, level_scene::Component("MeshRenderer", {{"mesh", "Stand"}}));
  return stand;
}

Json Selection() {
  Json names = Json::array(), prices = Json::array(), stats = Json::array();
  for (const auto& kind : level_scene::kSharks) {
    names.push_back(std::string("Name_") + kind.colour);
    prices.push_back(std::string("Price_") + kind.colour);
    stats.push_back(std::string("Stats_") + kind.colour);
  }
  Json selection = Object("Selection");
  AddComponent(selection,
               level_scene::Component(kScript, {{"sharks", path::kSharks},
                                                {"nextButton", path::kNextButton},
                                                {"prevButton", path::kPrevButton},
                                                {"playButton", path::kSharkPlayButton},
                                                {"didudLockedUI", path::kLockedUI},
                                                {"didudUnlocked", path::kUnlockedBadge},
                                                {"coins", path::kCoinsText},
                                                {"name", path::kSharkName},
                                                {"nameSprites", names},
                                                {"price", path::kPrice},
                                                {"pricesSprites", prices},
                                                {"stats", path::kStats},
                                                {"statsSprites", stats},
                                                {"watchVideoDialog", path::kWatchVideoDialog},
                                                {"getFreeCoinsDialog", path::kGetFreeCoinsDialog},
                                                {"unlockDialog", path::kUnlockDialog},
                                                {"oceanAmbientSound", path::kOceanAmbience},
                                                {"blocker", path::kBlocker},
                                                {"navBtnSound", "Whoosh"},
                                                {"unlockSound", "Unlock"},
                                                {"sfx", path::kSfx},
                                                {"chimeSound", "Chime"}}));
  return selection;
}

Json CoinsPanel() {
  Json panel = Picture("CoinsPanel", Anchor::TopRight, {-180, kHeaderY}, {260, 72}, "CoinPanel");
  AddChild(panel, Picture("Icon", Anchor::Left, {38, 0}, {56, 56}, "CoinIcon"));
  AddChild(panel, TextObject("Coins", Anchor::Center, {6, 1}, {140, 60}, "0", 34));
  AddChild(panel, SharkButton("GetFreeCoinsBtnButton", Anchor::Right, {-34, 0}, {60, 60},
                              "Button_Plus", "GetFreeCoinsBtnClicked"));
  return panel;
}

// The price and the unlock button, under the stand, for a shark not yet owned.
Json LockedUI() {
  Json locked = Hidden(UiObject("DidudLockedUI", Anchor::Bottom, {0, 120}, {420, 190}));
  AddChild(locked, Picture("Lock", Anchor::Center, {-160, 50}, {76, 76}, "Lock"));
  AddChild(locked, Picture("Price", Anchor::Center, {20, 50}, {300, 80}, "Price_White"));
  AddChild(locked, WordButton("UnlockDidudButton", Anchor::Center, {0, -45}, "ButtonGreen",
                              "UNLOCK", path::kSelection, kScript, "UnlockDidudClicked"));
  return locked;
}

Json Controls() {
  Json controls = UiObject("Controls", Anchor::Stretch, {}, {});
  AddComponent(controls, FocusScope(path::kSharkPlayButton));
  AddChild(controls, SharkButton("BackButton", Anchor::TopLeft, {75, kHeaderY}, {90, 90},
                                 "Button_Back", "BackClicked"));
  AddChild(controls, Picture("Name", Anchor::Top, {0, kHeaderY}, {500, 98}, "Name_White"));
  AddChild(controls, CoinsPanel());
  AddChild(controls, SharkButton("FreeCoinsButton", Anchor::TopRight, {-95, kHeaderY - 95},
                                 {90, 90}, "Button_Video", "FreeCoinsClicked"));
  AddChild(controls, Hidden(SharkButton("PreviousButton", Anchor::Left, {110, 10}, {120, 120},
                                        "Button_Previous", "PreviousButtonClicked")));
  AddChild(controls, SharkButton("NextButton", Anchor::Right, {-110, 10}, {120, 120}, "Button_Next",
                                 "NextButtonClicked"));
  AddChild(controls, Picture("Stats", Anchor::BottomLeft, {220, 110}, {380, 170}, "Stats_White"));
  AddChild(controls, SharkButton("PlayButton", Anchor::BottomRight, {-130, 115}, {170, 170},
                                 "Button_Play", "PlayClicked"));
  AddChild(controls, LockedUI());
  return controls;
}

// An offer or the purchase: it slides up into place within half a second, with its accept
// button focused and a close button at its corner.
Json Offer(const std::string& name, const std::string& heading, const std::string& words,
           const std::string& acceptButton, const std::string& word, const std::string& method) {
  const std::string at = "/Canvas/" + name;
  Json dialog = Dialog(name, heading, words, 0, -720);
  AddComponent(dialog, Slide(0, -720, 0.45));
  AddComponent(dialog, FocusScope(at + "/Dialog/" + acceptButton));
  Json& panel = PanelOf(dialog);
  AddChild(panel, Picture("Coin", Anchor::Center, {0, -35}, {90, 90}, "CoinIcon"));
  AddChild(panel, WordButton(acceptButton, Anchor::Center, {0, -140}, "ButtonGreen", word,
                             path::kSelection, kScript, method));
  AddChild(panel, Button("AnimateOutButton", Anchor::TopRight, {-30, -30}, {80, 80}, "Button_Close",
                         at, "AnimationScript", "AnimateOut"));
  return dialog;
}

}  // namespace

Json SelectionScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop(kCamera));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  objects.push_back(Stand());
  objects.push_back(Sharks());
  objects.push_back(Selection());

  Json canvas = Canvas();
  AddChild(canvas, Controls());
  AddChild(canvas,
           Hidden(Picture("DidudUnlocked", Anchor::Center, {0, 100}, {500, 143}, "UnlockedBadge")));
  // Clear, over the controls, while the sharks move: it takes every tap, and as a focus
  // scope with no buttons every key too.
  Json blocker = Hidden(Picture("Blocker", Anchor::Stretch, {}, {}, "", true, {1, 1, 1, 0}));
  AddComponent(blocker, FocusScope(""));
  AddChild(canvas, std::move(blocker));
  AddChild(canvas, Offer("UnlockDialog", "UNLOCK SHARK?", "Buy this shark with your coins?",
                         "UnlockDidudButton2", "BUY", "UnlockDidud"));
  AddChild(canvas, Offer("WatchVideoDialog", "NOT ENOUGH COINS", "Watch a video for 100 coins!",
                         "WatchVideoButton", "WATCH", "WatchVideoClicked"));
  AddChild(canvas, Offer("GetFreeCoinsDialog", "FREE COINS", "Watch a video for 100 coins!",
                         "GetFreeCoinsButton", "WATCH", "GetFreeCoinsClicked"));
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
