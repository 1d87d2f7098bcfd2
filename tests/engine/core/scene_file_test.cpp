// Scene and prefab files: fields, references, prefab overrides, copies, dumps, errors.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/asset_catalogue.h"
#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/runtime/headless_runtime.h"
#include "support/all_types.h"
#include "support/hook_recorder.h"

namespace didud {
namespace {

using test::HookRecorder;

// A component with one field of every kind the registry knows.
class Everything : public Component {
 public:
  // This is the "type" a scene gives to ask for the component, and also the name used in error
  // texts and as the key under "components" in a prefab override.
  static constexpr const char* kTypeName = "Everything";
  // The strings here are the keys a scene file uses and the names errors report. hits goes through
  // State instead of Field: a scene that sets it is refused, a dump still shows it, and a copy
  // starts again from the default.
  static void Describe(TypeBuilder<Everything>& type) {
    type.Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("title", &Everything::title)
        .Field("offset", &Everything::offset)
        .Field("target", &Everything::target)
        .Field("recorder", &Everything::recorder)
        .Field("picture", &Everything::picture)
        .Field("pictures", &Everything::pictures)
        .Field("route", &Everything::route)
        .Field("onClick", &Everything::onClick)
        .State("hits", &Everything::hits);
  }
  bool flag = false;
  int count = 0;
  float speed = 1;
  std::string title;
  glm::vec3 offset{0};
  // The type inside Weak decides what a path in the file resolves to: here the object itself, in
  // recorder below the HookRecorder on the object the path names.
  Weak<Object> target;
  Weak<HookRecorder> recorder;
  PictureRef picture;
  std::vector<PictureRef> pictures;
  std::vector<Weak<Object>> route;
  CallList onClick;
  int hits = 0;
};

class SceneFileTest : public ::testing::Test {
 protected:
  // HookRecorder is registered while rt is being built, Everything only here, before any test body
  // loads a scene. Star and Lock go into the catalogue because a picture field naming an asset
  // that is not listed makes the whole load fail.
  SceneFileTest() {
    rt.Types().Register<Everything>();
    rt.Assets().Add(AssetKind::Picture, "Star");
    rt.Assets().Add(AssetKind::Picture, "Lock");
  }
  // One name serves two purposes: the file is <name>.json in the temporary directory, while scenes
  // must ask for "Prefabs/<name>". The unnamed stream closes at the end of its statement, so the
  // JSON is on disk before the catalogue hears of it.
  void WritePrefab(const std::string& name, const std::string& json) {
    std::string file = rt.TempPath() + "/" + name + ".json";
    std::ofstream(file) << json;
    rt.Assets().Add(AssetKind::Prefab, "Prefabs/" + name, file);
  }
  // Searches from the newest entry back and skips anything below or beside Error, so a warning
  // logged after the error does not hide it. With no error logged the result is an empty string.
  std::string LastError() const {
    for (auto it = rt.Log().Recent().rbegin(); it != rt.Log().Recent().rend(); ++it)
      if (it->level == LogLevel::Error) return it->text;
    return "";
  }

