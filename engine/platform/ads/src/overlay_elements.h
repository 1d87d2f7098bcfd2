#pragma once
// The pieces the house ads' overlays are built from: UI elements placed on a parent, with a
// picture, a label or a tap of their own.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/fwd.h"

namespace didud {

class Image;
class Text;

/// Where an element sits on its parent, in the layout's pixels (1280x720 at 16:9).
struct Place {
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 size{100, 100};
  glm::vec2 at{0, 0};
};

Object& Element(Runtime& rt, Object& parent, const char* name, const Place& place);
/// `picture` empty: a plain rectangle of `color`.
Image& Picture(Object& object, const std::string& picture, glm::vec4 color = glm::vec4(1));
/// A picture that lets every pointer through to what lies under it.
Image& Decoration(Object& object, const std::string& picture, glm::vec4 color = glm::vec4(1));
Text& Label(Object& object, const std::string& words, int fontSize, glm::vec4 color);
void OnClick(Object& object, std::function<void()> tap);

}  // namespace didud
