// The easing curves, directly and through the motions that use them.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"

namespace didud {
namespace {

constexpr Ease kAll[] = {Ease::Linear, Ease::OutExpo, Ease::OutBack,  Ease::InBack,
                         Ease::InSine, Ease::OutSine, Ease::InOutSine};

TEST(EaseTest, EachCurveHasItsShapeAndExactEnds) {
  // Reference values from the closed forms (Penner's curves), so a curve wired to the wrong
  // formula shows; `leaves` marks the curves that go past 0..1 on the way.
  struct Case {
    Ease ease;
    float at25, at75;
    bool leaves;
  };
  const float pi = 3.14159265f;
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.75f, false},
      {Ease::OutExpo, 1 - std::pow(2.0f, -2.5f), 1 - std::pow(2.0f, -7.5f), false},
      {Ease::OutBack, 1 + 2.70158f * std::pow(-0.75f, 3.0f) + 1.70158f * 0.5625f,
       1 + 2.70158f * std::pow(-0.25f, 3.0f) + 1.70158f * 0.0625f, true},
      {Ease::InBack, 2.70158f * 0.015625f - 1.70158f * 0.0625f,
       2.70158f * 0.421875f - 1.70158f * 0.5625f, true},
      {Ease::InSine, 1 - std::cos(pi / 8), 1 - std::cos(3 * pi / 8), false},
      {Ease::OutSine, std::sin(pi / 8), std::sin(3 * pi / 8), false},
      {Ease::InOutSine, (1 - std::cos(pi / 4)) / 2, (1 - std::cos(3 * pi / 4)) / 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << "clamped below";
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << "clamped above";
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at25, 1e-4f);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at75, 1e-4f);
    bool left = false;
    for (int i = 1; i < 100; ++i) {
      float v = EaseValue(c.ease, i / 100.0f);
      left = left || v < 0 || v > 1;
    }
    EXPECT_EQ(left, c.leaves);
  }
}

TEST(EaseTest, BatchMatchesSingleValuesEndsIncluded) {
  // The per-frame path runs the vectorised batch; it must agree with EaseValue, and its
  // lanes must pin the ends wherever they fall in a vector.
  std::vector<float> t;
  for (int i = -3; i <= 1003; ++i) t.push_back(i / 1000.0f);
  for (Ease ease : kAll) {
    std::vector<float> out(t.size());
    EaseBatch(ease, t.data(), out.data(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] <= 0 || t[i] >= 1) {
        EXPECT_EQ(out[i], t[i] <= 0 ? 0.0f : 1.0f) << EaseName(ease) << " at " << t[i];
      } else {
        ASSERT_NEAR(out[i], EaseValue(ease, t[i]), 2e-6f) << EaseName(ease) << " at " << t[i];
      }
    }
  }
}

TEST(EaseTest, EveryEaseLandsAMotionExactlyOnItsEnds) {
  // Odd values, so that from + (to - from) * 1 would not come out exact by luck.
  for (Ease ease : kAll) {
    for (LoopType loop : {LoopType::Restart, LoopType::PingPong}) {
      HeadlessRuntime rt;
      Object& panel = rt.CreateObject("Panel");
      panel.SetLocalPosition({3.7f, 0.1f, 0});
      rt.Tweens().MoveLocalAxis(panel, Axis::X, -12.3f, 0.35f).Ease(ease).Loops(1, loop);
      rt.Seconds(1);
      float expected = loop == LoopType::Restart ? -12.3f : 3.7f;
      EXPECT_EQ(panel.LocalPosition().x, expected) << EaseName(ease);
      EXPECT_EQ(panel.LocalPosition().y, 0.1f) << "an axis motion leaves the others alone";
    }
  }
}

}  // namespace
}  // namespace didud
