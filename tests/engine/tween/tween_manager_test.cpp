// Motions: replacement, kinds, activity, speed, loops, completion calls and KillAll.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {
namespace {

// Checks that motions issued on one object replace, halt, loop, complete and die as promised, with
// a fresh headless runtime for each test or case. A test issues motions through the runtime's
// tween manager, steps time with Seconds or Frames, then reads the object's transform, counters
// raised by completion calls, and the manager's Count. The frame step is fixed, so exact end
// values can be compared with EXPECT_EQ, while values halfway get a tolerance. Two small
// components serve the tests that need a method called by name or a motion issued from within a
// frame.
class Pauser : public Component {
 public:
  static constexpr const char* kTypeName = "Pauser";
  // Lists both methods under the names that OnComplete(component, "name") looks up. Heal is listed
  // although it takes a float, so that a name which exists but does not fit a completion call can
  // be tried as well.
  static void Describe(TypeBuilder<Pauser>& type) {
    type.Method("PauseEverything", &Pauser::PauseEverything).Method("Heal", &Pauser::Heal);
  }
  int pauses = 0;
  void PauseEverything() { ++pauses; }
  void Heal(float) {}
};

// Issues a motion from inside a frame, the way game code does.
class Starter : public Component {
 public:
  static constexpr const char* kTypeName = "Starter";
  // Points at the test's own counter, so it must be set before the motion ends and the counter
  // must outlive the runtime's frames.
  int* completions = nullptr;
  bool issued = false;
  void OnUpdate() override {
    // OnUpdate runs again in later frames. Without this guard each frame would issue another x
    // motion, which would replace the one before it, and none would reach its completion.
    if (issued) return;
    issued = true;
    GetRuntime().Tweens().MoveLocalAxis(Owner(), Axis::X, 1, 0.5f).OnComplete([this] {
      ++*completions;
    });
  }
};

// Handed to the runtime by the tests that add Pauser or Starter; the others construct it bare.
HeadlessDef WithTypes() {
  return {.registerTypes = [](TypeRegistry& r) {
    r.Register<Pauser>();
    r.Register<Starter>();
  }};
}

// Euler angles come back in 0..360, so 359.99 and 0 are the same tilt.
float AngleGap(float a, float b) {
  // The gap is measured round the circle. For 350 and 0 the remainder is 350, and the smaller of
  // 350 and 360 - 350 gives 10.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(TweenReplaceTest, SlideOutReplacesTheSlideInWithoutItsCompletion) {
  // Both wait 0.2 s and slide for 0.55 s. The slide-out is issued in the same frame, while
  // the slide-in waits, while it runs, and (the control) after it ended.
  struct Case {
    // Seconds after the slide-in was issued. The slide-in runs from 0.2 to 0.75, so the four cases
    // fall before, during and after that span.
    double outIssuedAt;
    bool inCompletes;
    const char* when;
  };
  // Replacement happens when the later motion begins, not when it is issued. Issued at 0.4, the
  // slide-out begins at 0.6 and cuts the slide-in short of its end at 0.75; issued at 0.8, it
  // finds the slide-in already completed.
  for (Case c : {Case{0.0, false, "issued together"}, Case{0.1, false, "slide-in waiting"},
                 Case{0.4, false, "slide-in running"}, Case{0.8, true, "slide-in done"}}) {
    SCOPED_TRACE(c.when);
    HeadlessRuntime rt;
    TweenManager& tweens = rt.Tweens();
    Object& panel = rt.CreateObject("Panel");
    panel.SetLocalPosition({600, 0, 0});
    int inDone = 0, outDone = 0;
    // An unrelated motion that ends its wait first: what the manager does with it must not
    // change which of two slides issued together is left running.
    tweens
        .Value(
            0, 1, 0.05f, [](float) {}, &panel)
        .Delay(0.1);
    tweens.MoveLocalAxis(panel, Axis::X, 0, 0.55f).Delay(0.2).OnComplete([&] { ++inDone; });
    rt.Seconds(c.outIssuedAt);
    tweens.MoveLocalAxis(panel, Axis::X, -600, 0.55f).Delay(0.2).OnComplete([&] { ++outDone; });
    float atIssue = panel.LocalPosition().x;
    rt.Seconds(0.15);
    // Holds for the 0.4 case alone: 0.15 s later the slide-out still has 0.05 s to wait, so the
    // panel must have kept moving left under the slide-in.
    if (c.outIssuedAt > 0.2 && c.outIssuedAt < 0.75) {
      EXPECT_LT(panel.LocalPosition().x, atIssue - 50) << "the waiting slide-out leaves it alone";
    }
    // Together with the 0.15 s above this covers the slide-out's 0.2 s wait and 0.55 s run, with
    // time to spare for a slide-in wrongly left alive to show itself.
    rt.Seconds(1.5);
    EXPECT_EQ(inDone, c.inCompletes ? 1 : 0);
    EXPECT_EQ(outDone, 1);
    EXPECT_EQ(panel.LocalPosition().x, -600);
    EXPECT_EQ(tweens.Count(), 0u);
  }
}

TEST(TweenReplaceTest, StaggeredTiltsIssuedTogetherEachPlayInTurn) {
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& sign = rt.CreateObject("Sign");
  std::vector<int> order;
  // The three tilts meet end to end: 0 to 0.15, 0.15 to 0.45, 0.45 to 0.6. A tilt that ends in the
  // very frame the next begins must complete rather than count as replaced, or its number would be
  // absent from the order.
  tweens.RotateLocal(sign, {0, 0, 10}, 0.15f).OnComplete([&] { order.push_back(1); });
  tweens.RotateLocal(sign, {0, 0, -10}, 0.3f).Delay(0.15).OnComplete([&] { order.push_back(2); });
  tweens.RotateLocal(sign, {0, 0, 0}, 0.15f).Delay(0.45).OnComplete([&] { order.push_back(3); });

  // Samples at each tilt's end and halfway through the second: 10 -> -10 passes 0, not 180.
  struct Sample {
    double at;
    float z;
  };
  double now = 0;
  // The third sample is 350 because a tilt of -10 is read back in 0..360.
  for (Sample s : {Sample{0.15, 10}, Sample{0.3, 0}, Sample{0.45, 350}, Sample{0.6, 0}}) {
    rt.Seconds(s.at - now);
    now = s.at;
    EXPECT_LT(AngleGap(sign.LocalEulerAngles().z, s.z), 0.01f) << "at " << s.at;
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TweenRotateTest, EachAxisTakesTheShorterWay) {
  struct Case {
    float from, to, halfway;
  };
  // The halfway angle tells the two ways round apart. From 90 to 300 is +210 one way and -150 the
  // other, so the shorter passes 90 - 75 = 15; the longer would pass 195.
  for (Case c : {Case{350, 10, 0}, Case{10, 350, 0}, Case{0, 270, 315}, Case{90, 300, 15}}) {
    HeadlessRuntime rt;
    Object& fin = rt.CreateObject("Fin");
    fin.SetLocalEulerAngles({0, c.from, 0});
    rt.Tweens().RotateLocal(fin, {0, c.to, 0}, 1);
    rt.Seconds(0.5);
    EXPECT_LT(AngleGap(fin.LocalEulerAngles().y, c.halfway), 0.01f) << c.from << "->" << c.to;
    rt.Seconds(0.5);
    EXPECT_LT(AngleGap(fin.LocalEulerAngles().y, c.to), 0.01f) << c.from << "->" << c.to;
  }
}

TEST(TweenKindsTest, DifferentKindsAndValueMotionsOnOneObjectRunTogether) {
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& fish = rt.CreateObject("Fish");
  int done = 0;
  float glow = 0, fade = 0;
  auto count = [&] { ++done; };
  tweens.MoveLocal(fish, {4, 0, 0}, 1).OnComplete(count);
  tweens.RotateLocal(fish, {0, 90, 0}, 1).OnComplete(count);
  tweens.Scale(fish, {3, 3, 3}, 1).OnComplete(count);
  // Value motions never replace one another, target or not.
  tweens
      .Value(
          0, 1, 1, [&](float v) { glow = v; }, &fish)
      .OnComplete(count);
  tweens
      .Value(
          1, 0, 1, [&](float v) { fade = v; }, &fish)
      .OnComplete(count);

  rt.Seconds(0.5);
  EXPECT_NEAR(fish.LocalPosition().x, 2, 1e-3);
  EXPECT_NEAR(fish.LocalEulerAngles().y, 45, 1e-2);
  EXPECT_NEAR(fish.LocalScale().x, 2, 1e-3);
  EXPECT_NEAR(glow, 0.5f, 1e-3);
  EXPECT_NEAR(fade, 0.5f, 1e-3);
  rt.Seconds(0.5);
  // Three transform motions and two value motions, none of which has displaced another.
  EXPECT_EQ(done, 5);
  EXPECT_EQ(fish.LocalScale(), glm::vec3(3));
  EXPECT_EQ(glow, 1);
  EXPECT_EQ(fade, 0);
}

TEST(TweenActivityTest, HaltsWhileTheObjectIsInactiveAndResumesWhereItStopped) {
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& dialog = rt.CreateObject("Dialog");
  Object& panel = rt.CreateObject("Panel", &dialog);
  int done = 0;
  float value = 0;
  tweens.MoveLocalAxis(panel, Axis::X, 10, 1).OnComplete([&] { ++done; });
  // The wait outlasts the 0.5 s before the halt, so the halt catches this motion waiting and the
  // move above it running.
  tweens
      .Value(
          0, 1, 0.5f, [&](float v) { value = v; }, &panel)
      .Delay(0.75);

  rt.Seconds(0.5);
  // Activity is judged through the parents: closing the dialog must halt motions whose target is
  // its child.
  dialog.SetActive(false);  // the panel itself stays flagged active
  float halted = panel.LocalPosition().x;
  EXPECT_NEAR(halted, 5, 1e-3);
  rt.Seconds(2);
  EXPECT_EQ(panel.LocalPosition().x, halted);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(value, 0) << "its delay halts too";

  dialog.SetActive(true);
  // The motions' own clock now stands at 0.5 + 0.25 = 0.75 s. The move is three quarters done, and
  // the value's wait has only just run out.
  rt.Seconds(0.25);
  EXPECT_NEAR(panel.LocalPosition().x, 7.5f, 1e-3);
  EXPECT_NEAR(value, 0, 1e-4) << "the rest of its delay comes first";
  rt.Seconds(0.25);
  EXPECT_EQ(panel.LocalPosition().x, 10);
  EXPECT_EQ(done, 1);
  // At 1 s of the motions' own time the value is 0.25 s into its 0.5 s run.
  EXPECT_NEAR(value, 0.5f, 1e-3);
  rt.Seconds(0.25);
  EXPECT_EQ(value, 1);
}

TEST(TweenActivityTest, DestroyedTargetDropsItsMotionsSilently) {
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& coin = rt.CreateObject("Coin");
  int done = 0;
  auto count = [&] { ++done; };
  tweens.MoveLocal(coin, {0, 5, 0}, 1).OnComplete(count);
  tweens.Scale(coin, {2, 2, 2}, 1).Delay(0.5).OnComplete(count);
  tweens
      .Value(
          0, 1, 1, [](float) {}, &coin)
      .OnComplete(count);
  // A sequence given a target goes with that target too. At the 0.1 s mark, when the coin is
  // destroyed, neither its callback at 0.2 s nor its completion has come.
  tweens.Sequence(&coin).AppendInterval(0.2).AppendCallback(count).OnComplete(count);
  rt.Seconds(0.1);
  rt.Destroy(coin);
  rt.Seconds(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.Count(), 0u);
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

TEST(TweenTimingTest, AMotionIssuedDuringAFrameStartsWithTheNextOne) {
  // 0.5 s is 30 frames whether the motion is issued between frames or by a component's
  // frame update; a frame's step must not count for a motion issued after the clock moved.
  HeadlessRuntime rt(WithTypes());
  int done = 0;
  Object& between = rt.CreateObject("Between");
  rt.Tweens().MoveLocalAxis(between, Axis::X, 1, 0.5f).OnComplete([&] { ++done; });
  // One frame short of the end, to catch a motion that gains a step.
  rt.Frames(29);
  EXPECT_EQ(done, 0);
  rt.Frames(1);
  EXPECT_EQ(done, 1);

  rt.CreateObject("Inside").AddComponent<Starter>()->completions = &done;
  // The motion is issued during the first of these frames, which does not count towards it, so it
  // has had 29 of its 30 steps when they are over.
  rt.Frames(30);  // issued in the first of these
  EXPECT_EQ(done, 1);
  rt.Frames(1);
  EXPECT_EQ(done, 2);
}

TEST(TweenTimingTest, AMotionThatEndsOrIsKilledInItsFirstFrameLeavesNothingBehind) {
  // Shorter than a frame, with and without a wait; and a value motion whose own setter
  // kills it the first time it runs, with and without a wait.
  struct Case {
    double delay;
    bool killsItself;
    const char* what;
  };
  for (Case c : {Case{0, false, "ends at once"}, Case{0.05, false, "ends as its wait does"},
                 Case{0, true, "kills itself"}, Case{0.05, true, "kills itself after a wait"}}) {
    SCOPED_TRACE(c.what);
    HeadlessRuntime rt;
    TweenManager& tweens = rt.Tweens();
    Object& fish = rt.CreateObject("Fish");
    int done = 0, writes = 0;
    // Declared ahead of the setter, which captures it by reference and kills through it. That
    // works because the setter first runs in a later frame, once the handle has been assigned.
    Tween motion;
    if (c.killsItself) {
      motion = tweens.Value(
          0, 1, 1.0f,
          [&](float) {
            ++writes;
            motion.Kill();
          },
          &fish);
    } else {
      motion = tweens.MoveLocalAxis(fish, Axis::X, 5, 0.001f);
    }
    motion.Delay(c.delay).OnComplete([&] { ++done; });
    rt.Seconds(0.2);
    EXPECT_EQ(done, c.killsItself ? 0 : 1);
    // A single write shows that no further value is set after the kill, and none of the killed
    // motion's completion calls follows.
    EXPECT_EQ(writes, c.killsItself ? 1 : 0);
    EXPECT_EQ(fish.LocalPosition().x, c.killsItself ? 0 : 5);
    EXPECT_EQ(tweens.Count(), 0u);
    // What it held is given out once, not twice: two motions issued now both arrive.
    Object& a = rt.CreateObject("A");
    Object& b = rt.CreateObject("B");
    tweens.MoveLocalAxis(a, Axis::Y, 1, 0.1f);
    tweens.MoveLocalAxis(b, Axis::Y, 2, 0.1f);
    // Were one freed slot handed to both motions, the second would overwrite the first and A would
    // not arrive.
    rt.Seconds(0.2);
    EXPECT_EQ(a.LocalPosition().y, 1);
    EXPECT_EQ(b.LocalPosition().y, 2);
    EXPECT_EQ(tweens.Count(), 0u);
  }
}

TEST(TweenSpeedTest, DurationIsDistanceOverSpeedMeasuredWhenTheMotionBegins) {
  HeadlessRuntime rt;
  Object& lift = rt.CreateObject("Lift");
  lift.SetLocalPosition({0, 400, 0});
  int done = 0;
  // "Move to local height 420 at 4 units per second", after a wait in which it drops to 380.
  rt.Tweens().MoveLocalAxis(lift, Axis::Y, 420, 4).SpeedBased().Delay(1).OnComplete([&] {
    ++done;
  });
  rt.Seconds(0.5);
  lift.SetLocalPosition({0, 380, 0});
  // At its start the distance is 420 - 380 = 40, so it takes 10 s. After 9.9 s it has covered 39.6
  // units and stands at 419.6.
  rt.Seconds(0.5 + 9.9);
  EXPECT_EQ(done, 0) << "40 units at 4/s take 10 s, not the 5 s of the distance at issue";
  EXPECT_NEAR(lift.LocalPosition().y, 419.6f, 1e-2);
  rt.Seconds(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(lift.LocalPosition().y, 420);
}

TEST(TweenLoopTest, LoopsRestartOrGoThereAndBack) {
  struct Sample {
    double at;
    float x;
  };
  struct Case {
    // Restart counts single plays, so 2 lasts 2 s. PingPong counts round trips, so 1 also lasts 2
    // s and 2 lasts 4 s, each ending back at 0. With -1 the motion goes on until it is stopped.
    int count;
    LoopType type;
    std::vector<Sample> samples;
    double end;  // -1: never
    float last;
  };
  const Case cases[] = {
      {2, LoopType::Restart, {{0.5, 5}, {1.5, 5}}, 2, 10},
      {1, LoopType::PingPong, {{0.5, 5}, {1.0, 10}, {1.5, 5}}, 2, 0},
      {2, LoopType::PingPong, {{1.5, 5}, {2.5, 5}, {3.0, 10}}, 4, 0},
      {-1, LoopType::PingPong, {{10.5, 5}, {11.0, 10}, {11.5, 5}}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.count << (c.type == LoopType::Restart ? " restart" : " ping-pong"));
    HeadlessRuntime rt;
    Object& buoy = rt.CreateObject("Buoy");
    int done = 0;
    Tween motion = rt.Tweens().MoveLocalAxis(buoy, Axis::X, 10, 1).Loops(c.count, c.type);
    motion.OnComplete([&] { ++done; });
    double now = 0;
    for (Sample s : c.samples) {
      rt.Seconds(s.at - now);
      now = s.at;
      EXPECT_NEAR(buoy.LocalPosition().x, s.x, 1e-3) << "at " << s.at;
      EXPECT_EQ(done, 0) << "at " << s.at;
    }
    // An endless motion has no last position to check; it must merely stay active and never
    // complete.
    if (c.end < 0) {
      rt.Seconds(20);
      EXPECT_TRUE(motion.IsActive());
      EXPECT_EQ(done, 0);
      continue;
    }
    rt.Seconds(c.end - now);
    EXPECT_EQ(buoy.LocalPosition().x, c.last);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(motion.IsActive());
  }
}

TEST(TweenCompletionTest, CallsAMethodByNameOnAComponent) {
  HeadlessRuntime rt(WithTypes());
  TweenManager& tweens = rt.Tweens();
  Object& game = rt.CreateObject("Game");
  auto* pauser = game.AddComponent<Pauser>();
  Object& panel = rt.CreateObject("Panel");
  tweens.MoveLocalAxis(panel, Axis::Y, 1, 0.5f).OnComplete(*pauser, "PauseEverything");
  tweens.Sequence().AppendInterval(0.25).OnComplete(*pauser, "PauseEverything");
  // A content mistake: logged, and the motion runs on without a completion call.
  tweens.Scale(panel, {2, 2, 2}, 0.5f).OnComplete(*pauser, "PauseEverythin");
  tweens.Scale(game, {2, 2, 2}, 0.5f).OnComplete(*pauser, "Heal");
  // Both errors are there before any frame has run: the name and the parameters are checked when
  // OnComplete is called, not when the motion ends.
  EXPECT_EQ(rt.Log().ErrorCount(), 2u);
  EXPECT_TRUE(rt.Log().Contains("Pauser has no method PauseEverythin"));

  rt.Seconds(0.45);
  EXPECT_EQ(pauser->pauses, 1) << "the sequence's";
  rt.Seconds(0.05);
  EXPECT_EQ(pauser->pauses, 2);
  EXPECT_EQ(panel.LocalScale(), glm::vec3(2));

  // The component goes before its motion ends: nothing is called.
  Object& gone = rt.CreateObject("Gone");
  auto* lost = gone.AddComponent<Pauser>();
  tweens.MoveLocalAxis(panel, Axis::Y, 2, 0.5f).OnComplete(*lost, "PauseEverything");
  // The motion's target is the panel, which lives on, so the motion must run to its end and only
  // the call to the destroyed component is dropped.
  rt.Destroy(gone);
  rt.Seconds(1);
  EXPECT_EQ(panel.LocalPosition().y, 2);
  EXPECT_EQ(pauser->pauses, 2);
}

TEST(TweenKillTest, KillAllStopsWaitingRunningAndSequencesWithoutCompletion) {
  HeadlessRuntime rt;
  TweenManager& tweens = rt.Tweens();
  Object& shark = rt.CreateObject("Shark");
  Object& other = rt.CreateObject("Other");
  int done = 0, called = 0, otherDone = 0;
  auto count = [&] { ++done; };
  // One motion of each state at 0.25 s: a running move, a scale still waiting, a running value
  // motion and a sequence before its first callback. Handle() turns the sequence into a plain
  // Tween so that it fits the list.
  std::vector<Tween> mine = {
      tweens.MoveLocal(shark, {10, 0, 0}, 1).OnComplete(count),
      tweens.Scale(shark, {2, 2, 2}, 1).Delay(1).OnComplete(count),
      tweens
          .Value(
              0, 1, 1, [&](float) { ++called; }, &shark)
          .OnComplete(count),
      tweens.Sequence(&shark).AppendInterval(0.5).AppendCallback(count).OnComplete(count).Handle(),
  };
  Tween theirs = tweens.MoveLocal(other, {1, 0, 0}, 1).OnComplete([&] { ++otherDone; });
  rt.Seconds(0.25);

  tweens.KillAll(shark);
  glm::vec3 stopped = shark.LocalPosition();
  int calls = called;
  for (const Tween& t : mine) EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(theirs.IsActive());
  // Only the other object's move is left.
  EXPECT_EQ(tweens.Count(), 1u);
  rt.Seconds(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(called, calls);
  EXPECT_EQ(shark.LocalPosition(), stopped);
  EXPECT_EQ(shark.LocalScale(), glm::vec3(1));
  EXPECT_EQ(otherDone, 1);

  // A stale handle does nothing, even once its slot serves a new motion.
  Tween fresh = tweens.MoveLocal(other, {2, 0, 0}, 0.5f);
  for (Tween t : mine) t.Kill();
  // Had these reached the fresh motion, it would still be waiting at 0.5 s, or its end would have
  // raised done.
  mine[0].Delay(5).Ease(Ease::InBack).OnComplete(count);
  EXPECT_TRUE(fresh.IsActive());
  rt.Seconds(0.5);
  EXPECT_EQ(other.LocalPosition().x, 2);
  EXPECT_EQ(done, 0);

  fresh = tweens.MoveLocal(other, {3, 0, 0}, 0.5f).OnComplete(count);
  rt.Seconds(0.25);
  // Halfway from 2 to 3, so the object must rest at 2.5.
  fresh.Kill();
  rt.Seconds(0.5);
  EXPECT_NEAR(other.LocalPosition().x, 2.5f, 1e-3) << "Kill stops it where it is";
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace didud
