/*
 * Translate sorts each SDL event into keys, pointers or joystick input and passes it on to
 * InputState, while the members remember what is still down. Keyboard and gamepad buttons meet in
 * held_ through Press and Lift, so a key shared by both goes down and up once. Steering keys and
 * the stick meet in UpdateJoystickSource, which must run after either changes. The release methods
 * use the same state to send the ups that SDL will not deliver.
 */
#include "sdl_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/input/input.h"

namespace didud {

namespace {
// The keys the gamepad's buttons stand for: the south button attacks (and presses the
// focused button), the east button is the back key, the d-pad the arrow keys.
constexpr const char* kSouthKey = "Space";
constexpr const char* kEastKey = "Escape";

// Null means the button stands for no key, and Translate then drops the event.
const char* PadKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return kSouthKey;
    case SDL_CONTROLLER_BUTTON_B:
      return kEastKey;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Right";
    default:
      return nullptr;
  }
}
// Must match the cases of PadKey: a button missing here would stay held after the pad is gone, and
// one PadKey does not know would hand Lift a null string.
constexpr Uint8 kPadButtons[] = {SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
                                 SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                 SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

float AxisValue(Sint16 value) {
  // -32768 has no positive twin; clamping keeps both ends at exactly 1.
  return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Radial, so a diagonal keeps its direction; the travel past the dead zone is stretched to
// 0..1 so the reading starts from 0 instead of jumping to the dead zone's size.
glm::vec2 DeadZoned(glm::vec2 value, float deadZone) {
  // With a dead zone of 0.2, (0.6, 0) has length 0.6 and becomes (0.5, 0). A corner reading of (1,
  // 1) is capped to length 1, about (0.71, 0.71). The early return also keeps a zero length out of
  // the division.
  float length = glm::length(value);
  if (length <= deadZone) return glm::vec2(0.0f);
  float stretched = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return value * (stretched / length);
}

glm::vec2 PositionOf(const InputState& input, int fingerId) {
  for (const Touch& touch : input.Touches())
    if (touch.fingerId == fingerId) return touch.position;
  return glm::vec2(0.0f);
}
}  // namespace

glm::vec2 SdlInput::MouseToScreen(int x, int y) const {
  const ScreenSize& points = metrics_.points;
  const ScreenSize& pixels = metrics_.pixels;
  // With 1280x720 points on 2560x1440 pixels both factors are 2, so the top-left point (0, 0)
  // lands on (1, 1439). A size of zero falls back to a factor of 1 instead of dividing by it.
  float sx = points.width > 0 ? static_cast<float>(pixels.width) / points.width : 1.0f;
  float sy = points.height > 0 ? static_cast<float>(pixels.height) / points.height : 1.0f;
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(pixels.height) - (static_cast<float>(y) + 0.5f) * sy};
}

glm::vec2 SdlInput::TouchToScreen(float x, float y) const {
  return {x * static_cast<float>(metrics_.pixels.width),
          (1.0f - y) * static_cast<float>(metrics_.pixels.height)};
}

void SdlInput::Press(InputState& input, const std::string& key, Holder holder) {
  // A new key starts with no holders. If the keyboard and then the gamepad press Space, the bits
  // go from 0 to 1 to 3, and only the first step sends KeyDown.
  unsigned& holders = held_[key];
  bool wasUp = holders == 0;
  holders |= holder;
  if (wasUp) input.KeyDown(key);
}

void SdlInput::Lift(InputState& input, const std::string& key, Holder holder) {
  auto it = held_.find(key);
  // An up never seen going down (pressed before the window had focus) is no news.
  if (it == held_.end() || !(it->second & holder)) return;
  it->second &= ~static_cast<unsigned>(holder);
  // Another source still holds the key: with 3 held, lifting the keyboard leaves 2 and sends no
  // KeyUp.
  if (it->second != 0) return;
  // The entry goes before key is used again, so callers must not pass a reference to the map's own
  // key.
  held_.erase(it);
  input.KeyUp(key);
}

void SdlInput::UpdateJoystickSource(InputState& input) {
  // Opposite keys cancel to 0, which lets the stick through again. Two neighbouring keys give (1,
  // 1), divided below by its length so that a diagonal is no stronger than one direction.
  glm::vec2 keys((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f),
                 (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f));
  // Keys held win over the stick: they are deliberate, a stick may just be off-centre.
  if (keys != glm::vec2(0.0f))
    input.SetJoystickSource(keys / std::max(1.0f, glm::length(keys)));
  else
    input.SetJoystickSource(DeadZoned(stick_, kStickDeadZone));
}

void SdlInput::StepFocusOnFlick(InputState& input) {
  const glm::vec2 reach = glm::abs(stick_);
  // Re-arms only once both axes are under kFlickRelease. A push to 0.65 steps once, easing back to
  // 0.4 changes nothing, and rolling from right to up without nearing the centre gives no second
  // step.
  if (flicked_) {
    flicked_ = reach.x >= kFlickRelease || reach.y >= kFlickRelease;
    return;
  }
  if (std::max(reach.x, reach.y) < kFlickThreshold) return;
  flicked_ = true;
  if (reach.x > reach.y)
    input.StepFocus(stick_.x > 0 ? FocusStep::Right : FocusStep::Left);
  else
    input.StepFocus(stick_.y > 0 ? FocusStep::Up : FocusStep::Down);
}

