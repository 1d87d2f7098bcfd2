/*
 * Checks how a scenario's reference word is turned into an object of a loaded scene. A small scene
 * with repeated names, inactive objects and components that point at others is set against a table
 * of references and the objects they must give. References that match nothing must give null and
 * an error that quotes them.
 */
#include "app/scenario/object_ref.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/runtime/headless_runtime.h"
#include "support/hook_recorder.h"

namespace didud::scenario {
namespace {

TEST(ObjectRefTest, EveryFormFindsWhatAPlayerWouldMean) {
  HeadlessRuntime rt({.registerTypes = [](TypeRegistry& r) { r.Register<test::HookRecorder>(); }});
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "Dialog", "active": false, "children": [{"name": "RestartButton"}]},
      {"name": "Failed", "children": [{"name": "RestartButton", "tag": "Retry"}]}]},
    {"name": "Free Coins", "children": [{"name": "coin"}, {"name": "coin"}, {"name": "coin 2"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "HookRecorder", "other": "/Free Coins[2]"}]},
    {"name": "Shown", "components": [{"type": "HookRecorder", "other": "/Canvas"}]}
  ]})"));
  Object& music = rt.CreateObject("Music");
  rt.KeepAlive(music);
  // The wanted objects come from Find and Child, not from ResolveRef, so the table does not check
  // the resolver against itself.
  Object* dialog = rt.Find("Canvas")->Child(0);
  Object* failed = rt.Find("Failed");

  struct Case {
    Word ref;
    Object* wanted;
  };
  // Indexes count children from 0: [2] under Free Coins is "coin 2", and [1] is the second of the
  // two named "coin". The ".other" form follows the field of Shown, the active carrier, to Canvas;
  // Hidden's field would have led to "coin 2".
  const Case cases[] = {
      {{"/Canvas/Dialog/RestartButton"}, dialog->Child(0)},  // paths see inactive objects
      {{"RestartButton"}, failed->Child(0)},                 // the active one of two wins
      {{"Dialog"}, dialog},                                  // else the first, inactive too
      {{"Free Coins[2]", true}, rt.Find("Free Coins")->Child(2)},
      {{"/Free Coins[1]"}, rt.Find("Free Coins")->Child(1)},
      {{"#Retry"}, failed->Child(0)},
      {{"@HookRecorder"}, rt.Find("Shown")},  // the active carrier first
      {{"@HookRecorder.other"}, rt.Find("Canvas")},
      {{"Music"}, &music},  // kept-alive objects too
      {{"/Music"}, &music},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ResolveRef(rt, c.ref, error), c.wanted) << c.ref.text << ": " << error;
  }

  for (const char* missing : {"Nobody", "#Nothing", "@Ghost", "@HookRecorder.label", "Dialog[5]"}) {
    std::string error;
    EXPECT_EQ(ResolveRef(rt, {missing}, error), nullptr) << missing;
    EXPECT_NE(error.find(missing), std::string::npos) << error;
  }
  std::string error;
  // The same text without quotes finds the tagged button above. Quoting turns off the "#" prefix
  // but not an index, as the quoted Free Coins[2] shows.
  Word quotedHash{"#Retry", true};
  EXPECT_EQ(ResolveRef(rt, quotedHash, error), nullptr) << "a quoted word is only a name";
}

}  // namespace
}  // namespace didud::scenario
