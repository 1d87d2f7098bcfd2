#pragma once
// Scene paths for tests ("/Canvas/Rate/Dialog"): they reach inactive objects too.

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

namespace didud::test {

/// The object at `path` among the scene's roots, or null.
inline Object* FindAt(Runtime& rt, std::string_view path) {
  std::vector<Object*> roots;
  for (const auto& root : rt.GetWorld().Roots()) roots.push_back(root.get());
  return ResolvePath(roots, path);
}

/// The object at `path`; fails the test when nothing is there and hands back a new, empty
/// object, so the test can carry on to its other checks.
inline Object& At(Runtime& rt, std::string_view path) {
  Object* found = FindAt(rt, path);
  if (!found) ADD_FAILURE() << "the scene has no " << path;
  return found ? *found : rt.CreateObject("missing");
}

}  // namespace didud::test
