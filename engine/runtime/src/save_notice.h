#pragma once
// Tells the player on screen when progress cannot be saved, and again when saving works once
// more: the one failure the game shows. It is drawn over every scene near an edge, in the first
// place along the bottom or the top where it covers no button, and it is no pointer target, so
// every tap passes through it.

#include <cstdint>
#include <string>

#include "engine/core/handle.h"

namespace didud {

class Object;
class PrefsStore;
class Runtime;

class SaveNotice {
 public:
  explicit SaveNotice(Runtime& runtime) : runtime_(runtime) {}

  /// Once a frame, after the input step: follows the store's SaveProblem.
  void Update(const PrefsStore& prefs);

  static constexpr double kSavedAgainSeconds = 4.0;  ///< real seconds "saved again" stays up

 private:
  void Show(const std::string& text);
  void Hide();
  /// Moves the notice to the first place where it covers no button; screens change under it.
  void Place(Object& notice);

  Runtime& runtime_;
  Weak<Object> notice_;    // made, and kept across scenes, the first time saving fails
  std::string problem_;    // what is shown; empty when saving works
  double hideAt_ = -1;     // real time at which "saved again" goes; negative: not shown
  uint64_t placedAt_ = 0;  // the frame it was last placed in
};

}  // namespace didud
