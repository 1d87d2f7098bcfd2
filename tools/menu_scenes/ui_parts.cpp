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

}  // namespace didud::menu_scenes
