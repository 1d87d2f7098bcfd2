/*
 * Step measures from one call to the next and stores each call's time even with fixed steps,
 * because NextFrameAt counts from it.
 */
#include "app/play/real_time_loop.h"

#include <utility>

namespace didud::app {

RealTimeLoop::RealTimeLoop(std::function<Clock::time_point()> now, bool fixedSteps)
    : now_(std::move(now)), fixedSteps_(fixedSteps) {}

double RealTimeLoop::Step() {
  Clock::time_point now = now_();
  double seconds = started_ ? std::chrono::duration<double>(now - frameStart_).count() : 0.0;
  frameStart_ = now;
  started_ = true;
  return fixedSteps_ ? 1.0 / 60.0 : seconds;
}

}  // namespace didud::app
