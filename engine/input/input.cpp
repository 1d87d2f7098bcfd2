/*
 * Keeps lower-cased key names in three sets: held, went down and went up. KeyDown and KeyUp change
 * them and the queries only look names up. EndFrame has to follow each frame, or a press would
 * read as new again in the next one.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace didud {

namespace {
// Key names are SDL's, compared without regard to case ("c" and "C" are one key).
std::string Normal(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}
}  // namespace

void InputState::KeyDown(std::string_view name) {
  std::string key = Normal(name);
  // A key already held is not inserted again, so repeated downs count as one press.
  if (held_.insert(key).second) down_.insert(key);
}
void InputState::KeyUp(std::string_view name) {
  std::string key = Normal(name);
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

float InputState::GetAxis(std::string_view axis) const {
  // Both keys held cancel out: 1 - 1 = 0.
  if (axis == "Horizontal") return (GetKey("Right") ? 1.0f : 0.0f) - (GetKey("Left") ? 1.0f : 0.0f);
  if (axis == "Vertical") return (GetKey("Up") ? 1.0f : 0.0f) - (GetKey("Down") ? 1.0f : 0.0f);
  return 0;
}

void InputState::EndFrame() {
  down_.clear();
  up_.clear();
}

}  // namespace didud
