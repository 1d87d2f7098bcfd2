#pragma once
// Navigation meshes and the agents that walk them.

#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"

namespace didud {

class NavWorld : public FrameSystem {
 public:
  explicit NavWorld(Runtime& runtime) : runtime_(runtime) {}

 private:
  [[maybe_unused]] Runtime& runtime_;
};

/// Registers this folder's component types.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace didud
