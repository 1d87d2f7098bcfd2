#pragma once
// The root of a UI tree: its rectangle is the whole screen, and it scales the units of
// the elements under it so a layout made for the reference resolution fits any screen.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class Canvas : public Component {
 public:
  static constexpr const char* kTypeName = "Canvas";
  static void Describe(TypeBuilder<Canvas>& type);

  /// Pixels of the screen the layout was made for.
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  /// 0 follows the screen's width, 1 its height, in between a blend of the two.
  float matchWidthOrHeight = 1.0f;

  /// Screen pixels per unit on a screen of `screen` pixels.
  float ScaleFor(glm::vec2 screen) const;
};

}  // namespace didud
