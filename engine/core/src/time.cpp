#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace didud {

int GameClock::Advance(double realSeconds) {
  realDelta_ = std::clamp(realSeconds, 0.0, kMaxRealStep);
  delta_ = realDelta_ * scale_;
  realNow_ += realDelta_;
  now_ += delta_;
  ++frame_;
  fixedAccumulator_ += delta_;
  // The slack keeps 0.02 s worth of frames from losing a step to rounding.
  int steps = static_cast<int>(std::floor((fixedAccumulator_ + 1e-9) / kFixedStep));
  fixedAccumulator_ -= steps * kFixedStep;
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  return steps;
}

}  // namespace didud
