#pragma once
// Steps a game in real time, as a player sees it: each frame by the real time since the one
// before began, at most 60 frames a second. The runtime clamps a step to 1/3 s, so a process
// that was stopped for 5 s plays one long step when it wakes, not 300 short ones back to back
// with no input in between.

#include <chrono>
#include <functional>

namespace didud::app {

class RealTimeLoop {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFrame = std::chrono::microseconds(16667);

  /// `now` is the clock read at each frame; tests give their own. With `fixedSteps` every frame
  /// steps 1/60 s whatever the clock says, as a recording needs to be played again alike.
  explicit RealTimeLoop(std::function<Clock::time_point()> now = Clock::now,
                        bool fixedSteps = false);

  /// Seconds to step the frame that begins now: the real time since the last one began (0 for
  /// the first), or 1/60.
  double Step();
  /// When the next frame is due: one frame after this one began, never earlier than now, so a
  /// slow frame is not made up for by rushing the ones after it.
  Clock::time_point NextFrameAt() const { return frameStart_ + kFrame; }

 private:
  std::function<Clock::time_point()> now_;
  Clock::time_point frameStart_;
  bool started_ = false;
  bool fixedSteps_;
};

}  // namespace didud::app
