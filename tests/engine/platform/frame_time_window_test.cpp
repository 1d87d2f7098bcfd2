// The F3 panel's figures over the last second of frames.

#include <gtest/gtest.h>

#include "engine/platform/frame_time_window.h"

namespace didud {
namespace {

TEST(FrameTimeWindowTest, FiguresCoverTheLastSecondOnly) {
  FrameTimeWindow window;
  EXPECT_EQ(window.FramesPerSecond(), 0);
  EXPECT_EQ(window.MeanMilliseconds(), 0);

  // One slow frame of 100 ms, then 20 ms frames.
  double now = 10.0;
  window.Add(now, 0.1);
  for (int i = 0; i < 20; ++i) window.Add(now += 0.02, 0.02);
  // 21 frames in 0.5 s: the slow one is still within the second.
  EXPECT_NEAR(window.FramesPerSecond(), 21 / 0.5, 1e-9);
  EXPECT_NEAR(window.MeanMilliseconds(), 500.0 / 21, 1e-9);
  EXPECT_NEAR(window.WorstMilliseconds(), 100, 1e-9);

  // 50 more: the slow frame ended over a second ago and is forgotten.
  for (int i = 0; i < 50; ++i) window.Add(now += 0.02, 0.02);
  EXPECT_NEAR(window.FramesPerSecond(), 50, 1e-6);
  EXPECT_NEAR(window.MeanMilliseconds(), 20, 1e-6);
  EXPECT_NEAR(window.WorstMilliseconds(), 20, 1e-9);

  // A pause longer than the window keeps the frame that ended it.
  window.Add(now += 3.0, 3.0);
  EXPECT_NEAR(window.WorstMilliseconds(), 3000, 1e-9);
  EXPECT_NEAR(window.FramesPerSecond(), 1 / 3.0, 1e-9);
}

}  // namespace
}  // namespace didud
