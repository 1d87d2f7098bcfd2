// Sequences: one motion made of steps on its own timeline.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {
namespace {

TEST(TweenSequenceTest, BannerShowsPopsAndHidesOnItsTimeline) {
  // Wait 0.25 s, show the banner, pop its scale to (1.2, 1.2, 0) in 0.1 s and back, wait
  // 1.5 s, hide it.
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& banner = rt.CreateObject("Banner");
  banner.SetActive(false);
  int done = 0;
  tweens.Sequence()
      .AppendInterval(0.25)
      .AppendCallback([&] { banner.SetActive(true); })
      .Append(tweens.Scale(banner, {1.2f, 1.2f, 0}, 0.1f).Loops(1, LoopType::PingPong))
      .AppendInterval(1.5)
      .AppendCallback([&] { banner.SetActive(false); })
      .OnComplete([&] { ++done; });

  struct Sample {
    double at;
    bool active;
    float scaleX;  // 0: not checked
  };
  const Sample samples[] = {
      {0.2, false, 1},   {0.25, true, 1}, {0.3, true, 1.1f}, {0.35, true, 1.2f},
      {0.4, true, 1.1f}, {0.45, true, 1}, {1.9, true, 1},    {1.95, false, 1},
  };
  double now = 0;
  for (Sample s : samples) {
    rt.Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(banner.ActiveSelf(), s.active) << "at " << s.at;
    EXPECT_NEAR(banner.LocalScale().x, s.scaleX, 1e-3) << "at " << s.at;
    EXPECT_EQ(done, s.at >= 1.95 ? 1 : 0) << "at " << s.at;
  }
  EXPECT_EQ(banner.LocalScale(), glm::vec3(1)) << "back exactly where it started";
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST(TweenSequenceTest, StepsNeitherReplaceNorAreReplaced) {
  // Three position motions of one object overlap: a plain y motion already running when
  // the sequence's x step begins, and a plain z motion that begins while the step runs.
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& crab = rt.CreateObject("Crab");
  int plainDone = 0, stepDone = 0, seqDone = 0;
  auto plain = [&] { ++plainDone; };
  tweens.MoveLocalAxis(crab, Axis::Y, 7, 0.5f).OnComplete(plain);
  tweens.MoveLocalAxis(crab, Axis::Z, -3, 0.2f).Delay(0.6).OnComplete(plain);
  tweens.Sequence(&crab)
      .Insert(0.1, tweens.MoveLocalAxis(crab, Axis::X, 5, 0.8f).OnComplete([&] { ++stepDone; }))
      .OnComplete([&] { ++seqDone; });
  rt.Seconds(0.7);
  EXPECT_NEAR(crab.LocalPosition().x, 3.75f, 1e-3);
  rt.Seconds(0.2);
  EXPECT_EQ(crab.LocalPosition(), glm::vec3(5, 7, -3));
  EXPECT_EQ(plainDone, 2);
  EXPECT_EQ(stepDone, 1);
  EXPECT_EQ(seqDone, 1);
}

TEST(TweenSequenceTest, LoopsReplayTheWholeTimeline) {
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& eel = rt.CreateObject("Eel");
  int calls = 0, done = 0;
  tweens.Sequence()
      .AppendCallback([&] { ++calls; })
      .Append(tweens.MoveLocalAxis(eel, Axis::X, 10, 0.5f).Delay(0.1))
      .Loops(2, LoopType::Restart)
      .OnComplete([&] { ++done; });
  rt.Seconds(0.35);
  EXPECT_NEAR(eel.LocalPosition().x, 5, 1e-3);
  EXPECT_EQ(calls, 1);
  rt.Seconds(0.5);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(eel.LocalPosition().x, 3, 1e-3) << "the second play starts again from x = 0";
  rt.Seconds(0.35);
  EXPECT_EQ(eel.LocalPosition().x, 10);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace didud