  HeadlessRuntime rt{{.registerTypes = [](TypeRegistry& r) { r.Register<HookRecorder>(); }}};
};

// Paths may pick a child by its index, counted from 0: "/Route[1]" is Point and "/Route[0]" is
// Start. Holder comes before Route in the file, so its references point at objects listed later.
TEST_F(SceneFileTest, ReadsEveryFieldKindAndResolvesReferences) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [
    {"name": "Holder", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "Level",
     "components": [{"type": "Everything", "flag": true, "count": 7, "speed": 2.5,
       "title": "EAT 60 FISH", "offset": [0, -75, 0], "target": "/Route[1]",
       "recorder": "/Route/Start", "picture": "Star", "pictures": ["Star", "Lock", null],
       "route": ["/Route[0]", "/Route[1]"],
       "onClick": [{"target": "/Route/Start", "component": "HookRecorder", "method": "Add", "arg": 4}]}]},
    {"name": "Route", "children": [
      {"name": "Start", "components": [{"type": "HookRecorder"}]},
      {"name": "Point"}]}
  ]})"))
      << LastError();
  Object* holder = rt.FindWithTag("Level");
  ASSERT_NE(holder, nullptr);
  auto* e = holder->GetComponent<Everything>();
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->count, 7);
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  EXPECT_EQ(e->title, "EAT 60 FISH");
  EXPECT_FLOAT_EQ(e->offset.y, -75);
  EXPECT_EQ(e->target.Get(), rt.Find("Point"));
  // The file gives only the path of the object; the field's own type makes it the component.
  EXPECT_EQ(e->recorder.Get(), rt.Find("Start")->GetComponent<HookRecorder>());
  EXPECT_EQ(e->picture.name, "Star");
  ASSERT_EQ(e->pictures.size(), 3u);
  // A null in the list keeps its place as an empty reference, which is why the size above is 3 and
  // not 2.
  EXPECT_FALSE(e->pictures[2]);
  ASSERT_EQ(e->route.size(), 2u);
  EXPECT_EQ(e->route[0].Get(), rt.Find("Start"));
  EXPECT_NEAR(holder->EulerAngles().y, 90, 1e-3);

  // The call in the file goes to the HookRecorder on Start, the same component e->recorder holds,
  // so its argument 4 can be read back there.
  InvokeAll(e->onClick);
  EXPECT_EQ(e->recorder->added, 4);

  nlohmann::json dumped = ComponentToJson(*e);
  // The dump writes a path by names, so what was read as "/Route[1]" comes back as "/Route/Point".
  EXPECT_EQ(dumped["target"], "/Route/Point");
  EXPECT_EQ(dumped["recorder"], "/Route/Start");
  EXPECT_EQ(dumped["pictures"], nlohmann::json::parse(R"(["Star", "Lock", null])"));
  EXPECT_EQ(dumped["hits"], 0) << "run-time state is dumped";
  EXPECT_EQ(dumped["onClick"][0]["arg"], 4);
}

TEST_F(SceneFileTest, MistakesNameTheFileTheObjectAndTheField) {
  struct Case {
    const char* scene;
    // Only a part of the logged message: some cases leave out the scene name and object path,
    // others the end of the sentence.
    const char* error;
  };
  // Each scene has one mistake. The numeric ones lie just outside their type: 2147483648 is one
  // more than the largest int, 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 1e39 is
  // above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "Broken: /A: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "cuont": 1}]}]})",
       "Broken: /A: Everything.cuont: no such field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "hits": 1}]}]})",
       "Broken: /A: Everything.hits: is run-time state"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B",
          "components": [{"type": "Everything", "count": "seven"}]}]}]})",
       "Broken: /A/B: Everything.count: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": "/Gone"}]}]})",
       "Broken: /A: Everything.target: names no object at \"/Gone\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "recorder": "/A"}]}]})",
       "Broken: /A: Everything.recorder: \"/A\" has no HookRecorder"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "picture": "Missing"}]}]})",
       "Everything.picture: names pictures asset \"Missing\", which the catalogue does not list"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "onClick":
          [{"target": "/A", "component": "Everything", "method": "Fly"}]}]}]})",
       "Everything.onClick[0]: Everything has no method \"Fly\" callable by name"},
      {R"({"objects": [{"name": "A"}, {"name": "A"},
          {"name": "B", "components": [{"type": "Everything", "target": "/A"}]}]})",
       "\"/A\" fits several objects"},
      {R"({"objects": [{"name": "A", "colour": "red"}]})", "Broken: /A: unknown key \"colour\""},
      // Numbers that do not fit their field, rather than wrapping or turning into inf.
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": 2147483648}]}]})",
       "Broken: /A: Everything.count: expected a whole number from -2147483648 to 2147483647"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": -9999999999}]}]})",
       "Broken: /A: Everything.count: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1e39}]}]})",
       "Broken: /A: Everything.speed: expected a number from -3.4e38 to 3.4e38"},
      {R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
       "Broken: /A: \"position\" must be [x, y, z]"},
      {R"({"objects": [{"name": "A", "components": [{"type": "HookRecorder"}, {"type": "Everything",
          "onClick": [{"target": "/A", "component": "HookRecorder", "method": "Add", "arg": 4294967296}]}]}]})",
       "Everything.onClick[0]: HookRecorder.Add takes"},
      {R"({"objects": [{"name": "A",}]})",
       "Broken: [json.exception.parse_error.101] parse error at line 1"},
  };
  // A working scene goes in first, so the checks after the loop can tell that none of the failed
  // loads replaced or emptied it.
  ASSERT_TRUE(rt.LoadSceneFromJson("Good", R"({"objects": [{"name": "Keep"}]})"));
  for (const Case& c : cases) {
    EXPECT_FALSE(rt.LoadSceneFromJson("Broken", c.scene)) << c.scene;
    EXPECT_NE(LastError().find(c.error), std::string::npos)
        << "wanted: " << c.error << "\n got: " << LastError();
  }
  EXPECT_EQ(rt.SceneName(), "Good") << "a broken file changes nothing";
  EXPECT_NE(rt.Find("Keep"), nullptr);
}

