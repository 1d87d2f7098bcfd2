#pragma once
// What one frame's drawing cost, for the F3 overlay and the benchmarks.

#include <cstdint>

namespace didud {

struct FrameStats {
  int drawCalls = 0;      ///< glDraw* calls, every pass together
  int64_t triangles = 0;  ///< instanced triangles count once per instance
  int cameras = 0;        ///< cameras that drew this frame
};

}  // namespace didud
