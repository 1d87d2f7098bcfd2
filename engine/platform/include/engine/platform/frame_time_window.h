#pragma once
// The frames of the last second of real time, for the F3 panel: the rate, the mean and the
// worst frame. No GL, no clock of its own: it is told when each frame ended.

#include <deque>

namespace didud {

class FrameTimeWindow {
 public:
  /// Frames that ended more than `seconds` before the latest one are forgotten.
  explicit FrameTimeWindow(double seconds = 1.0) : span_(seconds) {}

  /// A frame that ended at `now` (seconds on any steady clock) and lasted `duration` seconds.
  void Add(double now, double duration);

  /// 0 until a frame is known.
  double FramesPerSecond() const;
  double MeanMilliseconds() const;
  double WorstMilliseconds() const;

 private:
  struct Frame {
    double end, duration;
  };
  double span_;
  std::deque<Frame> frames_;
  double total_ = 0.0;  // of the kept frames' durations
};

}  // namespace didud
