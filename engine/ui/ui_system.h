#pragma once
// Pointer dispatch to UI elements.

#include "engine/core/fwd.h"

namespace didud {

class UiSystem {
 public:
  explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}
  /// The input step of a frame: pointer events go to the UI elements under them.
  void DispatchInput() {}

 private:
  [[maybe_unused]] Runtime& runtime_;
};

}  // namespace didud
