#pragma once
// Input as components read it: keys, key-driven axes, touches and what drives the on-screen
// joystick (the joystick itself is a UI element: UiSystem reads it).
// The window layer (and tests, and scenario scripts) feed it between frames; what was fed
// is seen by the next frame, and the frame's "went down/up" flags clear at its end.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace didud {

enum class TouchPhase {
  Began,       ///< went down since the last frame
  Moved,       ///< moved since the last frame
  Stationary,  ///< down, and still since the last frame
  Ended,       ///< went up since the last frame; gone after this frame
};

/// One finger (or the mouse) on the screen, as the current frame sees it.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       ///< screen pixels, origin bottom-left, y up
  glm::vec2 deltaPosition{0.0f};  ///< pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerPhase { Down, Move, Up };

/// A step of the UI's keyboard focus from a source that is no key (a flick of a gamepad
/// stick); the arrow keys step it by themselves.
enum class FocusStep { Up, Down, Left, Right };

/// What UiSystem::DispatchInput delivers to the UI at the next frame's input step.
struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.0f};  ///< screen pixels, origin bottom-left, y up
};

/// One thing fed to an InputState, as an InputObserver hears it.
struct FedInput {
  enum class Kind { KeyDown, KeyUp, Axis, TouchDown, TouchMove, TouchUp, Joystick, Focus };
  Kind kind = Kind::KeyDown;
  std::string_view name{};  ///< the key or the axis; valid during the call only
  int fingerId = 0;
  glm::vec2 value{0.0f};  ///< a touch's position, the joystick source, an axis's value in x
  FocusStep step = FocusStep::Up;
};

/// Hears everything fed to an InputState, in order, as it is fed: for recording a session.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void Fed(const FedInput& input) = 0;
};

class InputState {
 public:
  /// The pointer id the window layer gives the mouse, which counts as one more finger.
  static constexpr int kMousePointer = -1;

  // Keys, by SDL key name ("Escape", "Space", "Left", "c"), case-insensitive.
  void KeyDown(std::string_view name);
  void KeyUp(std::string_view name);
  /// Held now.
  bool GetKey(std::string_view name) const;
  /// Went down / up since the last frame.
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  /// The UI used this frame's press of the key: GetKeyDown reads false for it until the
  /// frame ends, so no component acts on it too. GetKey still reads it held.
  void ConsumeKeyDown(std::string_view name);

  /// "Horizontal" (Left/Right) or "Vertical" (Down/Up): the keys snap to -1, 0 or 1; the
  /// axis's analog source wins when it is further from 0. Other names read 0.
  float GetAxis(std::string_view axis) const;
  /// The analog part of an axis (a gamepad stick), clamped to -1..1; kept until set again.
  void SetAxisSource(std::string_view axis, float value);

  // Touches; each call also queues a pointer event for the UI.
  void TouchDown(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchUp(int fingerId, glm::vec2 position);
  /// In the order the fingers went down.
  const std::vector<Touch>& Touches() const { return touches_; }
  /// The pointer events fed since the last call, oldest first; for UiSystem.
  std::vector<PointerEvent> TakePointerEvents();

  /// Queues a focus step for the UI's next input step.
  void StepFocus(FocusStep step);
  /// The steps queued since the last call, oldest first; for the UI's focus.
  std::vector<FocusStep> TakeFocusSteps();

  /// A source driving the on-screen joystick while no finger holds it (the W/A/S/D keys,
  /// a gamepad stick); any value other than (0, 0) counts as held. Kept until set again.
  void SetJoystickSource(glm::vec2 axes);
  glm::vec2 JoystickSource() const { return joystickSource_; }

  /// The end of a frame: clears the went-down/up flags and the touches that ended, and
  /// starts measuring touch movement afresh.
  void EndFrame();

  /// Hears every input fed from now on; not owned; null for none.
  void SetObserver(InputObserver* observer) { observer_ = observer; }

 private:
  Touch* FindTouch(int fingerId);

  std::unordered_set<std::string> held_, down_, up_;
  float horizontalSource_ = 0, verticalSource_ = 0;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<FocusStep> focusSteps_;
  glm::vec2 joystickSource_{0.0f};
  InputObserver* observer_ = nullptr;
};

}  // namespace didud
