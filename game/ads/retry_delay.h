#pragma once
// The wait before the next load after the n-th failure in a row: 2, 4, 8, 16, 32, 64
// seconds, then 64 for every further failure.

#include <algorithm>

namespace didud {

inline double RetryDelaySeconds(int failuresInARow) {
  return static_cast<double>(1 << std::clamp(failuresInARow, 0, 6));
}

}  // namespace didud
