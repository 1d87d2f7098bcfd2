#pragma once
// A pointer handler: UiSystem sends it the pointer events that land on the UI targets at
// or below it in the hierarchy. Handlers wired in the scene file run first, then the ones
// added at run time, in the order they were added.

#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/persistent_call.h"
#include "engine/core/type_registry.h"

namespace didud {

class Button : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  static void Describe(TypeBuilder<Button>& type);

  /// Off: the button takes no new presses and no clicks; a press already down still gets
  /// its pointer-up.
  bool interactable = true;
  /// While a finger holds it down, the button and what is drawn inside it take this tint
  /// and shrink by this much about the button's middle.
  glm::vec4 pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  float pressedScale = 0.92f;
  CallList onClick;
  CallList onPointerDown;
  CallList onPointerUp;

  /// Run-time handlers; they live as long as the button and are not copied with it.
  void AddClickHandler(std::function<void()> handler);
  void AddPointerDownHandler(std::function<void()> handler);
  void AddPointerUpHandler(std::function<void()> handler);

  /// Called by UiSystem at the input step of a frame; they reach the button in any state.
  void RunPointerDown();
  void RunPointerUp();
  void RunClick();

 private:
  std::vector<std::function<void()>> clickHandlers_, downHandlers_, upHandlers_;
};

}  // namespace didud
