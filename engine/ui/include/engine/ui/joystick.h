#pragma once
// The on-screen joystick: a UI element (a RectTransform and an image to press on) that a
// finger drags. Its axes are the finger's offset from the element's centre over `radius`,
// clamped to the unit circle, with a dead zone around the centre. Components read it
// through UiSystem::JoystickAxes and JoystickHeld.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Joystick : public Component {
 public:
  static constexpr const char* kTypeName = "Joystick";
  static void Describe(TypeBuilder<Joystick>& type);

  /// Full deflection, in the joystick's own units (the canvas's, times its scale).
  float radius = 100.0f;
  /// A deflection shorter than this (0..1) reads (0, 0).
  float deadZone = 0.05f;
  /// Optional; moved to axes × radius (its anchored position), so anchor it at the centre.
  Weak<Object> knob;

  /// Each in -1..1; (0, 0) while not held.
  glm::vec2 Axes() const { return axes_; }
  bool IsHeld() const { return held_; }
  /// Holds at a deflection (clamped and dead-zoned like a finger's) until Release.
  void Hold(glm::vec2 axes);
  /// Axes back to (0, 0), not held; a finger still down on it moves it no more.
  void Release();
  /// A deflection clamped to the unit circle, (0, 0) inside the dead zone.
  glm::vec2 Shape(glm::vec2 axes) const;

  /// Pointer events from UiSystem, in screen pixels; a drag or up from another pointer
  /// than the one holding it is ignored.
  void PointerDown(int pointerId, glm::vec2 screen);
  void PointerDrag(int pointerId, glm::vec2 screen);
  void PointerUp(int pointerId);

  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Show(glm::vec2 axes);

  glm::vec2 axes_{0.0f};
  bool held_ = false;
  std::optional<int> pointer_;  // the finger holding it; empty when held by Hold or free
};

}  // namespace didud
