#pragma once
// A text label. Never a pointer target: a label on a button lets taps through to it.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

class Text : public Component {
 public:
  static constexpr const char* kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& type);

  std::string text;
  int fontSize = 14;  ///< in the canvas's units
  glm::vec4 color{1.0f};
  /// One of the TextAlignment names ("TopLeft" .. "BottomRight", "Center").
  std::string alignment = "Center";

  /// The alignment by name; an unknown name reads Center (and is logged when created).
  TextAlignment Alignment() const;

  void OnCreated() override;
};

}  // namespace didud
