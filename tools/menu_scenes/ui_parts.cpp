#include "tools/menu_scenes/ui_parts.h"

namespace didud::menu_scenes {

Json Hidden(Json object) {
  SetActive(object, false);
  return object;
}

Json Picture(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
             const std::string& picture, bool raycastTarget, Rgba color) {
  Json object = UiObject(name, anchor, position, size);
  AddComponent(object, Image(picture, raycastTarget, color));
  return object;
}

Json Button(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
            const std::string& picture, const std::string& target, const std::string& component,
            const std::string& method, const Json& arg) {
  Json button = Picture(name, anchor, position, size, picture, true);
  Json onClick = Json::array();
  if (!method.empty()) {
    Json call = Call(target, component, method);
    if (!arg.is_null()) call["arg"] = arg;
    onClick.push_back(std::move(call));
  }
  AddComponent(button, level_scene::Component("Button", {{"onClick", std::move(onClick)}}));
  return button;
}

Json TextObject(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, Rgba color) {
  Json object = UiObject(name, anchor, position, size);
  AddComponent(object, Label(text, fontSize, color));
  return object;
}

Json Canvas() {
  Json canvas = Object("Canvas");
  AddComponent(canvas,
               level_scene::Component("Canvas", {{"referenceResolution", ToJson(Vec2{1280, 720})},
                                                 {"matchWidthOrHeight", 1}}));
  return canvas;
}

Json Dialog(const std::string& name, const std::string& heading, const std::string& words) {
  Json dialog = Hidden(UiObject(name, Anchor::Stretch, {}, {}));
  AddChild(dialog, Picture("Bg", Anchor::Stretch, {}, {}, "DimBackground", true, {0, 0, 0, 0.55}));
  Json& panel = AddChild(dialog, Picture("Dialog", Anchor::Center, {0, 0}, {640, 400}, "Panel"));
  AddChild(panel, TextObject("Heading", Anchor::Center, {0, 130}, {560, 70}, heading, 48));
  AddChild(panel, TextObject("Words", Anchor::Center, {0, 20}, {560, 120}, words, 32));
  return dialog;
}

Json& PanelOf(Json& dialog) {
  return dialog["children"][1];
}

}  // namespace didud::menu_scenes
