#pragma once
// The keyboard and gamepad focus of the UI. The open scope is the last FocusScope in
// hierarchy order (the one drawn on top) whose object is active and which is enabled; the
// focus is on one of the buttons under it that can be pressed: enabled and interactable,
// active, and at least partly on screen. At the input step of each frame, after the
// pointer events, the arrow keys (and queued FocusSteps) move it to the nearest such button
// that way, Return, Keypad Enter and Space press it as a tap would, and Escape runs the
// scope's onBack when it has one. A press the focus uses is consumed, so the game's own
// components do not act on it too; with no scope open every key is left alone. The ring
// that marks the focus is for players on keys or a gamepad: it shows from their first move
// or press in an open scope until a pointer goes down.

#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"

namespace didud {

class Button;
class FocusScope;

class FocusNavigator {
 public:
  explicit FocusNavigator(Runtime& runtime) : runtime_(runtime) {}

  /// The input step; UiSystem::DispatchInput calls it after the pointer events.
  void Update();
  /// The focused button's object as of the last Update; null while no scope is open.
  Object* Focused() const;
  /// Focused(), while its ring is to be shown; null for a player on a mouse or a screen.
  Object* ShownFocus() const { return ringShown_ ? Focused() : nullptr; }
  /// A pointer went down: the ring hides until the next key or gamepad move or press.
  void PointerPressed() { ringShown_ = false; }
  /// The scope the keys work now, or null.
  FocusScope* OpenScope() const;

  /// Called by FocusScope when it is created, each time it is enabled, and when destroyed.
  void Add(FocusScope& scope);
  void Opened(FocusScope& scope);
  void Remove(FocusScope& scope);

 private:
  std::vector<Button*> Pressable(const FocusScope& scope) const;
  Button* Preferred(const FocusScope& scope, const std::vector<Button*>& buttons,
                    Button* current) const;

  Runtime& runtime_;
  std::vector<Weak<FocusScope>> scopes_;
  Weak<FocusScope> current_;
  Weak<Button> focused_;
  bool moved_ = false;      // the player moved the focus since the scope opened
  bool ringShown_ = false;  // the last to work the UI was a key or a gamepad
};

}  // namespace didud
