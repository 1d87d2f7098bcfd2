/*
 * Turns fed input into state that components poll and queues that the UI empties. Each feeding
 * call first tells the observer the raw arguments and only then changes the state, so a recording
 * also holds input that is ignored here. Touches are kept twice: as a list with phases for
 * polling, and as pointer events in the order they came. EndFrame resets the per-frame flags and
 * movement but leaves held keys, analog sources and queues not yet taken.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"

namespace didud {

namespace {
// Key names are SDL's, compared without regard to case ("c" and "C" are one key).
std::string Normal(std::string_view name) {
  std::string out(name);
  // The unsigned char parameter matters where char is signed: tolower does not accept the negative
  // values that bytes above 127 would become.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

// A tie keeps the keys' value: Right held (1) against a source of -1 gives 1, while a source of
// 0.4 with no key held gives 0.4.
float StrongerOf(float keys, float source) {
  return std::fabs(source) > std::fabs(keys) ? source : keys;
}

// Movement adds up over the frame; a touch that went down this frame stays "began".
void MoveTouch(Touch& touch, glm::vec2 position) {
  // Needs the old position, so it runs before the assignment below. A touch at x 10 moved to 14
  // and then to 11 within one frame ends with a delta of 4 - 3 = 1.
  touch.deltaPosition += position - touch.position;
  touch.position = position;
  if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}
}  // namespace

void InputState::KeyDown(std::string_view name) {
  if (observer_) observer_->Fed({.kind = FedInput::Kind::KeyDown, .name = name});
  std::string key = Normal(name);
  // Key repeat sends more downs while held; only the first one is a press.
  if (held_.insert(key).second) down_.insert(key);
}
void InputState::KeyUp(std::string_view name) {
  if (observer_) observer_->Fed({.kind = FedInput::Kind::KeyUp, .name = name});
  std::string key = Normal(name);
  // A release of a key that is not held is ignored. The down flag stays, so a key tapped between
  // two frames reads as both pressed and released.
  if (held_.erase(key)) up_.insert(key);
}
bool InputState::GetKey(std::string_view name) const {
  return held_.count(Normal(name)) > 0;
}
bool InputState::GetKeyDown(std::string_view name) const {
  return down_.count(Normal(name)) > 0;
}
bool InputState::GetKeyUp(std::string_view name) const {
  return up_.count(Normal(name)) > 0;
}
void InputState::ConsumeKeyDown(std::string_view name) {
  // The key stays in held_, so a key repeat later in the same hold cannot bring the press back.
  down_.erase(Normal(name));
}

float InputState::GetAxis(std::string_view axis) const {
  auto keys = [this](const char* negative, const char* positive) {
    return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
  };
  if (axis == "Horizontal") return StrongerOf(keys("Left", "Right"), horizontalSource_);
  if (axis == "Vertical") return StrongerOf(keys("Down", "Up"), verticalSource_);
  return 0;
}

void InputState::SetAxisSource(std::string_view axis, float value) {
  if (observer_) observer_->Fed({.kind = FedInput::Kind::Axis, .name = axis, .value = {value, 0}});
  // The observer has already heard the unclamped value; feeding that value in again clamps it the
  // same way.
  value = std::clamp(value, -1.0f, 1.0f);
  if (axis == "Horizontal") horizontalSource_ = value;
  if (axis == "Vertical") verticalSource_ = value;
}

// Also finds a touch that ended this frame, so callers check the phase. The pointer is good only
// until touches_ gains or loses an element.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputState::TouchDown(int fingerId, glm::vec2 position) {
  if (observer_) {
    observer_->Fed({.kind = FedInput::Kind::TouchDown, .fingerId = fingerId, .value = position});
  }
  Touch* touch = FindTouch(fingerId);
  if (!touch) {
    touches_.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
  } else if (touch->phase == TouchPhase::Ended) {
    // Lifted and put down again between two frames: the new contact is what counts.
    *touch = {fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
  } else {
    // A second down without an up between (the up was lost): the finger moved there.
    MoveTouch(*touch, position);
  }
  pointerEvents_.push_back({fingerId, PointerPhase::Down, position});
}

void InputState::TouchMove(int fingerId, glm::vec2 position) {
  if (observer_) {
    observer_->Fed({.kind = FedInput::Kind::TouchMove, .fingerId = fingerId, .value = position});
  }
  Touch* touch = FindTouch(fingerId);
  // A finger that is not down makes neither a touch nor a pointer event, as when a mouse moves
  // with no button pressed.
  if (!touch || touch->phase == TouchPhase::Ended) return;
  MoveTouch(*touch, position);
  pointerEvents_.push_back({fingerId, PointerPhase::Move, position});
}

void InputState::TouchUp(int fingerId, glm::vec2 position) {
  if (observer_) {
    observer_->Fed({.kind = FedInput::Kind::TouchUp, .fingerId = fingerId, .value = position});
  }
  Touch* touch = FindTouch(fingerId);
  if (!touch || touch->phase == TouchPhase::Ended) return;
  MoveTouch(*touch, position);
  // Set after MoveTouch, which would otherwise overwrite it with Moved. A finger that went down
  // and up between two frames thus shows only as Ended, while the pointer queue holds both steps.
  touch->phase = TouchPhase::Ended;
  pointerEvents_.push_back({fingerId, PointerPhase::Up, position});
}

void InputState::StepFocus(FocusStep step) {
  if (observer_) observer_->Fed({.kind = FedInput::Kind::Focus, .step = step});
  focusSteps_.push_back(step);
}

void InputState::SetJoystickSource(glm::vec2 axes) {
  if (observer_) observer_->Fed({.kind = FedInput::Kind::Joystick, .value = axes});
  joystickSource_ = axes;
}

std::vector<PointerEvent> InputState::TakePointerEvents() {
  std::vector<PointerEvent> taken;
  // The swap leaves the member queue empty, so each event is handed out once.
  taken.swap(pointerEvents_);
  return taken;
}

std::vector<FocusStep> InputState::TakeFocusSteps() {
  std::vector<FocusStep> taken;
  taken.swap(focusSteps_);
  return taken;
}

void InputState::EndFrame() {
  down_.clear();
  up_.clear();
  // Must come before the loop, which would turn ended touches into stationary ones that never
  // leave.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

}  // namespace didud
