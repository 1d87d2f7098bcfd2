// The engine's own invariants, asserted in debug (and sanitizer) builds: each case breaks
// one the way a component might, and the assert stops it. Release builds compile the
// asserts out, so these run only where they hold.

#ifndef NDEBUG

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/tween/tween_manager.h"

namespace didud {
namespace {

// Does, in its first frame update, whatever the case asks of it.
class Misbehaving : public Component {
 public:
  static constexpr const char* kTypeName = "Misbehaving";
  static inline std::function<void(Runtime&)> act;
  void OnUpdate() override {
    if (act) act(GetRuntime());
    act = nullptr;
  }
};

HeadlessDef Types() {
  return {.registerTypes = [](TypeRegistry& r) { r.Register<Misbehaving>(); }};
}

TEST(InvariantsDeathTest, WhatAHookMustNotDoStopsTheGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    std::function<void(Runtime&)> act;
    const char* assertion;
  };
  const Case cases[] = {
      {"a scene loaded at once inside a frame",
       [](Runtime& rt) { rt.LoadSceneFromJson("Other", R"({"objects": []})"); }, "use LoadScene"},
      {"a hook stepping its own runtime",
       [](Runtime& rt) { static_cast<HeadlessRuntime&>(rt).Frames(1); }, "a frame ran in a frame"},
      {"a hook running another pass of hooks", [](Runtime& rt) { rt.GetWorld().RunStarts(); },
       "out of their place"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          HeadlessRuntime rt(Types());
          rt.CreateObject("Bad").AddComponent<Misbehaving>();
          Misbehaving::act = c.act;
          rt.Frames(2);
        },
        c.assertion)
        << c.what;
  }
}

TEST(InvariantsDeathTest, ARuntimeTakesNoObjectOfAnother) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    std::function<void(HeadlessRuntime&, Object&)> act;
  };
  const Case cases[] = {
      {"destroy", [](HeadlessRuntime& rt, Object& o) { rt.Destroy(o); }},
      {"parent", [](HeadlessRuntime& rt, Object& o) { rt.CreateObject("Child", &o); }},
      {"copy",
       [](HeadlessRuntime& rt, Object& o) { rt.Instantiate(o, {}, glm::quat(1, 0, 0, 0)); }},
      {"motion",
       [](HeadlessRuntime& rt, Object& o) {
         rt.Tweens().Move(o, {1, 0, 0}, 1);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          HeadlessRuntime mine;
          HeadlessRuntime theirs;
          c.act(mine, theirs.CreateObject("Theirs"));
        },
        "another runtime")
        << c.what;
  }
}

}  // namespace
}  // namespace didud

#endif  // NDEBUG
