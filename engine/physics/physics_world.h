#pragma once
// Rigid bodies, colliders and contact events.

#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"

namespace didud {

class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime) : runtime_(runtime) {}

 private:
  [[maybe_unused]] Runtime& runtime_;
};

/// Registers this folder's component types.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace didud
