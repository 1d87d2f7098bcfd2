#pragma once
// Handles to motions and sequences of a TweenManager. A handle is an id and a generation:
// once its motion completes or is killed it goes stale, and every call on it does nothing.
// Handles are cheap to copy and may be kept across frames.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/fwd.h"
#include "engine/tween/ease.h"

namespace didud {

class TweenStore;

enum class Axis : uint8_t { X, Y, Z };

/// Restart jumps back to the start for each play; PingPong plays there and back.
enum class LoopType : uint8_t { Restart, PingPong };

class Tween {
 public:
  /// An empty handle: never active.
  Tween() = default;

  /// Game seconds to wait before the motion begins; set it in the frame the motion is
  /// issued. The wait halts, like the motion, while the target object is inactive.
  Tween& Delay(double seconds);
  /// Read when the motion begins running; Linear by default.
  Tween& Ease(didud::Ease ease);
  /// `count` plays (Restart) or there-and-back cycles (PingPong); negative loops forever.
  /// Read when the motion begins running.
  Tween& Loops(int count, LoopType type = LoopType::Restart);
  /// The duration given is a speed instead, in units (or degrees) per second; the time is
  /// the distance at the moment the motion begins running divided by it.
  Tween& SpeedBased();
  /// Called once after the last frame of the motion, never when it is killed or replaced.
  /// Replaces an earlier completion call.
  Tween& OnComplete(std::function<void()> done);
  /// The same, as a call by name of a method (without argument) that `component`'s type
  /// lists; nothing happens if the component is gone by then.
  Tween& OnComplete(Component& component, std::string_view method);

  /// Stops the motion where it is, without its completion call.
  void Kill();
  /// Waiting or running (or a step of a live sequence).
  bool IsActive() const;

 private:
  friend class TweenStore;
  friend class TweenSequence;
  Tween(TweenStore* store, uint32_t id, uint32_t generation)
      : store_(store), id_(id), generation_(generation) {}

  TweenStore* store_ = nullptr;
  uint32_t id_ = 0;
  uint32_t generation_ = 0;
};

/// Builds a sequence: one motion made of steps on its own timeline. Add the steps in the
/// frame the sequence is issued; once it begins running its steps are fixed.
class TweenSequence {
 public:
  TweenSequence() = default;

  /// Puts a motion that has not begun yet at the end of the timeline; its own delay comes
  /// first. A speed-based step measures its distance now. The motion then belongs to the
  /// sequence: it replaces nothing and nothing replaces it.
  TweenSequence& Append(Tween motion);
  /// The same at `atSeconds` on the timeline, leaving the end where it is.
  TweenSequence& Insert(double atSeconds, Tween motion);
  /// Moves the end of the timeline on by `seconds`.
  TweenSequence& AppendInterval(double seconds);
  /// Calls `callback` when the timeline reaches its current end.
  TweenSequence& AppendCallback(std::function<void()> callback);

  /// As for a motion: they apply to the whole sequence.
  TweenSequence& Delay(double seconds);
  TweenSequence& Loops(int count, LoopType type = LoopType::Restart);
  TweenSequence& OnComplete(std::function<void()> done);
  TweenSequence& OnComplete(Component& component, std::string_view method);

  /// Stops the sequence and its steps, without completion calls.
  void Kill() { handle_.Kill(); }
  bool IsActive() const { return handle_.IsActive(); }
  Tween Handle() const { return handle_; }

 private:
  friend class TweenStore;
  explicit TweenSequence(Tween handle) : handle_(handle) {}

  Tween handle_;
};

}  // namespace didud
