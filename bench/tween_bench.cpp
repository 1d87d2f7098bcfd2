// Tweens at scale: 64,000 motions of one float each (an object's local height), mixed eases,
// a fifth delayed, a fifth looping, every one with a completion call that issues it again,
// against tweeny's own tween objects driving the same objects; and the tween step when
// nothing runs.

// tweeny's headers use fixed-width integers without including <cstdint> (GCC 12 objects).
#include <cstdint>

#include <tweeny/tweeny.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {
namespace {

constexpr int kTweens = 64000;
constexpr double kFrame = 1.0 / 60;

struct TweenPlan {
  Ease ease;
  float duration;  // s
  float delay;     // s; 0 for four fifths
  int loops;       // 1 for four fifths
  LoopType type;
  float to;
};

std::vector<TweenPlan> MakePlans() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> ease(0, kEaseCount - 1);
  std::uniform_real_distribution<float> duration(0.5f, 2.0f), delay(0.1f, 1.0f), to(-50, 50);
  std::vector<TweenPlan> plans(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    TweenPlan& s = plans[i];
    s.ease = static_cast<Ease>(ease(random));  // random order: grouping is the manager's job
    s.duration = duration(random);
    s.delay = i % 5 == 0 ? delay(random) : 0;
    s.loops = i % 5 == 1 ? 3 : 1;
    s.type = i % 10 == 1 ? LoopType::PingPong : LoopType::Restart;
    s.to = to(random);
  }
  return plans;
}

// The 64,000 objects both sides drive, made once: each benchmark run would otherwise build
// them in the memory the previous run freed, scattered, and time the heap's history.
struct Shoal {
  HeadlessRuntime rt;
  std::vector<Object*> fish;  // live for the whole program
  Shoal() {
    for (int i = 0; i < kTweens; ++i) fish.push_back(&rt.CreateObject("Fish"));
  }
};
Shoal& TheShoal() {
  static Shoal* shoal = new Shoal;  // never destroyed: tearing 64,000 objects down is slow
  return *shoal;
}

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations.load() - before) / state.iterations());
}

// Ours: every completion issues the same motion again, back the other way.
class OurScene {
 public:
  OurScene() : rt_(TheShoal().rt), objects_(TheShoal().fish), plans_(MakePlans()) {
    for (int i = 0; i < kTweens; ++i) Issue(i);
  }
  ~OurScene() {
    for (Object* fish : objects_) rt_.Tweens().KillAll(*fish);
    rt_.Tweens().Update(kFrame);  // lets the killed motions go
  }
  void Frame() { rt_.Tweens().Update(kFrame); }
  size_t Count() const { return rt_.Tweens().Count(); }
  long completions = 0;

 private:
  void Issue(int i) {
    TweenPlan& s = plans_[i];
    s.to = -s.to;
    Tween t = rt_.Tweens()
                  .MoveLocalAxis(*objects_[i], Axis::Y, s.to, s.duration)
                  .Ease(s.ease)
                  .OnComplete([this, i] {
                    ++completions;
                    Issue(i);
                  });
    if (s.delay > 0) t.Delay(s.delay);
    if (s.loops > 1) t.Loops(s.loops, s.type);
  }

  HeadlessRuntime& rt_;
  const std::vector<Object*>& objects_;
  std::vector<TweenPlan> plans_;
};

// tweeny: the same motions as tween<float> objects stepped in milliseconds; a delay is a
// held first segment, loops and completion are counted by hand, as a user of it would.
class TweenyScene {
 public:
  TweenyScene() : objects_(TheShoal().fish), plans_(MakePlans()) {
    items_.resize(kTweens);
    for (int i = 0; i < kTweens; ++i) Make(i);
  }
  void Frame() {
    for (Item& item : items_) {
      float y = item.tween.step(kStepMs);
      Object& o = *item.object;
      glm::vec3 p = o.LocalPosition();
      p.y = y;
      o.SetLocalPosition(p);
      bool atEnd = item.backward ? item.tween.progress() <= 0.0f : item.tween.progress() >= 1.0f;
      if (!atEnd) continue;
      if (item.pingPong && !item.backward) {
        item.tween.backward();
        item.backward = true;
        continue;
      }
      if (item.backward) {
        item.tween.forward();
        item.backward = false;
      }
      if (--item.playsLeft > 0) {
        item.tween.seek(0.0f, true);
        continue;
      }
      item.done();
      item.playsLeft = item.plays;
      item.tween.seek(0.0f, true);
    }
  }
  long completions = 0;

 private:
  static constexpr int32_t kStepMs = 17;

  struct Item {
    tweeny::tween<float> tween;
    Object* object = nullptr;
    int plays = 1;
    int playsLeft = 1;
    bool pingPong = false;
    bool backward = false;
    std::function<void()> done;
  };

