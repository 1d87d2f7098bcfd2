#pragma once
// The seam for the engine's services that step with the frame (physics, animation,
// navigation, drawing). A system is handed to the runtime, which calls it at its place
// in the frame order.

namespace didud {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// Once per fixed step, after the components' physics-step hooks; contact events
  /// are delivered from here.
  virtual void PhysicsStep(double fixedSeconds) { (void)fixedSeconds; }
  /// After routines and delayed calls: animation controllers, navigation agents.
  virtual void Animate(double gameSeconds) { (void)gameSeconds; }
  /// After the after-frame hooks.
  virtual void Draw() {}
  /// A scene was just replaced (the old objects are gone, the new ones created).
  virtual void SceneLoaded() {}
};

}  // namespace didud
