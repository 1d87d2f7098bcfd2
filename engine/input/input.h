#pragma once
// Input as components read it: keys, key-driven axes, touches. Fed by the window layer
// and by tests; the frame's "went down" flags clear at the end of each frame.

#include <string>
#include <string_view>
#include <unordered_set>

namespace didud {

class InputState {
 public:
  void KeyDown(std::string_view name);
  void KeyUp(std::string_view name);
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;
  /// "Horizontal" (Left/Right) or "Vertical" (Down/Up): -1, 0 or 1.
  float GetAxis(std::string_view axis) const;
  void EndFrame();

 private:
  std::unordered_set<std::string> held_, down_, up_;
};

}  // namespace didud
