/*
 * Creates the ads' UI objects one component at a time: Element makes the placed object, and the
 * other helpers each add an image, a text or a button to it and set it up.
 */
#include "overlay_elements.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace didud {

Object& Element(Runtime& rt, Object& parent, const char* name, const Place& place) {
  Object& object = rt.CreateObject(name, &parent);
  RectTransform& rect = *object.AddComponent<RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.sizeDelta = place.size;
  rect.SetAnchoredPosition(place.at);
  return object;
}

// With an empty name the image's picture is left unset and only the colour applies.
Image& Picture(Object& object, const std::string& picture, glm::vec4 color) {
  Image& image = *object.AddComponent<Image>();
  if (!picture.empty()) image.picture = PictureRef(picture);
  image.color = color;
  return image;
}

Image& Decoration(Object& object, const std::string& picture, glm::vec4 color) {
  Image& image = Picture(object, picture, color);
  // Without this a countdown pill or a video part would catch taps meant for the element under it.
  image.raycastTarget = false;
  return image;
}

Text& Label(Object& object, const std::string& words, int fontSize, glm::vec4 color) {
  Text& text = *object.AddComponent<Text>();
  text.text = words;
  text.fontSize = fontSize;
  text.color = color;
  return text;
}

// Callers put a Picture on the same object first; a Decoration there would let the pointer pass.
void OnClick(Object& object, std::function<void()> tap) {
  object.AddComponent<Button>()->AddClickHandler(std::move(tap));
}

}  // namespace didud
