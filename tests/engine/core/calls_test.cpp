// By-name calls: messages, delayed calls, routines.

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/delayed_calls.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine_runner.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/headless_runtime.h"
#include "support/hook_recorder.h"

namespace didud {
namespace {

using test::HookRecorder;

// Offers HookRecorder to a runtime from its construction on; the routine tests register their type
// through Types() afterwards instead.
HeadlessDef WithRecorder() {
  return {.registerTypes = [](TypeRegistry& r) { r.Register<HookRecorder>(); }};
}

TEST(MessageTest, ReachesEveryListingComponentOfAnActiveObjectOnly) {
  HeadlessRuntime rt(WithRecorder());
  Object& target = rt.CreateObject("Target");
  auto* first = target.AddComponent<HookRecorder>();
  auto* second = target.AddComponent<HookRecorder>();
  second->SetEnabled(false);

  target.SendMessage("Ping");
  target.SendMessage("Add", 3);
  target.SendMessage("Add", 2.0f);  // a float reaches an int method as a number
  EXPECT_EQ(first->pings, 1);
  EXPECT_EQ(second->pings, 1) << "a disabled component still answers messages";
  // 3 from the int call plus 2 from the float call.
  EXPECT_EQ(first->added, 5);

  target.SendMessage("NobodyListsThis");
  target.SendMessage("Ping", std::string("text"));  // a method without argument takes any call
  EXPECT_EQ(rt.Log().ErrorCount(), 0u) << "no receiver means nothing happens";

  // A string cannot become an int, so the call is dropped with an error and the sum stays at 5.
  target.SendMessage("Add", std::string("three"));
  EXPECT_EQ(first->added, 5);
  EXPECT_TRUE(rt.Log().Contains("message Add takes int, not string"));

  target.SetActive(false);
  target.SendMessage("Ping");
  // One from the plain Ping and one from the Ping with a text argument; the call while inactive
  // added nothing.
  EXPECT_EQ(first->pings, 2) << "messages skip inactive objects";
  EXPECT_TRUE(first->Call("Ping")) << "a direct call reaches the component in any state";
  EXPECT_EQ(first->pings, 3);
}

TEST(DelayedCallTest, RunsOnGameTimeEvenWhileInactiveAndCancels) {
  HeadlessRuntime rt(WithRecorder());
  std::vector<std::string> journal;
  // The pointer is static and aims at a local, so it has to be reset before this test returns.
  HookRecorder::journal = &journal;
  Object& owner = rt.CreateObject("Owner");
  auto* recorder = owner.AddComponent<HookRecorder>();
  // Drops what adding the component wrote, leaving only the entries checked below.
  journal.clear();

  recorder->Invoke("Later", 0.5);
  recorder->Invoke("Ping", 0.5);
  recorder->Invoke("Ping", 1.0);
  owner.SetActive(false);
  // Just short of the 0.5 due time. The next 0.1 reaches 0.55, which runs Later and the first Ping
  // and leaves the Ping due at 1.0 waiting.
  rt.Seconds(0.45);
  EXPECT_EQ(recorder->pings, 0);
  rt.Seconds(0.1);
  EXPECT_EQ(recorder->pings, 1) << "runs while the object is inactive";
  EXPECT_EQ(journal, (std::vector<std::string>{"Owner:disabled", "Owner:later"}));

  // Takes out the Ping still due at 1.0; the run below reaches about 1.55 and would have fired it.
  recorder->CancelInvoke("Ping");
  recorder->Invoke("Later", 0.2);
  rt.Seconds(1.0);
  EXPECT_EQ(recorder->pings, 1) << "cancelled by name";
  EXPECT_EQ(journal.back(), "Owner:later") << "other names are left alone";

  recorder->Invoke("Ping", 0.1);
  recorder->Invoke("Later", 0.1);
  recorder->CancelInvoke();
  rt.Seconds(0.5);
  EXPECT_EQ(recorder->pings, 1) << "all cancelled at once";
  EXPECT_EQ(rt.Delayed().Count(), 0u);

  // Add needs an argument, which a delayed call cannot supply. The error comes from Invoke itself:
  // no frame runs before the check.
  recorder->Invoke("Add", 1.0);
  EXPECT_TRUE(rt.Log().Contains("no method Add without arguments"));
  // The runtime was declared before the vector and so outlives it; a hook running after the vector
  // is gone must not find it here.
  HookRecorder::journal = nullptr;
}

TEST(DelayedCallTest, GoesWithItsComponent) {
  HeadlessRuntime rt(WithRecorder());
  Object& owner = rt.CreateObject("Owner");
  owner.AddComponent<HookRecorder>()->Invoke("Ping", 0.5);
  rt.Destroy(owner);
  // Goes past the 0.5 due time, so a call that outlived its component would come due here.
  rt.Seconds(1.0);
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

// A routine that counts its steps, for the routine tests.
class Stepper : public Component {
 public:
  static constexpr const char* kTypeName = "Stepper";
  int steps = 0;
  bool flag = false;
  // Never finishes by itself: it ends through its handle, or when its object is deactivated or
  // destroyed.
  Routine Count(double wait) {
    for (;;) {
      co_await Wait(wait);
      ++steps;
    }
  }
  Routine WaitThenFlag() {
    // The condition reads a member through this, so the routine must not outlive the component.
    co_await Until([this] { return flag; });
    ++steps;
    co_await NextFrame();
    ++steps;
  }
  Routine DeactivateSelf() {
    co_await NextFrame();
    // Ends this very routine while its body is running, so the coroutine has to stay intact until
    // the next co_await. It is not resumed after that, and the second step is never counted.
    Owner().SetActive(false);
    ++steps;  // the body still finishes its current step
    co_await NextFrame();
    ++steps;
  }
};

TEST(RoutineTest, WaitsInGameTimeAndEndsOnDeactivation) {
  HeadlessRuntime rt;
  rt.Types().Register<Stepper>();
  Object& owner = rt.CreateObject("Owner");
  auto* stepper = owner.AddComponent<Stepper>();
  RoutineHandle handle = stepper->StartRoutine(stepper->Count(0.5));
  rt.Seconds(1.0);
  EXPECT_EQ(stepper->steps, 2);

  rt.Time().SetScale(0.5);
  // Seconds counts real time: one second at half scale is 0.5 of game time, exactly one more wait.
  rt.Seconds(1.0);
  EXPECT_EQ(stepper->steps, 3) << "half speed: one more step per real second";

  owner.SetActive(false);
  // No frame runs in between, so deactivation itself ends the routine.
  EXPECT_FALSE(handle.Running());
  owner.SetActive(true);
  // One second of game time, enough for two more steps had the routine come back.
  rt.Seconds(2.0);
  EXPECT_EQ(stepper->steps, 3) << "reactivation does not bring it back";
  EXPECT_EQ(rt.Routines().Count(), 0u);
}

TEST(RoutineTest, ConditionFrameAndStopHandle) {
  HeadlessRuntime rt;
  rt.Types().Register<Stepper>();
  auto* stepper = rt.CreateObject("Owner").AddComponent<Stepper>();
  stepper->StartRoutine(stepper->WaitThenFlag());
  rt.Frames(3);
  EXPECT_EQ(stepper->steps, 0);
  stepper->flag = true;
  // The condition is met in this frame, and NextFrame holds the second step back to the following
  // one.
  rt.Frames(1);
  EXPECT_EQ(stepper->steps, 1);
  rt.Frames(1);
  EXPECT_EQ(stepper->steps, 2);

  RoutineHandle counting = stepper->StartRoutine(stepper->Count(0.1));
  // Stopped before its first wait is over, so the second below, long enough for several steps,
  // adds none.
  counting.Stop();
  rt.Seconds(1);
  EXPECT_EQ(stepper->steps, 2);
  counting.Stop();  // harmless twice
}

TEST(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  HeadlessRuntime rt;
  rt.Types().Register<Stepper>();
  Object& owner = rt.CreateObject("Owner");
  auto* stepper = owner.AddComponent<Stepper>();
  stepper->StartRoutine(stepper->DeactivateSelf());
  // More frames than the routine needs to reach its second step, so a count of 1 shows it was
  // ended and not just waiting.
  rt.Frames(3);
  EXPECT_EQ(stepper->steps, 1);
  EXPECT_EQ(rt.Routines().Count(), 0u);

  // The object is still inactive from the routine above.
  RoutineHandle none = stepper->StartRoutine(stepper->Count(1));
  EXPECT_FALSE(none.Running()) << "an inactive object starts nothing";
}

TEST(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
  HeadlessRuntime rt;
  rt.Types().Register<Stepper>();
  Object& owner = rt.CreateObject("Owner");
  auto* stepper = owner.AddComponent<Stepper>();
  stepper->StartRoutine(stepper->Count(0.1));
  rt.Destroy(owner);
  // Destruction takes effect at the end of a frame, so one has to run before the count is checked.
  rt.Frames(1);
  EXPECT_EQ(rt.Routines().Count(), 0u);
  // The component is gone by now, so stepper must not be read; a routine left behind would resume
  // on it here.
  rt.Seconds(1);
}

TEST(PostedCallbackTest, RunsOnTheMainThreadAtTheNextFrame) {
  HeadlessRuntime rt;
  std::atomic<int> posted{0};
  int ran = 0;
  std::thread other([&] {
    rt.Post([&] { ++ran; });
    posted = 1;
  });
  // Once joined, the callback is surely posted, yet ran is still 0: posting does not run it. The
  // callback later runs inside Frames on this thread, so a plain int is enough.
  other.join();
  EXPECT_EQ(ran, 0);
  rt.Frames(1);
  EXPECT_EQ(ran, 1);
  rt.Frames(1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace didud
