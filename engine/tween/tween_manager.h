#pragma once
// Timed motions.

#include "engine/core/fwd.h"

namespace didud {

class TweenManager {
 public:
  explicit TweenManager(Runtime& runtime) : runtime_(runtime) {}
  /// Advances every motion by `gameSeconds`.
  void Update(double gameSeconds) { (void)gameSeconds; }

 private:
  [[maybe_unused]] Runtime& runtime_;
};

}  // namespace didud
