#pragma once
// Pointer dispatch to UI elements. At the input step of each frame, every pointer event fed
// to InputState since the last frame goes to the topmost pointer target under it (an
// enabled Image or RawImage with raycastTarget on, active in the hierarchy; drawn last
// means latest in hierarchy order), then to the nearest handler (an enabled Button or
// Joystick) at or above that target. A covered element gets nothing. Then the keyboard and
// gamepad focus takes its turn (focus_navigator.h).

#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect_transform.h"

namespace didud {

class Button;
class Joystick;

class UiSystem {
 public:
  explicit UiSystem(Runtime& runtime) : runtime_(runtime), focus_(runtime) {}

  /// The input step of a frame: a pointer-down presses the handler under it, a pointer-up
  /// releases the one it pressed (wherever the finger is by then) and clicks it when the
  /// up lands on that same button; moves drag a pressed joystick. Then the focus's keys.
  void DispatchInput();
  FocusNavigator& Focus() { return focus_; }
  const FocusNavigator& Focus() const { return focus_; }

  /// The topmost pointer target under a screen point (pixels, origin bottom-left), or
  /// null; the pointer stops there whether or not a handler takes it.
  Object* RaycastTarget(glm::vec2 screen) const;
  /// The object whose handler a pointer-down at the point would reach: an interactable
  /// Button's or a Joystick's; null when nothing there would take it.
  Object* HitTest(glm::vec2 screen) const;
  /// Any object's rectangle in screen pixels; see PlaceOnScreen.
  Rect ScreenRect(const Object& object) const { return PlaceOnScreen(object).rect; }

  // The on-screen joystick: the first Joystick, in hierarchy order, whose object is active
  // in the hierarchy and which is enabled. With none, it reads (0, 0) and not held.
  /// Each axis in -1..1; the finger's reading while one holds it, else InputState's
  /// joystick source.
  glm::vec2 JoystickAxes() const;
  bool JoystickHeld() const;
  /// A finger (or the mouse) holds this button down now.
  bool IsPressed(const Button& button) const;
  /// Holds that joystick at a deflection until ReleaseJoystick; nothing without one.
  void HoldJoystick(glm::vec2 axes);
  void ReleaseJoystick();
  /// The joystick found by the calls above, or null; valid for the current call only.
  Joystick* ActiveJoystick() const;
  /// Called by Joystick when it is created and destroyed.
  void AddJoystick(Joystick& joystick);
  void RemoveJoystick(Joystick& joystick);

 private:
  struct Handler {
    Button* button = nullptr;
    Joystick* joystick = nullptr;
  };
  struct Press {
    Weak<Button> button;
    Weak<Joystick> joystick;
  };
  Handler FindHandler(glm::vec2 screen) const;
  void PointerDown(const PointerEvent& event);
  // Ends a press; `upAt` (screen pixels) is where the pointer went up, null when its up
  // was lost, which never clicks.
  void Release(int pointerId, const glm::vec2* upAt);

  Runtime& runtime_;
  std::unordered_map<int, Press> presses_;  // by pointer id, from its down to its up
  std::vector<Weak<Joystick>> joysticks_;
  FocusNavigator focus_;
};

}  // namespace didud
