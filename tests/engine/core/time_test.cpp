#include "engine/core/time.h"

#include <gtest/gtest.h>

namespace didud {
namespace {

TEST(GameClockTest, StepIsClampedRealTimesScale) {
  struct Case {
    double realStep, scale, gameStep;
  };
  for (Case c : {Case{1.0 / 60, 1, 1.0 / 60}, Case{2, 1, 1.0 / 3}, Case{0.02, 0.5, 0.01},
                 Case{1.0 / 60, 0, 0}, Case{-1, 1, 0}}) {
    GameClock clock;
    clock.SetScale(c.scale);
    clock.Advance(c.realStep);
    EXPECT_DOUBLE_EQ(clock.Delta(), c.gameStep) << c.realStep << " at " << c.scale;
  }
}

TEST(GameClockTest, FixedStepsAccumulateGameTime) {
  GameClock clock;
  int steps = 0;
  for (int i = 0; i < 60; ++i) steps += clock.Advance(1.0 / 60);
  EXPECT_EQ(steps, 50) << "one second of game time is fifty 0.02 s steps";
  clock.SetScale(0.5);
  steps = 0;
  for (int i = 0; i < 60; ++i) steps += clock.Advance(1.0 / 60);
  EXPECT_EQ(steps, 25);
}

TEST(GameClockTest, AtThePauseScaleATenthOfASecondTakesTwoThousandRealSeconds) {
  // The clock keeps microsecond steps exact even after a long session: a float clock at
  // 10,000 s could not add a step of 8e-7 s at all.
  GameClock clock;
  for (int i = 0; i < 30000; ++i) clock.Advance(1.0 / 3);  // 10,000 s of play
  clock.SetScale(0.00005);
  double due = clock.Now() + 0.1;
  int frames = 0;
  while (clock.Now() < due - 1e-9) {
    clock.Advance(1.0 / 60);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 2000.0, 1.0 / 60);
  EXPECT_NEAR(clock.Delta(), 1.0 / 60 * 0.00005, 1e-15);
}

}  // namespace
}  // namespace didud
