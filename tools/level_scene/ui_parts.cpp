/*
 * Assembles UI elements by stacking components on a UiObject. The RectTransform comes first and
 * the Image second, an order that callers changing components by index depend on, as BarFill does
 * here.
 */
#include "tools/level_scene/ui_parts.h"

#include "tools/common/bar_hollow.h"

namespace didud::level_scene {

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

Json BarFill(const std::string& picture) {
  Json fill = Picture("Fill", Anchor::Stretch, {}, {}, picture);
  const double inset = 2.0 * tools::kBarHollowInset;
  // Index 0 is the RectTransform. With stretched anchors a negative sizeDelta shrinks the fill: an
  // inset of 4 would give -8, which the centred pivot splits into 4 off each side.
  fill["components"][0]["sizeDelta"] = ToJson(Vec2{-inset, -inset});
  return fill;
}

Json Button(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
            const std::string& picture, Json onClick, Rgba color) {
  Json button = Picture(name, anchor, position, size, picture, true, color);
  AddComponent(button, Component("Button", {{"onClick", std::move(onClick)}}));
  return button;
}

Json TextObject(const std::string& name, Anchor anchor, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, Rgba color) {
  Json object = UiObject(name, anchor, position, size);
  AddComponent(object, Label(text, fontSize, color));
  return object;
}

}  // namespace didud::level_scene
