#pragma once
// What the renderer counts in a frame, for the F3 panel.

namespace didud {

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
};

}  // namespace didud
