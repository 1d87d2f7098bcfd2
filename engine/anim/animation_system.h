#pragma once
// Animation controllers and clip players, advanced each frame.

#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"

namespace didud {

class AnimationSystem : public FrameSystem {
 public:
  explicit AnimationSystem(Runtime& runtime) : runtime_(runtime) {}

 private:
  [[maybe_unused]] Runtime& runtime_;
};

/// Registers this folder's component types.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace didud