// Objects nested `depth` deep, each named "n", around `innermost`.
std::string Nested(int depth, const std::string& innermost = R"({"name": "n"})") {
  std::string text;
  // Counts from 1 because innermost is a level itself: Nested(3) writes two wrappers around it,
  // and Nested(1) writes none.
  for (int i = 1; i < depth; ++i) text += R"({"name": "n", "children": [)";
  text += innermost;
  // Closes what the first loop opened, one children list and one object for each wrapper.
  for (int i = 1; i < depth; ++i) text += "]}";
  return R"({"objects": [)" + text + "]}";
}

// PathOf(2) is "/n/n", the path of the second object down in what Nested builds.
std::string PathOf(int depth) {
  std::string path;
  for (int i = 0; i < depth; ++i) path += "/n";
  return path;
}

TEST_F(SceneFileTest, ObjectsNestAThousandDeepAndNoDeeper) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Deep", Nested(1000))) << LastError();
  // All thousand objects are called "n", so the count below comes out right only if Find returns
  // the outermost one.
  const Object* at = rt.Find("n");
  int depth = 1;
  while (at->ChildCount() > 0) at = at->Child(0), ++depth;
  EXPECT_EQ(depth, 1000);

  // Once the stack overflowed here, copying the tree once for every level of it.
  for (int tooDeep : {1001, 100000}) {
    EXPECT_FALSE(rt.LoadSceneFromJson("Deeper", Nested(tooDeep)));
    // The path is that of the object at level 1000, the last one allowed, and not of its child
    // that goes too far. The text is therefore the same for 1001 levels and for 100000.
    EXPECT_EQ(LastError(), "Deeper: " + PathOf(1000) + ": objects nest more than 1000 deep")
        << tooDeep;
  }
  // A prefab's objects count where its instance is.
  WritePrefab("Pair", R"({"objects": [{"name": "p", "children": [{"name": "q"}]}]})");
  // Pair is two levels itself. Placed at level 999 its p is at 999 and q at 1000, which just fits;
  // placed at level 1000, q would be at 1001. The second error names the prefab file and the path
  // inside it.
  EXPECT_TRUE(rt.LoadSceneFromJson("Deep", Nested(999, R"({"prefab": "Prefabs/Pair"})")));
  EXPECT_FALSE(rt.LoadSceneFromJson("Deeper", Nested(1000, R"({"prefab": "Prefabs/Pair"})")));
  EXPECT_NE(LastError().find("Pair.json: /p: objects nest more than 1000 deep"), std::string::npos)
      << LastError();
  EXPECT_EQ(rt.SceneName(), "Deep");
}

