#pragma once
// The parts of one frame, in the order the composition root runs them. The runtime knows
// which part is running, so debug builds can assert what may happen where.

namespace didud {

enum class FramePhase {
  Between,       ///< no frame is running: start-up, tests, a scene loaded at once
  Posted,        ///< callbacks posted from other threads
  Input,         ///< input and pointer handlers
  Starts,        ///< start hooks due
  Physics,       ///< the fixed steps with their contact events, none or several
  Updates,       ///< frame updates
  Timers,        ///< routines and delayed calls due
  Animation,     ///< animation and navigation agents
  Tweens,        ///< motions
  AfterUpdates,  ///< after-frame updates
  Drawing,       ///< drawing
  End,           ///< destroys, then a requested scene load
};

/// True when a frame may go from `from` to `to`: forward, a part skipped if need be, out
/// of End only back to Between, and into Posted only from Between.
constexpr bool FollowsInFrame(FramePhase from, FramePhase to) {
  if (from == FramePhase::End) return to == FramePhase::Between;
  if (to == FramePhase::Posted) return from == FramePhase::Between;
  return static_cast<int>(to) > static_cast<int>(from) && from != FramePhase::Between;
}

}  // namespace didud
