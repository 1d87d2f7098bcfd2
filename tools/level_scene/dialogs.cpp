// The dialogs over the level, centred on the 1280x720 canvas: level complete with the rate
// prompt that may take its place, the continue offer and the level-failed dialog it leads
// to, and the pause dialog with its restart confirmation. Each dims the game behind it, so
// its background takes the taps that miss its panel, and each is a focus scope, so keys
// and a gamepad work it. A panel starts off the screen where its dialog slides it from.

#include <string>
#include <vector>

#include "tools/level_scene/parts.h"
#include "tools/level_scene/paths.h"
#include "tools/level_scene/ui_parts.h"

namespace didud::level_scene {

namespace {

constexpr Vec2 kPanelSize{640, 400};
constexpr Vec2 kTallPanelSize{620, 480};
constexpr Vec2 kRoundButton{96, 96};
constexpr Vec2 kMainRoundButton{120, 120};
constexpr Vec2 kWideButton{260, 84};
constexpr Rgba kDim{0, 0, 0, 0.55};

// Paths are joined from object names, so renaming an object below means changing the path that
// points at it too; the compiler will not notice a mismatch.
std::string Under(const std::string& path, const std::string& child) {
  return path + "/" + child;
}

// The dialog's object (switched off) and its dimmed background, shown with it unless the
// dialog shows the background itself.
Json DialogRoot(const std::string& name, bool dimmedAtOnce = true) {
  Json dialog = Hidden(UiObject(name, Anchor::Stretch, {}, {}));
  Json bg = Picture("Bg", Anchor::Stretch, {}, {}, "DimBackground", true, kDim);
  // The background has a switch of its own: with this off, turning the dialog on leaves it hidden
  // until something turns it on as well. LevelCompleteScript gets its path as `bg`.
  if (!dimmedAtOnce) SetActive(bg, false);
  AddChild(dialog, std::move(bg));
  return dialog;
}

Json FocusScope(const std::string& mainButton) {
  return Component("FocusScope", {{"mainButton", mainButton}});
}

// Named Dialog whatever its picture, because each builder forms its panel path as Under(at,
// "Dialog"). `startY` is the height of the panel's centre, and the canvas ends 360 from its own:
// at 720 a 480 high panel has its lower edge at 480, out of sight above.
Json Panel(const std::string& picture, Vec2 size, double startY) {
  return Picture("Dialog", Anchor::Center, {0, startY}, size, picture, true);
}

// The dialog's words as a picture, sitting across the panel's top edge.
Json Heading(const std::string& picture, double panelHeight, double width) {
  // Keeps the 760 by 150 shape that the level-complete pop-up gives its title: 540 wide comes out
  // about 107 high. On the tall panel the centre is at 480 / 2 - 5 = 235, just under the edge.
  return Picture("Heading", Anchor::Center, {0, panelHeight / 2 - 5}, {width, width * 150 / 760},
                 picture);
}

Json Words(const std::string& name, Vec2 position, Vec2 size, const std::string& text,
           int fontSize = 30, Rgba color = kWhite) {
  return TextObject(name, Anchor::Center, position, size, text, fontSize, color);
}

// One call per click, in an array. Component and method are plain strings, so a misspelt name
// still compiles.
Json Clicks(const std::string& target, const std::string& component, const std::string& method) {
  return Json::array({Call(target, component, method)});
}

// A round icon button with its caption beneath.
Json RoundButton(const std::string& name, double x, Vec2 size, const std::string& picture,
                 Json onClick, const std::string& caption) {
  Json button = Button(name, Anchor::Center, {x, 0}, size, picture, std::move(onClick));
  // Centred 16 below the button's lower edge: at -64 for a 96 button and -76 for a 120 one, so the
  // larger button's caption hangs 12 lower than its neighbours'.
  AddChild(button, Words("Caption", {0, -size.y / 2 - 16}, {160, 30}, caption, 20));
  return button;
}

// A wide pill button with its words on it, after an icon when it has one.
Json WideButton(const std::string& name, Vec2 position, const std::string& picture, Json onClick,
                const std::string& words, const std::string& icon = "") {
  Json button = Button(name, Anchor::Center, position, kWideButton, picture, std::move(onClick));
  // An icon moves the label's centre 30 to the right and narrows it from 220 to 190; its right
  // edge then lies at 125, still inside the button's 130.
  const double shift = icon.empty() ? 0 : 30;
  if (!icon.empty()) AddChild(button, Picture("Icon", Anchor::Left, {52, 3}, {70, 70}, icon));
  AddChild(button, Words("Label", {shift, 3}, {220 - shift, 60}, words, 32));
  return button;
}

// The three that leave a level, in the order every dialog shows them.
struct LeaveButtons {
  // The dialog's path and the script on it that gets the clicks; that script needs LevelsClicked,
  // MainMenuClicked and RestartClicked.
  std::string target, component;
};
// Places 96 wide buttons 120 apart, a gap of 24, and leaves the slot at 175 for a caller's larger
// button: reaching from 115 to 235, it clears Restart, which ends at 93, by 22. Restart keeps its
// object name whatever its caption, since LevelFailed's focus path relies on it.
void AddLeaveButtons(Json& menu, const LeaveButtons& to, const char* restartCaption,
                     Vec2 restartSize = kRoundButton) {
  AddChild(menu, RoundButton("LevelsButton", -195, kRoundButton, "Button_Levels",
                             Clicks(to.target, to.component, "LevelsClicked"), "LEVELS"));
  AddChild(menu, RoundButton("MainMenuButton", -75, kRoundButton, "Button_Menu",
                             Clicks(to.target, to.component, "MainMenuClicked"), "MENU"));
  AddChild(menu, RoundButton("RestartButton", 45, restartSize, "Button_Restart",
                             Clicks(to.target, to.component, "RestartClicked"), restartCaption));
}

// Puts three things under one root: the pop-up shown first, the result panel with stars, coins and
// buttons, and the victory camera. AddChild hands back a reference into the tree, and adding a
// sibling may move what it refers to, so each part is finished before the next is added to the
// same parent.
Json LevelComplete() {
  const std::string at = path::kLevelCompleteDialog;
  const std::string panel = Under(at, "Dialog");
  const std::string menu = Under(panel, "Menu");
  // The background shows with the panel; the pop-up before it leaves the game in sight.
  Json dialog = DialogRoot("LevelCompleteDialog", false);
  AddComponent(dialog, Component("AudioSource"));
  // Links the script to the objects made below, to the game's timer and UI, and to the rate
  // prompt, which points back here through its `backgroundDialog`.
  AddComponent(dialog, Component("LevelCompleteScript",
                                 {{"timer", path::kTime},
                                  {"levelText", Under(panel, "LevelText")},
                                  {"coinsText", Under(panel, "Coins/CoinsText")},
                                  {"levelCompletePopup", Under(at, "LevelCompletePopup")},
                                  {"gameUI", path::kGameUI},
                                  {"dialog", panel},
                                  {"bg", Under(at, "Bg")},
                                  {"rateDialog", path::kRateDialog},
                                  {"dialogIn", "DialogIn"},
                                  {"dialogOut", "DialogOut"}}));
  AddComponent(dialog, FocusScope(Under(menu, "NextLevelButton")));

  Json& popup =
      AddChild(dialog, UiObject("LevelCompletePopup", Anchor::Center, {0, 80}, {760, 260}));
  AddChild(popup, Picture("Title", Anchor::Center, {0, 30}, {760, 150}, "Title_LevelComplete"));
  AddChild(popup, Words("Cheer", {0, -70}, {700, 50}, "GREAT SWIMMING!", 36, kGold));

  // Starts a screen above its place and drops into it.
  Json& result = AddChild(dialog, Panel("PanelTall", kTallPanelSize, 720));
  AddChild(result, Heading("Title_LevelComplete", kTallPanelSize.y, 540));
  AddChild(result, Words("LevelText", {0, 165}, {400, 44}, "Level 1", 32));
  // Every star pops in, one after another, once the panel has arrived.
  Json& stars = AddChild(result, UiObject("Stars", Anchor::Center, {0, 82}, {400, 130}));
  // The middle star is larger and sits 18 higher. The delays run 0.3 apart from 4.3, which is 0.8
  // past the 3.5 s BuildVictoryCamera counts on before the result panel, so a change to that wait
  // concerns these as well.
  struct Slot {
    double x, y, size, delay;
  };
  int number = 0;
  for (Slot slot : {Slot{-125, -8, 100, 4.3}, Slot{0, 10, 124, 4.6}, Slot{125, -8, 100, 4.9}}) {
    const std::string name = "Star" + std::to_string(++number);
    Json& empty = AddChild(stars, Picture(name, Anchor::Center, {slot.x, slot.y},
                                          {slot.size, slot.size}, "StarEmpty"));
    Json star = Picture("Star", Anchor::Stretch, {}, {}, "Star");
    // At scale zero the filled star cannot be seen, so the empty one beneath it shows until
    // StarAnimationScript brings this one up.
    SetScale(star, {0, 0, 0});
    AddComponent(star, Component("AudioSource", {{"clip", "Star"}}));
    AddComponent(star, Component("StarAnimationScript", {{"speed", 720}, {"delay", slot.delay}}));
    AddChild(empty, std::move(star));
  }
  Json& coins =
      AddChild(result, Picture("Coins", Anchor::Center, {0, -22}, {240, 72}, "CounterPanel"));
  AddChild(coins, Picture("Icon", Anchor::Left, {40, 0}, {56, 56}, "CoinIcon"));
  AddChild(coins, Words("CoinsText", {30, 0}, {150, 60}, "0", 36, kGold));

  // The largest button's caption reaches down to -118 - 76 - 15 = -209, inside the panel's lower
  // edge at -240.
  Json& buttons = AddChild(result, UiObject("Menu", Anchor::Center, {0, -118}, {560, 130}));
  AddLeaveButtons(buttons, {at, "LevelCompleteScript"}, "RETRY");
  // Built apart from the row because it gets a component before it is moved in; it fills the slot
  // AddLeaveButtons leaves.
  Json next = RoundButton("NextLevelButton", 175, kMainRoundButton, "Button_Next",
                          Clicks(at, "LevelCompleteScript", "NextLevelClicked"), "NEXT");
  AddComponent(next, Component("ButtonAnimationScript", {{"delay", 1.5}}));
  AddChild(buttons, std::move(next));
  // As a child of the switched-off dialog the camera stays off until the dialog shows. It goes in
  // last, after the final use of `result`.
  AddChild(dialog, BuildVictoryCamera());
  return dialog;
}

Json RatePrompt() {
  const std::string at = path::kRateDialog;
  const std::string panel = Under(at, "Dialog");
  Json dialog = DialogRoot("RateDialog");
  AddComponent(dialog, Component("AudioSource"));
  AddComponent(dialog, Component("RateScript", {{"dialog", panel},
                                                {"backgroundDialog", path::kLevelCompleteDialog},
                                                {"dialogIn", "DialogIn"},
                                                {"dialogOut", "DialogOut"}}));
  AddComponent(dialog, FocusScope(Under(panel, "RateButton")));
  // Starts below the screen and rises into place.
  Json& prompt = AddChild(dialog, Panel("Panel", kPanelSize, -620));
  AddChild(prompt, Heading("Title_RateUs", kPanelSize.y, 440));
  AddChild(prompt, Words("Words", {0, 95}, {560, 70}, "Enjoying Didud? Give us five stars!"));
  // Centres run from -140 to 140 in steps of 70, which leaves 6 between stars 64 wide. The .0
  // matters: a plain int expression would be a narrowing error inside the braces.
  for (int i = 0; i < 5; ++i)
    AddChild(prompt, Picture("Star" + std::to_string(i + 1), Anchor::Center, {-140.0 + 70 * i, 15},
                             {64, 64}, "Star"));
  // At ±140 two 260 wide buttons span -270 to 270 with 20 between them, well within the 640 panel;
  // the continue and restart dialogs use the same two places.
  AddChild(prompt, WideButton("RateButton", {-140, -110}, "ButtonWide_Gold",
                              Clicks(at, "RateScript", "RateClicked"), "RATE"));
  AddChild(prompt, WideButton("NotNowButton", {140, -110}, "ButtonWide_Grey",
                              Clicks(at, "RateScript", "NotNowClicked"), "NOT NOW"));
  return dialog;
}

// The object is called WatchVideoDialog while its path constant is kContinueOffer; the two must go
// on naming the same object. The script also gets the path of the level-failed dialog, which comes
// next.
Json ContinueOffer() {
  const std::string at = path::kContinueOffer;
  const std::string panel = Under(at, "Dialog");
  Json dialog = DialogRoot("WatchVideoDialog");
  // Of the six dialogs only this one has no AudioSource and passes no slide sounds.
  AddComponent(dialog,
               Component("WatchVideoDialogScript",
                         {{"dialog", panel}, {"levelFailedDialog", path::kLevelFailedDialog}}));
  AddComponent(dialog, FocusScope(Under(panel, "YesButton")));
  Json& offer = AddChild(dialog, Panel("Panel", kPanelSize, -650));
  AddChild(offer, Heading("Title_Continue", kPanelSize.y, 460));
  AddChild(offer, Picture("Clock", Anchor::Center, {-200, 45}, {120, 120}, "ClockIcon"));
  // The 30 seconds are words only, here and in the sentence beside them; the time itself is not
  // set here, so a new bonus means changing both texts.
  AddChild(offer, Words("Bonus", {-200, -40}, {160, 50}, "+30 s", 40, kGold));
  AddChild(offer, Words("Words", {75, 45}, {390, 140},
                        "Watch a short video and swim on with 30 more seconds!", 28));
  AddChild(offer,
           WideButton("YesButton", {-140, -110}, "ButtonWide",
                      Clicks(at, "WatchVideoDialogScript", "YesClicked"), "YES", "Button_Video"));
  AddChild(offer, WideButton("NotNowButton", {140, -110}, "ButtonWide_Grey",
                             Clicks(at, "WatchVideoDialogScript", "NotNowClicked"), "NOT NOW"));
  return dialog;
}

Json LevelFailed() {
  const std::string at = path::kLevelFailedDialog;
  const std::string panel = Under(at, "Dialog");
  Json dialog = DialogRoot("LevelFailedDialog");
  AddComponent(dialog, Component("AudioSource"));
  AddComponent(dialog, Component("LevelFailScript", {{"levelText", Under(panel, "LevelText")},
                                                     {"dialogIn", "DialogIn"},
                                                     {"dialogOut", "DialogOut"}}));
  AddComponent(dialog, FocusScope(Under(panel, "Menu/RestartButton")));
  Json& failed = AddChild(dialog, Panel("Panel", kPanelSize, 720));
  AddChild(failed, Heading("Title_LevelFailed", kPanelSize.y, 500));
  AddChild(failed, Words("LevelText", {0, 120}, {400, 44}, "Level 1", 32));
  AddChild(failed, Words("Words", {0, 60}, {560, 50}, "Don't give up, try again!", 30, kGold));
  // Restart comes last and largest: the one to press.
  Json& buttons = AddChild(failed, UiObject("Menu", Anchor::Center, {60, -65}, {560, 130}));
  AddLeaveButtons(buttons, {at, "LevelFailScript"}, "RETRY", kMainRoundButton);
  return dialog;
}

Json Pause() {
  const std::string at = path::kPauseDialog;
  const std::string panel = Under(at, "Dialog");
  const std::string menu = Under(panel, "Menu");
  Json dialog = DialogRoot("PauseDialog");
  AddComponent(dialog, Component("AudioSource"));
  // Each switch comes with two pictures, on and off, for the script to choose from. The buttons
  // below are built with the on pictures.
  AddComponent(dialog, Component("PauseScript", {{"dialog", panel},
                                                 {"levelText", Under(panel, "LevelText")},
                                                 {"sfxBtn", Under(panel, "Switches/SfxButton")},
                                                 {"mfxBtn", Under(panel, "Switches/MfxButton")},
                                                 {"sfxEnabled", "Button_SoundOn"},
                                                 {"sfxDisabled", "Button_SoundOff"},
                                                 {"mfxEnabled", "Button_MusicOn"},
                                                 {"mfxDisabled", "Button_MusicOff"},
                                                 {"buttonSound", path::kButtonSound},
                                                 {"RestartDialog", path::kRestartDialog},
                                                 {"dialogIn", "DialogIn"},
                                                 {"dialogOut", "DialogOut"}}));
  // The back key is the level manager's: it resumes.
  AddComponent(dialog, FocusScope(Under(menu, "ResumeButton")));
  // With its centre at -750 the panel's upper edge is at -510, below the canvas's lower edge at
  // -360.
  Json& paused = AddChild(dialog, Panel("PanelTall", kTallPanelSize, -750));
  AddChild(paused, Heading("Title_Paused", kTallPanelSize.y, 420));
  AddChild(paused, Words("LevelText", {0, 165}, {400, 44}, "Level 1", 32));
  // The level's only sound switches; the pause dialog shows what is stored.
  Json& switches = AddChild(paused, UiObject("Switches", Anchor::Center, {0, 78}, {300, 130}));
  AddChild(switches, RoundButton("SfxButton", -70, kRoundButton, "Button_SoundOn",
                                 Clicks(at, "PauseScript", "SfxClicked"), "SOUND"));
  AddChild(switches, RoundButton("MfxButton", 70, kRoundButton, "Button_MusicOn",
                                 Clicks(at, "PauseScript", "MfxClicked"), "MUSIC"));
  Json& buttons = AddChild(paused, UiObject("Menu", Anchor::Center, {0, -108}, {560, 130}));
  AddLeaveButtons(buttons, {at, "PauseScript"}, "RESTART");
  AddChild(buttons, RoundButton("ResumeButton", 175, kMainRoundButton, "Button_Play",
                                Clicks(at, "PauseScript", "ResumeClicked"), "RESUME"));
  return dialog;
}

// Reached from the pause dialog; the scripts of the two hold each other's paths.
Json RestartConfirmation() {
  const std::string at = path::kRestartDialog;
  const std::string panel = Under(at, "Dialog");
  Json dialog = DialogRoot("RestartDialog");
  AddComponent(dialog, Component("AudioSource"));
  AddComponent(dialog, Component("DialogScript", {{"dialog", panel},
                                                  {"pauseDialog", path::kPauseDialog},
                                                  {"dialogIn", "DialogIn"},
                                                  {"dialogOut", "DialogOut"}}));
  // The safe answer first.
  AddComponent(dialog, FocusScope(Under(panel, "NotNowButton")));
  // It opens while the game stands nearly still, so its panel waits where it slides to.
  Json& confirm = AddChild(dialog, Panel("Panel", kPanelSize, -30));
  AddChild(confirm, Heading("Title_Restart", kPanelSize.y, 440));
  AddChild(confirm,
           Words("Words", {0, 50}, {540, 110}, "Start this level again from the beginning?", 32));
  AddChild(confirm, WideButton("RestartButton", {-140, -110}, "ButtonWide_Gold",
                               Clicks(at, "DialogScript", "RestartClicked"), "RESTART"));
  AddChild(confirm, WideButton("NotNowButton", {140, -110}, "ButtonWide_Grey",
                               Clicks(at, "DialogScript", "NotNowClicked"), "NOT NOW"));
  return dialog;
}

}  // namespace

// All six roots are switched off, so they can share the scene. A dialog that another leads to
// comes after it: rate after level complete, failed after the offer, restart after pause.
std::vector<Json> BuildDialogs() {
  std::vector<Json> dialogs;
  dialogs.push_back(LevelComplete());
  dialogs.push_back(RatePrompt());
  dialogs.push_back(ContinueOffer());
  dialogs.push_back(LevelFailed());
  dialogs.push_back(Pause());
  dialogs.push_back(RestartConfirmation());
  return dialogs;
}

}  // namespace didud::level_scene