int SdlInput::FingerFor(int64_t touchId, int64_t fingerId) {
  auto key = std::make_pair(touchId, fingerId);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  // The map is ordered by SDL's ids, not by ours, so the ids in use are gathered first. With 0 and
  // 2 taken, a new finger gets 1.
  std::vector<int> used;
  for (const auto& [sdl, id] : fingers_) used.push_back(id);
  int id = 0;
  while (std::find(used.begin(), used.end(), id) != used.end()) ++id;
  fingers_.emplace(key, id);
  return id;
}

void SdlInput::Translate(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = event.type == SDL_KEYDOWN;
      // Auto-repeat is no new press, and the state already has the key down.
      if (down && event.key.repeat) return;
      // W/A/S/D by position, not by letter, so other keyboard layouts steer from the same
      // place (Z/Q/S/D on AZERTY).
      bool* steer = nullptr;
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_W:
          steer = &up_;
          break;
        case SDL_SCANCODE_A:
          steer = &left_;
          break;
        case SDL_SCANCODE_S:
          steer = &down_;
          break;
        case SDL_SCANCODE_D:
          steer = &right_;
          break;
        default:
          break;
      }
      if (steer) {
        *steer = down;
        UpdateJoystickSource(input);
      }
      // Steering keys come through here as well, so W both moves the joystick and counts as a key.
      // This name follows the keyboard layout, unlike the scancode above.
      std::string name = keys_.Logical(SDL_GetKeyName(event.key.keysym.sym));
      if (name.empty()) return;
      if (down)
        Press(input, name, kKeyboard);
      else
        Lift(input, name, kKeyboard);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A touch already arrives as a finger; SDL's mouse copy of it would be a second one.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      glm::vec2 at = MouseToScreen(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        input.TouchDown(InputState::kMousePointer, at);
      } else if (mouseDown_) {
        mouseDown_ = false;
        input.TouchUp(InputState::kMousePointer, at);
      }
      return;
    }
    case SDL_MOUSEMOTION:
      // Movement counts only during a press that was seen here; plain hovering is not passed on.
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID)
        input.TouchMove(InputState::kMousePointer, MouseToScreen(event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already a finger
      glm::vec2 at = TouchToScreen(finger.x, finger.y);
      if (event.type == SDL_FINGERDOWN) {
        input.TouchDown(FingerFor(finger.touchId, finger.fingerId), at);
        return;
      }
      auto it = fingers_.find({finger.touchId, finger.fingerId});
      if (it == fingers_.end()) return;  // went down before we were listening
      if (event.type == SDL_FINGERMOTION) {
        input.TouchMove(it->second, at);
      } else {
        input.TouchUp(it->second, at);
        // Erased after the up is sent, which frees the small id for the next finger.
        fingers_.erase(it);
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          // An event carries one axis; stick_ keeps the other, so both calls below see the whole
          // deflection.
          stick_.x = AxisValue(event.caxis.value);
          UpdateJoystickSource(input);
          StepFocusOnFlick(input);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          stick_.y = -AxisValue(event.caxis.value);  // SDL's stick points y down
          UpdateJoystickSource(input);
          StepFocusOnFlick(input);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          // The trigger borrows the radial dead zone as a vector with y at 0; a reading of 0.525
          // comes out as 0.5.
          input.SetAxisSource(
              "Vertical",
              DeadZoned(glm::vec2(AxisValue(event.caxis.value), 0.0f), kTriggerDeadZone).x);
          break;
        default:
          break;
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* key = PadKey(event.cbutton.button);
      if (!key) return;
      if (event.type == SDL_CONTROLLERBUTTONDOWN)
        Press(input, key, kGamepad);
      else
        Lift(input, key, kGamepad);
      return;
    }
    default:
      return;
  }
}

void SdlInput::ReleaseGamepad(InputState& input) {
  stick_ = glm::vec2(0.0f);
  flicked_ = false;
  UpdateJoystickSource(input);
  input.SetAxisSource("Vertical", 0.0f);
  // Lift skips buttons that were not held and leaves down a key the keyboard also holds.
  for (Uint8 button : kPadButtons) Lift(input, PadKey(button), kGamepad);
}

void SdlInput::ReleaseAll(InputState& input) {
  ReleaseGamepad(input);
  // The gamepad's bits are already gone, so what remains is held by the keyboard and gets one
  // KeyUp each.
  for (const auto& [key, holders] : held_) input.KeyUp(key);
  held_.clear();
  up_ = left_ = down_ = right_ = false;
  // Needed again: the call inside ReleaseGamepad still saw the steering keys as held.
  UpdateJoystickSource(input);
  if (mouseDown_) {
    mouseDown_ = false;
    // No event brings a position here, so the pointer is lifted where InputState last had it.
    input.TouchUp(InputState::kMousePointer, PositionOf(input, InputState::kMousePointer));
  }
  for (const auto& [sdl, id] : fingers_) input.TouchUp(id, PositionOf(input, id));
  fingers_.clear();
}

}  // namespace didud
