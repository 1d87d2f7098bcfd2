/*
 * Builds the menus' shared pieces as JSON: buttons that call a script's method, slides, focus
 * scopes and dialogs. Dialog lays out a dimmed backdrop and a panel, Prompt adds the script that
 * moves the panel, and RatePrompt fills such a prompt. Callers add their own content through
 * PanelOf and aim calls by path, so the names "Canvas" and "Dialog" must stay as they are.
 */
#include "tools/menu_scenes/ui_parts.h"

namespace didud::menu_scenes {

// An empty method gives a button with an empty onClick list, and a null arg leaves the "arg" key
// out of the call.
Json Button(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
            const std::string& picture, const std::string& target, const std::string& component,
            const std::string& method, const Json& arg) {
  Json onClick = Json::array();
  if (!method.empty()) {
    Json call = Call(target, component, method);
    if (!arg.is_null()) call["arg"] = arg;
    onClick.push_back(std::move(call));
  }
  return level_scene::Button(name, anchor, position, size, picture, std::move(onClick));
}

Json WordButton(const std::string& name, Anchor anchor, Vec2 position, const std::string& picture,
                const std::string& word, const std::string& target, const std::string& component,
                const std::string& method) {
  Json button = Button(name, anchor, position, {300, 90}, picture, target, component, method);
  AddChild(button, TextObject("Word", Anchor::Stretch, {0, 3}, {}, word, 32));
  return button;
}

void AlsoCall(Json& button, const std::string& target, const std::string& component,
              const std::string& method) {
  // The new call goes after those already listed; a part without a Button component is left as it
  // was.
  for (Json& part : button["components"])
    if (part["type"] == "Button") part["onClick"].push_back(Call(target, component, method));
}

Json FocusScope(const std::string& mainButton, Json onBack) {
  Json scope = level_scene::Component("FocusScope");
  if (!mainButton.empty()) scope["mainButton"] = mainButton;
  scope["onBack"] = std::move(onBack);
  return scope;
}

// The keys say Y even when alongX is set: Slide(90, -80, 0.35, true) stores x positions in InPosY
// and OutPosY.
Json Slide(double shown, double hidden, double seconds, bool alongX) {
  return level_scene::Component(
      "AnimationScript",
      {{"InPosY", shown}, {"OutPosY", hidden}, {"moveX", alongX}, {"time", seconds}, {"delay", 0}});
}

Json Dialog(const std::string& name, const std::string& heading, const std::string& words,
            double panelY, double y) {
  Json dialog = Hidden(UiObject(name, Anchor::Stretch, {0, y}, {}));
  // A screen taller than its dialog above and below: while a dialog slides in from off the
  // screen, the whole screen is dimmed at once rather than under a rising edge.
  Json bg = Picture("Bg", Anchor::Stretch, {}, {}, "DimBackground", true);
  // Added to the stretched height, this makes 720 + 1440 = 2160 units. With the dialog at y = -720
  // the backdrop's top edge is at -720 + 1080 = 360, just the top of the screen.
  bg["components"][0]["sizeDelta"] = ToJson(Vec2{0, 2 * 720.0});
  AddChild(dialog, std::move(bg));
  Json& panel = AddChild(
      dialog, Picture("Dialog", Anchor::Center, {0, panelY}, {640, 420}, "MenuPanel", true));
  AddChild(panel, TextObject("Heading", Anchor::Center, {0, 140}, {560, 70}, heading, 46, kGold));
  AddChild(panel, TextObject("Words", Anchor::Center, {0, 55}, {560, 80}, words, 28));
  return dialog;
}

// Index 1 holds because Dialog adds "Bg" first and the panel second.
Json& PanelOf(Json& dialog) {
  return dialog["children"][1];
}

// The name is what follows the last slash: "/Canvas/ExitDialog" gives "ExitDialog". The 420-high
// panel centred at -620 has its top at -410, below the screen's edge at -360.
Json Prompt(const std::string& path, const std::string& heading, const std::string& words) {
  // The panel waits below the screen until the prompt slides it up.
  Json prompt = Dialog(path.substr(path.find_last_of('/') + 1), heading, words, -620);
  AddComponent(prompt, level_scene::Component("RateScript", {{"dialog", path + "/Dialog"},
                                                             {"dialogIn", "DialogIn"},
                                                             {"dialogOut", "DialogOut"}}));
  AddComponent(prompt, level_scene::Component("AudioSource"));
  return prompt;
}

Json RatePrompt(Json onBack) {
  const std::string at = "/Canvas/RateDialog";
  Json prompt = Prompt(at, "ENJOYING DIDUD?", "Tell us with five stars!");
  AddComponent(prompt, FocusScope(at + "/Dialog/RateButton", std::move(onBack)));
  Json& panel = PanelOf(prompt);
  // Centres run from -140 to 140 in steps of 70, leaving 6 units between stars.
  for (int i = 0; i < 5; ++i)
    AddChild(panel, Picture("Star" + std::to_string(i + 1), Anchor::Center, {-140.0 + 70 * i, -30},
                            {64, 64}, "Star"));
  AddChild(panel, WordButton("RateButton", Anchor::Center, {-150, -140}, "ButtonGreen", "RATE", at,
                             "RateScript", "RateClicked"));
  AddChild(panel, WordButton("NotNowButton", Anchor::Center, {150, -140}, "ButtonBlue", "NOT NOW",
                             at, "RateScript", "NotNowClicked"));
  return prompt;
}

// Matching height keeps the canvas 720 units tall at any aspect ratio, which the 720-unit offsets
// of sliding dialogs count on.
Json Canvas() {
  Json canvas = Object("Canvas");
  AddComponent(canvas,
               level_scene::Component("Canvas", {{"referenceResolution", ToJson(Vec2{1280, 720})},
                                                 {"matchWidthOrHeight", 1}}));
  return canvas;
}

}  // namespace didud::menu_scenes
