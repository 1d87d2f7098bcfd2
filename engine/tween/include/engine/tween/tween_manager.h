#pragma once
// Timed motions of objects (position, rotation, scale) and of values written through a
// callback, and sequences of them. Everything runs on game time at the runtime's tweens
// step. A motion advances only while its target object is active in the hierarchy and is
// dropped silently once that object is destroyed.
//
// A motion's kind is what it writes: position (whole or one axis, world or local), rotation,
// scale, or a value. When a motion begins running (its delay over) it replaces the running
// motion of the same kind on its object, whose completion call is then not made; motions
// still in their delay are left alone. Value motions and sequences replace nothing.

#include <cstddef>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/fwd.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace didud {

class TweenStore;

class TweenManager {
 public:
  explicit TweenManager(Runtime& runtime);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Each motion takes its start value when it begins running; `duration` is in game
  // seconds (or a speed, see Tween::SpeedBased). The first frame of a motion issued during
  // a frame is the next one.

  /// To a scene position.
  Tween Move(Object& target, glm::vec3 to, float duration);
  /// To a position in the parent's space.
  Tween MoveLocal(Object& target, glm::vec3 to, float duration);
  /// One scene axis; the other two follow whatever else moves them.
  Tween MoveAxis(Object& target, Axis axis, float to, float duration);
  Tween MoveLocalAxis(Object& target, Axis axis, float to, float duration);
  /// To local Euler angles in degrees; each axis takes the shorter way round.
  Tween RotateLocal(Object& target, glm::vec3 degrees, float duration);
  /// To a local scale.
  Tween Scale(Object& target, glm::vec3 to, float duration);
  /// Calls `setter` every frame with a value from `from` to `to`. With a `target` the motion
  /// halts while it is inactive and goes with it.
  Tween Value(float from, float to, float duration, std::function<void(float)> setter,
              Object* target = nullptr);
  /// A sequence to fill with steps in this frame; with a `target` it halts and goes with it.
  TweenSequence Sequence(Object* target = nullptr);

  /// Kills every waiting and running motion of `target` (sequences targeting it too, and
  /// sequence steps that move it) at once, without completion calls.
  void KillAll(Object& target);
  /// Live motions, sequences and sequence steps.
  size_t Count() const;

  /// The runtime calls this once per frame at the tweens step. Completion calls run at its
  /// end, after every motion has been written.
  void Update(double gameSeconds);

 private:
  std::unique_ptr<TweenStore> store_;
};

}  // namespace didud
