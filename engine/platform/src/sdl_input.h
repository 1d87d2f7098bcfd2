#pragma once
// Private to engine/platform: turns SDL's input events into InputState calls. The left
// mouse button is one more finger, touches are fingers, keys go by SDL's names, and the
// W/A/S/D keys and a gamepad's left stick drive the on-screen joystick's extra source. For
// the UI's focus, the gamepad's d-pad is the arrow keys, its east button the back key, and
// a flick of its left stick one focus step.
// It only remembers what is held, so tests feed it hand-made events without a display.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/device/device.h"
#include "engine/input/key_map.h"

union SDL_Event;

namespace didud {

class InputState;

/// The window's size in both of SDL's units; a pointer is scaled from one to the other.
struct WindowMetrics {
  ScreenSize points;  ///< the unit of mouse positions (the desktop's, before any scaling)
  ScreenSize pixels;  ///< the drawable: the engine's screen
};

class SdlInput {
 public:
  /// Of full travel: a stick deflection shorter than this reads (0, 0), and the rest of the
  /// travel is stretched to start from 0, so a resting stick never creeps.
  static constexpr float kStickDeadZone = 0.2f;
  /// The same for the trigger, which rests closer to 0.
  static constexpr float kTriggerDeadZone = 0.05f;
  /// Of full travel: a stick pushed this far along one axis steps the focus once, and must
  /// come back under kFlickRelease on that axis before it steps again.
  static constexpr float kFlickThreshold = 0.6f;
  static constexpr float kFlickRelease = 0.3f;

  /// Which keyboard keys press which of the game's keys, from the next event on; until set
  /// every key is itself.
  void SetKeyMap(KeyMap keys) { keys_ = std::move(keys); }

  /// Takes effect from the next event; 1280x720 in both units until set.
  void SetMetrics(WindowMetrics metrics) { metrics_ = metrics; }
  const WindowMetrics& Metrics() const { return metrics_; }

  /// Feeds one event to `input`; anything that is not input (window events, hot-plug) is
  /// left to the window and ignored here.
  void Translate(const SDL_Event& event, InputState& input);
  /// Lifts what the gamepad holds (stick, trigger, buttons); for a pad that went away.
  void ReleaseGamepad(InputState& input);
  /// Lifts everything this translation holds: keys, the mouse, fingers, the gamepad. For
  /// focus loss, after which SDL would never report the ups.
  void ReleaseAll(InputState& input);

  /// A mouse position (SDL points, origin top-left) on the engine's screen (pixels, origin
  /// bottom-left): the centre of the point it names.
  glm::vec2 MouseToScreen(int x, int y) const;
  /// A touch position (0..1 of the window, origin top-left) on the engine's screen.
  glm::vec2 TouchToScreen(float x, float y) const;

 private:
  // Sources that hold a key; a key is up only when none holds it (Space is both the
  // keyboard's and the gamepad's south button).
  enum Holder : unsigned { kKeyboard = 1, kGamepad = 2 };
  void Press(InputState& input, const std::string& key, Holder holder);
  void Lift(InputState& input, const std::string& key, Holder holder);
  void UpdateJoystickSource(InputState& input);
  void StepFocusOnFlick(InputState& input);
  int FingerFor(int64_t touchId, int64_t fingerId);

  WindowMetrics metrics_;
  KeyMap keys_;
  std::map<std::string, unsigned> held_;
  bool up_ = false, left_ = false, down_ = false, right_ = false;  // W, A, S, D
  glm::vec2 stick_{0.0f};  // raw, before the dead zone; y up
  bool flicked_ = false;   // the stick has stepped the focus and not come back yet
  bool mouseDown_ = false;
  // SDL's (device, finger) ids -> the small ids InputState sees, lowest free first.
  std::map<std::pair<int64_t, int64_t>, int> fingers_;
};

}  // namespace didud
