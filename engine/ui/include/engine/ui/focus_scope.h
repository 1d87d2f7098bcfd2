#pragma once
// Marks a screen or dialog that keys and a gamepad can work. While its object is the open
// scope (see FocusNavigator), the focus moves between the buttons under it, Return, Space
// and the gamepad's south button press the focused one, and the back key runs onBack.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/persistent_call.h"
#include "engine/core/type_registry.h"

namespace didud {

class FocusScope : public Component {
 public:
  static constexpr const char* kTypeName = "FocusScope";
  static void Describe(TypeBuilder<FocusScope>& type);

  /// Focused each time the scope opens, and again whenever it can be pressed until the
  /// player moves the focus; empty: the first button that can be pressed.
  Weak<Object> mainButton;
  /// What the back key (Escape, the gamepad's east button) does here; empty: nothing here,
  /// the key is left to the screen's own components.
  CallList onBack;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;
};

}  // namespace didud
