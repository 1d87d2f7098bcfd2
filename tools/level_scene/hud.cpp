// The UI on a 1280x720 canvas, laid out like a phone game's HUD: counters top left, the
// countdown top centre, pause and camera buttons and the mini-map top right, joystick bottom left,
// swim and attack bottom right; the title card and the dialogs centred over it all. Children draw
// after their parents, so what comes later in a list lies on top.

#include <string>

#include "tools/common/bar_hollow.h"
#include "tools/level_scene/parts.h"
#include "tools/level_scene/paths.h"
#include "tools/level_scene/ui_parts.h"

namespace didud::level_scene {

namespace {

// The title card's orange is too light for gold or white words to read on.
constexpr Rgba kNavy{0.05, 0.16, 0.4, 1};
constexpr Vec2 kCounterSize{220, 72};

// A counter panel: icon on the left, the count beside it. The tracker shows the ones its
// level counts.
Json Counter(const std::string& name, double y, const std::string& icon) {
  Json panel = Hidden(Picture(name, Anchor::TopLeft, {150, y}, kCounterSize, "CounterPanel"));
  AddChild(panel, Picture("Icon", Anchor::Left, {40, 0}, {56, 56}, icon));
  AddChild(panel, TextObject("Count", Anchor::Center, {30, 0}, {130, 60}, "0", 36));
  return panel;
}

Json HealthBar(const std::string& name, Vec2 position) {
  Json back = Picture(name, Anchor::Center, position, {300, 32}, "HealthBarBack");
  AddChild(back, BarFill("HealthBarFill"));
  return back;
}

Json OpponentHealth() {
  Json panel =
      Hidden(Picture("OpponentHealth", Anchor::Top, {0, -130}, {300, 32}, "HealthBarBack"));
  // Pinned at the left end of the back's hollow: the tracker scales it across as the
  // opponent weakens.
  const double inset = tools::kBarHollowInset;
  Json bar = UiObject("Bar", Anchor::Left, {inset, 0}, {300 - 2 * inset, 32 - 2 * inset}, {0, 0.5});
  AddComponent(bar, Image("HealthBarFill", false));
  AddChild(panel, std::move(bar));
  AddChild(panel, TextObject("Percent", Anchor::Center, {0, 0}, {120, 32}, "100%", 24));
  AddChild(panel, TextObject("OpponentLabel", Anchor::Center, {0, 34}, {300, 30}, "DIVER", 24));
  return panel;
}

Json Healths() {
  Json panel = Hidden(UiObject("Healths", Anchor::Top, {0, -185}, {760, 60}));
  AddChild(panel, HealthBar("DidudHealth", {-200, 0}));
  AddChild(panel, HealthBar("CrocodileHealth", {200, 0}));
  // Whose bar is whose, above each.
  AddChild(panel, TextObject("DidudLabel", Anchor::Center, {-200, 34}, {300, 30}, "YOU", 24));
  AddChild(panel,
           TextObject("CrocodileLabel", Anchor::Center, {200, 34}, {300, 30}, "CROCODILE", 24));
  AddChild(panel, TextObject("Versus", Anchor::Center, {0, 0}, {80, 40}, "VS", 28, kGold));
  return panel;
}

Json CageBar() {
  Json bar = Hidden(Picture("CageBar", Anchor::Top, {0, -130}, {420, 40}, "ProgressBarBack"));
  // The door's damage: the contact rules fill it hit by hit.
  Json fill = BarFill("ProgressBarFill");
  fill["components"][1]["fillAmount"] = 0;
  AddChild(bar, std::move(fill));
  return bar;
}

Json Joystick() {
  Json stick =
      Picture("Joystick", Anchor::BottomLeft, {170, 170}, {240, 240}, "JoystickRing", true);
  AddComponent(stick, Component("Joystick", {{"radius", 120}, {"knob", path::kJoystickKnob}}));
  AddChild(stick, Picture("Knob", Anchor::Center, {0, 0}, {110, 110}, "JoystickKnob"));
  return stick;
}

Json MiniMap() {
  Json map = Hidden(UiObject("MiniMap", Anchor::TopRight, {-130, -250}, {200, 200}));
  AddComponent(map, Component("RawImage", {{"raycastTarget", false}, {"roundMask", true}}));
  AddChild(map, Picture("Frame", Anchor::Stretch, {}, {}, "MiniMapFrame"));
  return map;
}

Json GameUI() {
  Json ui = Hidden(UiObject("GameUI", Anchor::Stretch, {}, {}));
  // Faded out over 0.6 s each time the tracker shows it again.
  Json blood =
      Hidden(Picture("BloodFlash", Anchor::Stretch, {}, {}, "BloodFlash", false, {1, 1, 1, 0.6}));
  AddComponent(blood, Component("FlashScript", {{"seconds", 0.6}}));
  AddChild(ui, std::move(blood));
  AddChild(ui, MiniMap());
  AddChild(ui, Counter("FishBar", -60, "FishIcon"));
  AddChild(ui, Counter("CoinsBar", -140, "CoinIcon"));
  AddChild(ui, Counter("BarrelsBar", -60, "BarrelIcon"));
  AddChild(ui, CageBar());
  AddChild(ui, OpponentHealth());
  AddChild(ui, Healths());
  AddChild(ui, Hidden(Picture("FightBanner", Anchor::Center, {0, 120}, {520, 160}, "FightBanner")));
  AddChild(ui, Hidden(Picture("YouWin", Anchor::Center, {0, 120}, {520, 160}, "YouWin")));
  AddChild(ui, Hidden(Picture("YouLose", Anchor::Center, {0, 120}, {520, 160}, "YouLose")));
  AddChild(ui, Joystick());
  // Both are wired at run time by the shark's controller (pointer down and up).
  AddChild(ui,
           Button("AttackButton", Anchor::BottomRight, {-300, 120}, {130, 130}, "Button_Attack"));
  AddChild(ui, Button("SwimButton", Anchor::BottomRight, {-130, 170}, {170, 170}, "Button_Swim"));
  AddChild(ui,
           Button("SwitchCameraButton", Anchor::TopRight, {-180, -80}, {100, 100}, "Button_Camera",
                  Json::array({Call(path::kMainCamera, "CameraManager", "SwitchCamera")})));
  AddChild(ui, Button("PauseButton", Anchor::TopRight, {-70, -80}, {100, 100}, "Button_Pause",
                      Json::array({Call(path::kPauseDialog, "PauseScript", "PauseClicked")})));
  return ui;
}

Json Countdown() {
  Json time = Picture("Time", Anchor::Top, {0, -50}, kCounterSize, "CounterPanel");
  AddComponent(time, Component("TimeScript", {{"timeText", path::kTimeText},
                                              {"levelManager", path::kLevelManager}}));
  AddChild(time, TextObject("TimeText", Anchor::Stretch, {}, {}, "00:00", 40));
  return time;
}

Json TitleCard() {
  Json sheet = Picture("Sheet", Anchor::Center, {0, 40}, {900, 220}, "TitleCard");
  AddChild(sheet, Picture("LevelTitle", Anchor::Center, {0, 40}, {640, 120}, "Title_Level1"));
  // The free mode hides this whole line.
  Json& line = AddChild(sheet, UiObject("Objective", Anchor::Center, {0, -60}, {840, 60}));
  AddChild(line, TextObject("ObjectiveLabel", Anchor::Stretch, {}, {}, "", 30, kNavy));
  return sheet;
}

Json Briefing() {
  Json dialog = Hidden(UiObject("ObjectiveDialog", Anchor::Stretch, {}, {}));
  AddComponent(dialog, Component("ObjectiveDialogScript", {{"dialog", path::kBriefingPanel},
                                                           {"bg", path::kBriefingBg},
                                                           {"objText", path::kBriefingText},
                                                           {"okButton", path::kBriefingOk},
                                                           {"autoType", path::kBriefing},
                                                           {"gameplayUI", path::kGameUI},
                                                           {"buttonSound", path::kButtonSound}}));
  AddComponent(dialog, Component("AutoType", {{"letterPause", 0.05}}));
  // Until OK shows, keys press the empty area, as taps on it would.
  AddComponent(dialog, Component("FocusScope", {{"mainButton", path::kBriefingOk}}));
  AddComponent(dialog, Component("AudioSource", {{"clip", "LetterClick"}}));
  // The dimmed background takes the taps that miss the panel, so none reach the game.
  AddChild(dialog,
           Hidden(Picture("Bg", Anchor::Stretch, {}, {}, "DimBackground", true, {0, 0, 0, 0.55})));
  // Starts a screen above its place and slides down into it.
  Json& panel = AddChild(
      dialog, Hidden(Picture("Dialog", Anchor::Center, {0, 720}, {640, 400}, "MenuPanel", true)));
  // Clear: the whole panel outside its OK button is the empty area.
  AddChild(panel,
           Button("EmptyAreaButton", Anchor::Stretch, {}, {}, "",
                  Json::array({Call(path::kBriefing, "ObjectiveDialogScript", "EmptyAreaClicked")}),
                  {1, 1, 1, 0}));
  AddChild(panel,
           TextObject("Heading", Anchor::Center, {0, 140}, {560, 60}, "OBJECTIVE", 40, kGold));
  AddChild(panel, TextObject("ObjectiveText", Anchor::Center, {0, 20}, {560, 160}, "", 32));
  AddChild(panel, Hidden(Button(
                      "OkButton", Anchor::Center, {0, -130}, {120, 120}, "Button_Ok",
                      Json::array({Call(path::kBriefing, "ObjectiveDialogScript", "OkClicked")}))));
  return dialog;
}

}  // namespace

Json BuildCanvas() {
  Json canvas = Object("Canvas");
  AddComponent(canvas, Component("Canvas", {{"referenceResolution", ToJson(Vec2{1280, 720})},
                                            {"matchWidthOrHeight", 1}}));
  AddChild(canvas, GameUI());
  AddChild(canvas, Countdown());
  AddChild(canvas, Hidden(Picture("TimeUp", Anchor::Center, {0, 0}, {640, 200}, "TimeUp")));
  AddChild(canvas, TitleCard());
  AddChild(canvas, Briefing());
  for (Json& dialog : BuildDialogs()) AddChild(canvas, std::move(dialog));
  return canvas;
}

}  // namespace didud::level_scene
