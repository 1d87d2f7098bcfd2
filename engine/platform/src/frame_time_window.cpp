/*
 * Keeps a running total beside a queue of recent frames, so rate and mean need no walk; the worst
 * frame does.
 */
#include "engine/platform/frame_time_window.h"

#include <algorithm>

namespace didud {

void FrameTimeWindow::Add(double now, double duration) {
  frames_.push_back({now, duration});
  total_ += duration;
  // The newest frame stays whatever the span; with span 1 and now 10, one that ended at 9 goes.
  while (frames_.size() > 1 && frames_.front().end <= now - span_) {
    total_ -= frames_.front().duration;
    frames_.pop_front();
  }
}

double FrameTimeWindow::FramesPerSecond() const {
  return total_ > 0 ? static_cast<double>(frames_.size()) / total_ : 0.0;
}

double FrameTimeWindow::MeanMilliseconds() const {
  return frames_.empty() ? 0.0 : total_ * 1000.0 / static_cast<double>(frames_.size());
}

double FrameTimeWindow::WorstMilliseconds() const {
  double worst = 0.0;
  for (const Frame& frame : frames_) worst = std::max(worst, frame.duration);
  return worst * 1000.0;
}

}  // namespace didud