TEST_F(SceneFileTest, PrefabInstancesTakeOverridesAndKeepInnerReferences) {
  // The target is written as a path within the prefab, starting at its own root. It has to lead to
  // the Model of each instance, even one that the scene renames.
  WritePrefab("Fish", R"({"objects": [{"name": "Fish", "tag": "Fish",
    "components": [{"type": "Everything", "count": 1, "target": "/Fish/Model"}],
    "children": [{"name": "Model", "components": [{"type": "HookRecorder"}]}]}]})");
  // The keys of "overrides" are paths inside the instance: "" is its root and "Model" the child. A
  // reference given in an override is looked up in the scene instead, so "/School[0]/Model"
  // reaches into the first fish from the second.
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [
    {"name": "School", "children": [
      {"prefab": "Prefabs/Fish", "position": [5, 0, 0]},
      {"prefab": "Prefabs/Fish", "name": "Big Fish",
       "overrides": {"": {"components": {"Everything": {"count": 3, "recorder": "/School[0]/Model"}}},
                     "Model": {"active": false}}}]}
  ]})"))
      << LastError();
  Object* school = rt.Find("School");
  Object* small = school->Child(0);
  Object* big = school->Child(1);
  EXPECT_EQ(small->Name(), "Fish");
  EXPECT_FLOAT_EQ(small->Position().x, 5);
  EXPECT_EQ(small->GetComponent<Everything>()->target.Get(), small->FindChild("Model"));
  EXPECT_EQ(big->Name(), "Big Fish");
  EXPECT_EQ(big->GetComponent<Everything>()->count, 3);
  // The root is now called "Big Fish", yet "/Fish/Model" from the prefab still finds this
  // instance's own child.
  EXPECT_EQ(big->GetComponent<Everything>()->target.Get(), big->FindChild("Model"));
  EXPECT_EQ(big->GetComponent<Everything>()->recorder.Get(),
            small->FindChild("Model")->GetComponent<HookRecorder>());
  EXPECT_FALSE(big->FindChild("Model")->ActiveSelf());
  // Neither instance mentions a tag, so both have the one from the prefab.
  EXPECT_EQ(rt.FindAllWithTag("Fish").size(), 2u);

  // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
  Object* spawned = rt.Instantiate("Prefabs/Fish", {0, 9, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(spawned->ActiveInHierarchy());
  // A prefab missing from the catalogue gives a null pointer and a log entry, so callers have to
  // check the result.
  EXPECT_EQ(rt.Instantiate("Prefabs/Whale"), nullptr);
  EXPECT_TRUE(rt.Log().Contains("unknown prefab \"Prefabs/Whale\""));
}

TEST_F(SceneFileTest, ACopyPointsAtItsOwnPartsAndSharesOutsideReferences) {
  Object& outside = rt.CreateObject("Outside");
  Object& original = rt.CreateObject("Blood");
  Object& part = rt.CreateObject("Particles", &original);
  auto* e = original.AddComponent<Everything>();
  e->count = 5;
  e->target = &part;
  // One entry outside the copied tree and one inside it, so a single list shows both treatments:
  // the first must stay as it is, the second must move to the copy's child.
  e->route = {&outside, &part};
  // Differs from the default 0, or the check on the copy could not tell a reset from a copied
  // value.
  e->hits = 9;
  original.SetActive(false);

  Object* copy = rt.Instantiate(original, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  auto* copied = copy->GetComponent<Everything>();
  EXPECT_FALSE(copy->ActiveSelf()) << "a copy of an inactive template stays inactive";
  EXPECT_EQ(copied->count, 5);
  EXPECT_EQ(copied->target.Get(), copy->FindChild("Particles"));
  EXPECT_EQ(copied->route[0].Get(), &outside);
  EXPECT_EQ(copied->route[1].Get(), copy->FindChild("Particles"));
  EXPECT_EQ(copied->hits, 0) << "run-time state starts afresh";
  EXPECT_FLOAT_EQ(copy->Position().z, 3);
}

TEST_F(SceneFileTest, EveryCommittedSceneAndPrefabLoads) {
  // A runtime of its own with all the types registered, since the fixture's rt knows only
  // HookRecorder and Everything. Both loops take their names from the catalogue, so a newly listed
  // scene or prefab is covered without a change here.
  HeadlessRuntime game({.registerTypes = test::RegisterAllTypes});
  for (const std::string& prefab : game.Assets().Names(AssetKind::Prefab))
    EXPECT_NE(game.Instantiate(prefab), nullptr) << prefab;
  for (const std::string& scene : game.Assets().Names(AssetKind::Scene))
    EXPECT_TRUE(game.LoadSceneNow(scene)) << scene;
  // Catches errors that were logged although the call itself reported success.
  EXPECT_EQ(game.Log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace didud