  template <class Curve>
  static tweeny::tween<float> Build(float from, const TweenPlan& s, Curve curve) {
    auto ms = [](float seconds) { return static_cast<uint16_t>(seconds * 1000); };
    if (s.delay > 0)
      return tweeny::from(from)
          .to(from)
          .during(ms(s.delay))
          .to(s.to)
          .during(ms(s.duration))
          .via(1, curve);
    return tweeny::from(from).to(s.to).during(ms(s.duration)).via(curve);
  }

  void Make(int i) {
    const TweenPlan& s = plans_[i];
    Item& item = items_[i];
    float from = objects_[i]->LocalPosition().y;
    using E = tweeny::easing;
    switch (s.ease) {
      case Ease::Linear:
        item.tween = Build(from, s, E::linear);
        break;
      case Ease::OutExpo:
        item.tween = Build(from, s, E::exponentialOut);
        break;
      case Ease::OutBack:
        item.tween = Build(from, s, E::backOut);
        break;
      case Ease::InBack:
        item.tween = Build(from, s, E::backIn);
        break;
      case Ease::InSine:
        item.tween = Build(from, s, E::sinusoidalIn);
        break;
      case Ease::OutSine:
        item.tween = Build(from, s, E::sinusoidalOut);
        break;
      case Ease::InOutSine:
        item.tween = Build(from, s, E::sinusoidalInOut);
        break;
    }
    item.object = objects_[i];
    item.plays = item.playsLeft = s.loops;
    item.pingPong = s.type == LoopType::PingPong;
    item.done = [this] { ++completions; };
  }

  const std::vector<Object*>& objects_;
  std::vector<TweenPlan> plans_;
  std::vector<Item> items_;
};

void BM_TweenFrame64k(benchmark::State& state) {
  OurScene scene;
  // Twenty seconds: every list has reached its steady size.
  for (int i = 0; i < 1200; ++i) scene.Frame();
  long completionsBefore = scene.completions;
  long before = bench::allocations.load();
  for (auto _ : state) scene.Frame();
  ReportAllocations(state, before);
  state.counters["running"] = static_cast<double>(scene.Count());
  state.counters["completions/frame"] = benchmark::Counter(
      static_cast<double>(scene.completions - completionsBefore) / state.iterations());
}
// The machine these run on is shared; the fastest repetition is the one least disturbed.
double Fastest(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_TweenFrame64k)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_TweenyFrame64k(benchmark::State& state) {
  TweenyScene scene;
  for (int i = 0; i < 1200; ++i) scene.Frame();
  long completionsBefore = scene.completions;
  for (auto _ : state) scene.Frame();
  state.counters["completions/frame"] = benchmark::Counter(
      static_cast<double>(scene.completions - completionsBefore) / state.iterations());
}
BENCHMARK(BM_TweenyFrame64k)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

// A completion and the re-issue it triggers: 10,000 motions of one frame, each issuing the
// next when it ends, so every frame ends and begins all of them; the time is per motion.
// Target: 100 ns.
class Relay {
 public:
  static constexpr int kCount = 10000;
  Relay() : rt_(TheShoal().rt) {
    for (int i = 0; i < kCount; ++i) Issue(i);
  }
  ~Relay() {
    for (int i = 0; i < kCount; ++i) rt_.Tweens().KillAll(*TheShoal().fish[i]);
    rt_.Tweens().Update(kFrame);
  }
  void Frame() { rt_.Tweens().Update(kFrame); }
  long completions = 0;

 private:
  void Issue(int i) {
    rt_.Tweens()
        .MoveLocalAxis(*TheShoal().fish[i], Axis::X, static_cast<float>(completions % 7), 0.01f)
        .OnComplete([this, i] {
          ++completions;
          Issue(i);
        });
  }
  HeadlessRuntime& rt_;
};

void BM_TweenCompleteAndReissue(benchmark::State& state) {
  Relay relay;
  for (int i = 0; i < 60; ++i) relay.Frame();
  long before = bench::allocations.load(), completionsBefore = relay.completions;
  for (auto _ : state) relay.Frame();
  ReportAllocations(state, before);
  state.counters["completions/frame"] = benchmark::Counter(
      static_cast<double>(relay.completions - completionsBefore) / state.iterations());
  state.SetItemsProcessed(relay.completions - completionsBefore);
}
BENCHMARK(BM_TweenCompleteAndReissue)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

void BM_TweenFrameIdle(benchmark::State& state) {
  HeadlessRuntime rt;
  Object& fish = rt.CreateObject("Fish");
  rt.Tweens().MoveLocal(fish, {1, 0, 0}, 0.1f);
  for (int i = 0; i < 10; ++i) rt.Tweens().Update(kFrame);  // ended: every list empty again
  long before = bench::allocations.load();
  for (auto _ : state) rt.Tweens().Update(kFrame);
  ReportAllocations(state, before);
}
BENCHMARK(BM_TweenFrameIdle);

}  // namespace
}  // namespace didud

BENCHMARK_MAIN();
