#include "app/play/real_time_loop.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/runtime/headless_runtime.h"

namespace didud::app {
namespace {

// A process stopped for 5 s (a debugger, a laptop's lid) used to play the 300 frames it missed
// back to back, with no input in between.
TEST(RealTimeLoopTest, AStallIsOneClampedStepNotAFloodOfFrames) {
  RealTimeLoop::Clock::time_point now{};
  RealTimeLoop loop([&] { return now; });
  HeadlessRuntime rt;
  auto frame = [&] {
    rt.Step(loop.Step());
    now = std::max(now, loop.NextFrameAt());  // the loop sleeps until then
  };
  frame();
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(rt.Time().Now(), 1.0, 0.001);  // a second of frames at 60 a second

  const uint64_t before = rt.Time().Frame();
  const double gameBefore = rt.Time().Now();
  now += std::chrono::seconds(5);
  frame();
  EXPECT_EQ(rt.Time().Frame(), before + 1);
  EXPECT_DOUBLE_EQ(rt.Time().Now() - gameBefore, GameClock::kMaxRealStep);
  // And the frames after it come at their usual pace again.
  frame();
  EXPECT_NEAR(rt.Time().Delta(), 1.0 / 60, 1e-4);
}

}  // namespace
}  // namespace didud::app
