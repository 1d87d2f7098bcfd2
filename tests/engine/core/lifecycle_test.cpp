// Hook order, activation, destruction and scene loads.

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/runtime/headless_runtime.h"
#include "support/hook_recorder.h"

namespace didud {
namespace {

using test::HookRecorder;
using Journal = std::vector<std::string>;

// All recorders write to one static journal pointer, aimed at the fixture's own list for the
// length of a test. Members are destroyed in reverse order, so the journal goes before the
// runtime; clearing the pointer in TearDown, ahead of both, keeps late hooks off a dead list.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { HookRecorder::journal = &journal; }
  void TearDown() override { HookRecorder::journal = nullptr; }

  HeadlessRuntime rt{{.registerTypes = [](TypeRegistry& r) { r.Register<HookRecorder>(); }}};
  Journal journal;
};

// Covers the states that matter: A and its child A1 fully active, B an inactive object, C an
// active object with a disabled component. The tests rely on the order too, as B is taken as the
// second root.
constexpr const char* kThreeObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "HookRecorder"}],
   "children": [{"name": "A1", "components": [{"type": "HookRecorder"}]}]},
  {"name": "B", "active": false, "components": [{"type": "HookRecorder"}]},
  {"name": "C", "components": [{"type": "HookRecorder", "enabled": false}]}
]})";

TEST_F(LifecycleTest, SceneLoadRunsEveryCreatedHookBeforeAnyStart) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kThreeObjects));
  // C's component is disabled: it is created (its object is active) but never enabled.
  EXPECT_EQ(journal, (Journal{"A:created", "A:enabled", "A1:created", "A1:enabled", "C:created"}));
  journal.clear();
  // Start comes once, in the first frame and before that frame's update, so two frames give two
  // updates. C has neither, since its component is disabled.
  rt.Frames(2);
  EXPECT_EQ(journal, (Journal{"A:start", "A1:start"}));
  EXPECT_EQ(rt.Find("A")->GetComponent<HookRecorder>()->updates, 2);
  EXPECT_EQ(rt.Find("C")->GetComponent<HookRecorder>()->updates, 0);
}

TEST_F(LifecycleTest, ObjectActivatedLaterStartsAtTheNextFrame) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kThreeObjects));
  rt.Frames(1);
  journal.clear();
  // Taken by position because Find skips inactive objects.
  Object* b = rt.GetWorld().Roots()[1].get();
  EXPECT_EQ(rt.Find("B"), nullptr) << "lookups by name see active objects only";
  b->SetActive(true);
  EXPECT_EQ(journal, (Journal{"B:created", "B:enabled"})) << "activation runs hooks at once";
  EXPECT_EQ(b->GetComponent<HookRecorder>()->updates, 0);
  rt.Frames(1);
  EXPECT_EQ(journal.back(), "B:start");
  // The frame that runs start also runs the first update.
  EXPECT_EQ(b->GetComponent<HookRecorder>()->updates, 1);

  b->SetActive(false);
  b->SetActive(true);
  EXPECT_EQ(journal, (Journal{"B:created", "B:enabled", "B:start", "B:disabled", "B:enabled"}))
      << "created and start run once; enabled on each activation";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoHooksUntilEnabled) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kThreeObjects));
  rt.Frames(1);
  auto* c = rt.Find("C")->GetComponent<HookRecorder>();
  journal.clear();
  c->SetEnabled(true);
  // Enabling ran its hook at once; start waited for this frame, which also gives the single update
  // counted below. Created is not repeated, as it ran when the scene loaded.
  rt.Frames(1);
  c->SetEnabled(false);
  rt.Frames(1);
  EXPECT_EQ(journal, (Journal{"C:enabled", "C:start", "C:disabled"}));
  EXPECT_EQ(c->updates, 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeButKeepsOwnFlags) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kThreeObjects));
  Object* a = rt.Find("A");
  Object* a1 = a->FindChild("A1");
  journal.clear();
  a->SetActive(false);
  EXPECT_EQ(journal, (Journal{"A:disabled", "A1:disabled"}));
  // The child keeps its own flag and is inactive only through its parent. Its component was told
  // so all the same, without a frame having to run.
  EXPECT_TRUE(a1->ActiveSelf());
  EXPECT_FALSE(a1->ActiveInHierarchy());
  EXPECT_EQ(a->FindChild("A1"), a1) << "child lookups see inactive children";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", kThreeObjects));
  rt.Frames(1);
  Object* a = rt.Find("A");
  Weak<Object> weakA = a;
  // Only the parent is destroyed below; this handle shows that the child goes with it.
  Weak<Object> weakChild = a->Child(0);
  // Only marks the object. The frame below carries it out: first the disabled hooks of the whole
  // subtree, then the destroyed hooks, parent before child in both. The plain pointer dangles
  // after that frame; the weak handles turn empty.
  rt.Destroy(*a);
  EXPECT_TRUE(weakA) << "still there until the frame ends";
  EXPECT_TRUE(a->PendingDestroy());
  journal.clear();
  rt.Frames(1);
  EXPECT_FALSE(weakA);
  EXPECT_FALSE(weakChild);
  EXPECT_EQ(journal, (Journal{"A:disabled", "A1:disabled", "A:destroyed", "A1:destroyed"}));
}

