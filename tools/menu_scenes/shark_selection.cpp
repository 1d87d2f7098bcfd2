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

Json Sharks() {
  Json sharks = Object("Sharks", {kStand.x - kDisplayLocal.x, kStand.y - kDisplayLocal.y,
                                  kStand.z - kDisplayLocal.z});
  for (const auto& kind : level_scene::kSharks) {
    Json& shark = AddChild(sharks, Object(kind.colour, kWaitingLocal, {0, 90, 0}));
    AddComponent(shark, level_scene::Component("Animator", {{"controller", "Shark"}}));
    AddComponent(shark,
                 level_scene::Component("RotateScript", {{"speed", 25}, {"canRotate", true}}));
    AddChild(shark, level_scene::SharkModel(std::string("Shark_") + kind.colour));
  }
  return sharks;
}

Json Selection() {
  Json names = Json::array(), prices = Json::array(), stats = Json::array();
  for (size_t i = 0; i < level_scene::kSharks.size(); ++i) {
    names.push_back("Title_FreeMode");
    prices.push_back("Title_Level" + std::to_string(i + 1));
    stats.push_back("Panel");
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
  Json panel = Picture("CoinsPanel", Anchor::TopRight, {-200, -60}, {260, 72}, "CounterPanel");
  AddChild(panel, Picture("Icon", Anchor::Left, {36, 0}, {56, 56}, "CoinIcon"));
  AddChild(panel, TextObject("Coins", Anchor::Center, {20, 0}, {160, 60}, "0", 36));
  AddChild(panel, SharkButton("GetFreeCoinsBtnButton", Anchor::Right, {10, 0}, {64, 64},
                              "Button_Play", "GetFreeCoinsBtnClicked"));
  return panel;
}

Json LockedUI() {
  Json locked = Hidden(UiObject("DidudLockedUI", Anchor::Bottom, {0, 110}, {420, 160}));
  AddChild(locked, Picture("Lock", Anchor::Left, {50, 30}, {80, 80}, "Lock"));
  AddChild(locked, Picture("Price", Anchor::Center, {40, 30}, {240, 60}, "Title_Level1"));
  AddChild(locked, SharkButton("UnlockDidudButton", Anchor::Bottom, {0, 40}, {300, 80},
                               "ButtonWide", "UnlockDidudClicked"));
  return locked;
}

Json Controls() {
  Json controls = UiObject("Controls", Anchor::Stretch, {}, {});
  AddChild(controls, SharkButton("BackButton", Anchor::TopLeft, {80, -70}, {100, 100},
                                 "Button_Back", "BackClicked"));
  AddChild(controls, Picture("Name", Anchor::Top, {0, -70}, {560, 120}, "Title_FreeMode"));
  AddChild(controls, CoinsPanel());
  AddChild(controls, Hidden(SharkButton("PreviousButton", Anchor::Left, {90, 0}, {120, 120},
                                        "Button_Previous", "PreviousButtonClicked")));
  AddChild(controls, SharkButton("NextButton", Anchor::Right, {-90, 0}, {120, 120}, "Button_Next",
                                 "NextButtonClicked"));
  AddChild(controls, Picture("Stats", Anchor::BottomLeft, {220, 110}, {360, 160}, "Panel"));
  AddChild(controls, SharkButton("FreeCoinsButton", Anchor::BottomLeft, {470, 80}, {100, 100},
                                 "CoinIcon", "FreeCoinsClicked"));
  AddChild(controls, SharkButton("PlayButton", Anchor::BottomRight, {-130, 120}, {170, 170},
                                 "Button_Play", "PlayClicked"));
  AddChild(controls, LockedUI());
  return controls;
}

// An offer or the purchase: its accept button and a close button.
Json Offer(const std::string& name, const std::string& heading, const std::string& words,
           const std::string& acceptButton, const std::string& method) {
  Json dialog = Dialog(name, heading, words);
  AddChild(PanelOf(dialog),
           SharkButton(acceptButton, Anchor::Center, {0, -120}, {300, 90}, "ButtonWide", method));
  AddChild(PanelOf(dialog),
           SharkButton("CloseButton", Anchor::TopRight, {-20, -20}, {80, 80}, "Button_Close", ""));
  return dialog;
}

}  // namespace

Json SelectionScene() {
  Json objects = Json::array();
  objects.push_back(Backdrop({0, -48, -26}, {8, 0, 0}));
  for (Json& sound : SoundObjects(true)) objects.push_back(std::move(sound));
  objects.push_back(Sharks());
  objects.push_back(Selection());

  Json canvas = Canvas();
  AddChild(canvas, Controls());
  AddChild(canvas,
           Hidden(Picture("DidudUnlocked", Anchor::Center, {0, 150}, {520, 160}, "YouWin")));
  // Clear, over the controls: it takes every tap while the sharks move.
  AddChild(canvas, Hidden(Picture("Blocker", Anchor::Stretch, {}, {}, "", true, {1, 1, 1, 0})));
  AddChild(canvas,
           Offer("UnlockDialog", "UNLOCK", "Buy this shark?", "UnlockDidudButton2", "UnlockDidud"));
  AddChild(canvas, Offer("WatchVideoDialog", "NOT ENOUGH COINS", "Watch a video to get 100 coins!",
                         "WatchVideoButton", "WatchVideoClicked"));
  AddChild(canvas, Offer("GetFreeCoinsDialog", "FREE COINS", "Watch a video to get 100 coins!",
                         "GetFreeCoinsButton", "GetFreeCoinsClicked"));
  objects.push_back(std::move(canvas));
  return {{"objects", std::move(objects)}};
}

}  // namespace didud::menu_scenes
