#pragma once
// What the level scene's tests share: the committed level scene, played headless with the
// real assets as the loading screen hands it over, and paths into it.

#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "game/state/constansts.h"
#include "support/all_types.h"
#include "support/scene_path.h"

namespace didud::test {

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override { Constansts::Reset(); }
  void TearDown() override { Constansts::Reset(); }

  /// A fresh runtime with every game type, `level` chosen with `shark`; nothing loaded yet.
  HeadlessRuntime& NewRuntime(int level, int shark = 0) {
    Constansts::Reset();
    Constansts::levelNum = level;
    Constansts::selectedDidud = shark;
    rt = std::make_unique<HeadlessRuntime>(HeadlessDef{.registerTypes = RegisterAllTypes});
    return *rt;
  }
  /// Loads the level scene and runs one frame: the start hooks have run.
  HeadlessRuntime& LoadLevel() {
    EXPECT_TRUE(rt->LoadSceneNow("Level"));
    rt->Frames(1);
    return *rt;
  }

  /// A scene path, inactive objects too; fails the test when nothing is there.
  Object& At(std::string_view path) { return test::At(*rt, path); }
  template <class T>
  T& Get(std::string_view path) {
    return *At(path).GetComponent<T>();
  }
  static std::vector<Object*> Subtree(Object& root) {
    std::vector<Object*> all;
    root.ForEachInSubtree([&](Object& o) { all.push_back(&o); });
    return all;
  }

  std::unique_ptr<HeadlessRuntime> rt;
};

}  // namespace didud::test