TEST_F(LifecycleTest, AHandleToADestroyedObjectStaysEmptyWhenANewObjectTakesItsSlot) {
  Object& gone = rt.CreateObject("Gone");
  Weak<Object> stale = &gone;
  const uint32_t slot = gone.GetHandle().index;
  rt.Destroy(gone);
  rt.Frames(1);
  Object& next = rt.CreateObject("Next");  // the freed slot is the first given out again
  // The rest proves something only if the slot really was reused, hence ASSERT. With equal
  // indices, the empty handle shows that an index alone does not identify an object.
  ASSERT_EQ(next.GetHandle().index, slot);
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_FALSE(stale.SameAs(Weak<Object>(&next)));
  EXPECT_EQ(Weak<Object>(&next).Get(), &next);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
  Object& barrel = rt.CreateObject("Barrel");
  Weak<Object> weak = &barrel;
  rt.Destroy(barrel, 2.0);
  // 1.9 is just short of the delay, and 0.2 more makes 2.1, just past it.
  rt.Seconds(1.9);
  EXPECT_TRUE(weak);
  rt.Seconds(0.2);
  EXPECT_FALSE(weak);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsTheKeptAlive) {
  ASSERT_TRUE(rt.LoadSceneFromJson("First", kThreeObjects));
  Object& music = rt.CreateObject("Music");
  music.SetTag("Music");
  rt.KeepAlive(music);
  Weak<Object> oldA = rt.Find("A");
  std::string loadedName;
  // The listener keeps a reference to a local, while the runtime belongs to the fixture and lives
  // longer, so no scene may load after this test's body ends.
  rt.AddSceneLoadedListener([&](const std::string& name) { loadedName = name; });

  ASSERT_TRUE(rt.LoadSceneFromJson("Second", R"({"objects": [{"name": "D"}]})"));
  EXPECT_FALSE(oldA);
  EXPECT_EQ(rt.SceneName(), "Second");
  EXPECT_EQ(loadedName, "Second");
  EXPECT_NE(rt.Find("D"), nullptr);
  EXPECT_EQ(rt.FindWithTag("Music"), &music);
  ASSERT_EQ(rt.GetWorld().KeptAlive().size(), 1u);

  // Moved under a scene object, a kept object's subtree goes with the next load.
  Object& note = rt.CreateObject("Note", &music);
  // Note begins under a kept object. Once music hangs under D, neither is kept any more, and
  // moving note back to the top level does not restore that, so the next load removes it.
  Weak<Object> weakNote = &note;
  music.SetParent(rt.Find("D"));
  note.SetParent(nullptr);
  ASSERT_TRUE(rt.LoadSceneFromJson("Third", R"({"objects": []})"));
  EXPECT_FALSE(weakNote);
  EXPECT_TRUE(rt.GetWorld().KeptAlive().empty());
}

TEST_F(LifecycleTest, RequestedSceneLoadHappensAtTheEndOfTheFrame) {
  // Listed in the catalogue, but with no file behind it, so this load fails later than that of an
  // unknown name.
  rt.Assets().Add(AssetKind::Scene, "Broken", rt.TempPath() + "/missing.json");
  ASSERT_TRUE(rt.LoadSceneFromJson("First", kThreeObjects));
  rt.LoadScene("NoSuchScene");
  rt.Frames(1);
  EXPECT_EQ(rt.SceneName(), "First") << "an unknown scene keeps the current one";
  EXPECT_TRUE(rt.Log().Contains("NoSuchScene"));
  rt.LoadScene("Broken");
  rt.Frames(1);
  // The current scene survives, A included, so the old objects are not given up before the new
  // file has been read.
  EXPECT_EQ(rt.SceneName(), "First");
  EXPECT_NE(rt.Find("A"), nullptr);
}

// Keeps what a lookup by name gives at the moment its created hook runs.
struct Finder : Component {
  static constexpr const char* kTypeName = "Finder";
  Object* found = nullptr;
  void OnCreated() override { found = GetRuntime().Find("Later"); }
};

TEST_F(LifecycleTest, CreatedHooksOfALoadSeeEveryObjectOfTheScene) {
  rt.Types().Register<Finder>();
  // Finder sits on the first object and looks for the second. If hooks ran while the objects were
  // still being built, Later would not exist yet and found would stay null.
  ASSERT_TRUE(rt.LoadSceneFromJson(
      "Test", R"({"objects": [{"name": "First", "components": [{"type": "Finder"}]},
                              {"name": "Later"}]})"));
  EXPECT_NE(rt.Find("First")->GetComponent<Finder>()->found, nullptr);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
  Object& root = rt.CreateObject("Root");
  Object& a = rt.CreateObject("a", &root);
  Object& b = rt.CreateObject("b", &root);
  Object& c = rt.CreateObject("c", &root);
  // Moves c from last to first, which shifts the others: the order is now c, a, b, so b ends at
  // index 2.
  c.SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), &c);
  EXPECT_EQ(root.Child(1), &a);
  EXPECT_EQ(b.SiblingIndex(), 2u);
  root.SetLocalPosition({10, 0, 0});
  a.SetLocalPosition({1, 0, 0});
  // Under a root at x = 10 with a local x of 1, a stands at 11. Leaving the parent keeps that
  // scene position, so its local position has to change.
  a.SetParent(nullptr);
  EXPECT_EQ(root.ChildCount(), 2u);
  EXPECT_FLOAT_EQ(a.Position().x, 11) << "keeps its scene position";
  EXPECT_EQ(rt.Find("a"), &a);
}

}  // namespace
}  // namespace didud
