// The patrolling creatures: a fish swimming its route at full speed into each waypoint, a
// route without waypoints and a waypoint off the mesh, and the diver's and the crocodile's
// sequence from the turn and the briefing to the roll and the drift of a dead opponent, and
// level 8's crocodile biting back.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/image.h"
#include "game/audio/sfx.h"
#include "game/audio/sound_script.h"
#include "game/creatures/crocodile_fight.h"
#include "game/creatures/crocodile_script.h"
#include "game/creatures/diver_script.h"
#include "game/creatures/fish_movement_script.h"
#include "game/gameplay/level_script.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

// Puts the creatures on a flat walkable floor and follows them over simulated time. Fish are
// judged by the waypoints they reach, which Visits works out from changes in the agent's
// destination. The diver and the crocodile run through one shared test, driven by a table with
// their scene and the moment they set off, and the last test adds the level's health bars to the
// crocodile. Waits are chosen to end just before or after a scripted moment, so changing a delay
// in a script means changing the sums here too.
void RegisterTypes(TypeRegistry& r) {
  r.Register<Sfx>();
  r.Register<SoundScript>();
  r.Register<FishMovementScript>();
  r.Register<DiverScript>();
  r.Register<CrocodileScript>();
  r.Register<CrocodileFight>();
  r.Register<LevelScript>();
}

// Each match adds a bool, 0 or 1, so a line that holds the text twice still counts once.
int LinesMentioning(const AppLog& log, const std::string& text) {
  int count = 0;
  for (const LogLine& line : log.Recent()) count += line.text.find(text) != std::string::npos;
  return count;
}

// A flat floor 100 across whose surface is at y 0, and `objects` on it.
std::string Scene(const std::string& objects) {
  // The floor is 1 thick and centred at -0.5, which puts its top at 0. "Briefing" must stay the
  // second object, because a test reaches it as root number 1 while it is inactive. The fragment
  // follows a comma, so it has to hold at least one object.
  return R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "NavWalkable", "size": [100, 1, 100]}]},
    {"name": "Briefing", "active": false},
    {"name": "Sfx", "components": [{"type": "AudioSource"}, {"type": "Sfx", "playBgMusic": false}]},
    )" + objects +
         "]}";
}

// Records the waypoint a fish is nearest to each time its destination changes.
std::vector<int> Visits(HeadlessRuntime& rt, Object& fish, Object& route, double seconds,
                        float* slowest = nullptr) {
  // The script sets a new destination when the fish arrives, so a change marks a visit. What is
  // stored is the index of the waypoint just reached, not of the one it now heads for.
  std::vector<int> visits;
  auto& agent = *fish.GetComponent<NavMeshAgent>();
  // The starting value counts as already seen, so a first destination set after this call is
  // itself recorded as a change.
  glm::vec3 last = agent.Destination();
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    rt.Frames(1);
    if (agent.Destination() == last) continue;
    // Child 0 is the first candidate, so the route needs at least one waypoint by the time a
    // change is seen. On a tie the lower index stays.
    int nearest = 0;
    for (size_t i = 1; i < route.ChildCount(); ++i)
      if (glm::distance(fish.Position(), route.Child(i)->Position()) <
          glm::distance(fish.Position(), route.Child(nearest)->Position()))
        nearest = static_cast<int>(i);
    visits.push_back(nearest);
    // The speed is sampled in the frame of the switch, where braking for a waypoint would show
    // most.
    if (slowest) *slowest = std::min(*slowest, glm::length(agent.Velocity()));
    last = agent.Destination();
  }
  return visits;
}

TEST(FishMovementTest, SwimsItsRouteInOrderAtFullSpeedIntoEachWaypoint) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Reef", Scene(R"(
    {"name": "Route", "children": [
      {"name": "A", "position": [10, 3, 0]}, {"name": "B", "position": [-10, 3, 10]},
      {"name": "C", "position": [-10, 3, -10]}]},
    {"name": "Fish", "position": [0, 3, 0], "components": [
      {"type": "NavMeshAgent", "speed": 6, "acceleration": 40, "baseOffset": 3},
      {"type": "FishMovementScript", "path": "/Route"}]})")));
  Object& fish = *rt.Find("Fish");
  rt.Frames(1);
  // The script switches braking off when it starts; with it on, the agent would slow down before
  // each stop on the route.
  EXPECT_FALSE(fish.GetComponent<NavMeshAgent>()->autoBraking);
  float slowest = 1e9f;
  // The agent starts from rest, and that slow beginning must not count towards the lowest speed.
  // At an acceleration of 40 it reaches 6 in about 0.15 s.
  rt.Seconds(2);  // under way
  std::vector<int> visits = Visits(rt, fish, *rt.Find("Route"), 40, &slowest);
  // Fatal, so the loop below has at least two rounds of three waypoints to compare.
  ASSERT_GE(visits.size(), 6u);
  // Each visit is checked against the one before it, as the lead-in may have used up the first
  // waypoint. After index 2 the next must be (2 + 1) % 3 = 0.
  for (size_t i = 1; i < visits.size(); ++i)
    EXPECT_EQ(visits[i], (visits[i - 1] + 1) % 3) << "visit " << i;
  EXPECT_GT(slowest, 5.0f) << "no slowing down into the waypoints";
  EXPECT_NEAR(fish.Position().y, 3, 1e-3f) << "at its height above the floor";
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

// Two fish share the scene: one has a route without children and must stay put, the other has its
// middle waypoint at x 500, far beyond the floor's edge at 50.
TEST(FishMovementTest, EmptyRoutesAndWaypointsOffTheMeshAreLoggedOnceAndSkipped) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  ASSERT_TRUE(rt.LoadSceneFromJson("Reef", Scene(R"(
    {"name": "Empty"},
    {"name": "Still", "position": [5, 1, 5], "components": [
      {"type": "NavMeshAgent", "baseOffset": 1}, {"type": "FishMovementScript", "path": "/Empty"}]},
    {"name": "Route", "children": [
      {"name": "A", "position": [20, 1, 0]}, {"name": "Far", "position": [500, 1, 0]},
      {"name": "B", "position": [-20, 1, 0]}]},
    {"name": "Fish", "position": [0, 1, 0], "components": [
      {"type": "NavMeshAgent", "speed": 10, "acceleration": 40, "baseOffset": 1},
      {"type": "FishMovementScript", "path": "/Route"}]})")));
  // From one end to the other is 40 units, about 4 s at speed 10, so 30 s takes the fish past the
  // bad waypoint's turn several times. That is what gives the single log line below its meaning.
  std::vector<int> visits = Visits(rt, *rt.Find("Fish"), *rt.Find("Route"), 30);
  EXPECT_EQ(rt.Find("Still")->Position(), glm::vec3(5, 1, 5));
  EXPECT_EQ(LinesMentioning(rt.Log(), "Still: FishMovementScript: the route Empty has no"), 1);
  EXPECT_EQ(LinesMentioning(rt.Log(), "Fish: NavMeshAgent: destination (500"), 1);
  // The waypoint off the mesh is dropped and the fish goes on between A and B.
  int toA = 0, toB = 0;
  // Index 1 is the waypoint off the mesh. A visit of 0 adds one to toA and 2 adds one to toB; 1
  // would select toB but add 0.
  for (int v : visits) (v == 0 ? toA : toB) += v != 1;
  EXPECT_GE(toA, 3);
  EXPECT_GE(toB, 3);
}

// A controller whose "Swim" clip tilts the model's body, and a crocodile's two clips.
constexpr const char* kDiverAnimation = R"({
  "parameters": {"Swim": {"type": "bool"}},
  "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"},
    {"name": "Swim", "clip": "Swim"}],
    "transitions": [{"from": "Idle", "to": "Swim", "conditions": [{"param": "Swim", "is": true}]}]}],
  "clips": {"Swim": {"length": 1, "loop": true,
    "parts": {"Body": {"rotation": [[0, [0, 0, 0]], [0.5, [10, 0, 0]], [1, [0, 0, 0]]]}}}}})";
// Just clips, with no states or transitions: the crocodile's model has a clip player that is told
// by name what to play. The bite does not loop and ends after 0.5 s, while the swim goes on until
// something replaces it.
constexpr const char* kCrocodileClips = R"({"clips": {
  "biteLow": {"length": 0.5, "parts": {"": {"rotation": [[0, [0, 0, 0]], [0.5, [-10, 0, 0]]]}}},
  "swim": {"length": 1, "loop": true}}})";

struct Opponent {
  const char* what;
  const char* objects;  // the opponent named "Diver" or "Croc", and its route
  double setOff;        // when the briefing opens
};

// Both stand at height 4 with the first waypoint towards +x, so they share the same expected turn.
// The model must be the first child, as the test takes it by index. The diver animates through an
// Animator and the crocodile through a ClipPlayer, which is why the checks split.
const Opponent kOpponents[] = {
    {"diver", R"(
      {"name": "Route", "children": [{"name": "A", "position": [30, 4, 0]},
                                     {"name": "B", "position": [-30, 4, 0]}]},
      {"name": "Diver", "position": [0, 4, 0], "components": [
        {"type": "NavMeshAgent", "speed": 5, "baseOffset": 4},
        {"type": "DiverScript", "path": "/Route", "objDialog": "/Briefing"},
        {"type": "SoundScript", "sfx": "/Sfx", "sound": "Death"}],
       "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "Diver"}],
                     "children": [{"name": "Body"}]}]})",
     1.5},
    {"crocodile", R"(
      {"name": "Route", "children": [{"name": "A", "position": [30, 4, 0]},
                                     {"name": "B", "position": [-30, 4, 0]}]},
      {"name": "Croc", "position": [0, 4, 0], "components": [
        {"type": "NavMeshAgent", "speed": 5, "baseOffset": 4},
        {"type": "CrocodileScript", "path": "/Route", "objDialog": "/Briefing"},
        {"type": "AudioSource", "clip": "Snap"}],
       "children": [{"name": "Model", "components": [
         {"type": "ClipPlayer", "library": "Croc", "clip": "", "playAutomatically": false}]}]})",
     2.0},
};

// One timeline for both opponents: the turn on the spot, the briefing, the swim, and then the
// death, in which the object itself stays put while its model child rolls and rises.
TEST(OpponentTest, TurnsOpensTheBriefingSwimsThenDiesBellyUpAndDriftsUp) {
  for (const Opponent& o : kOpponents) {
    SCOPED_TRACE(o.what);
    HeadlessRuntime rt({.registerTypes = RegisterTypes});
    for (auto [name, text] : {std::pair{"Diver", kDiverAnimation}, {"Croc", kCrocodileClips}}) {
      std::string file = rt.TempPath() + "/" + name + ".json";
      std::ofstream(file) << text;
      rt.Assets().Add(AssetKind::Controller, name, file);
    }
    test::AddClip(rt, "Death", {.seconds = 0.2});
    test::AddClip(rt, "Snap", {.seconds = 0.2});
    ASSERT_TRUE(rt.LoadSceneFromJson("Fight", Scene(o.objects))) << rt.Log().Recent().back().text;
    // Relies on the order of objects in Scene, where the floor is 0 and the briefing 1.
    Object& briefing = *rt.GetWorld().Roots()[1];  // inactive, so not found by name
    Object& opponent = *rt.Find(o.what[0] == 'd' ? "Diver" : "Croc");
    Object& model = *opponent.Child(0);
    // Null for the diver. The test uses this as its switch, and the clip player, missing on the
    // diver's model, is touched only on the crocodile's side.
    auto* crocodile = opponent.GetComponent<CrocodileScript>();
    auto* clips = model.GetComponent<ClipPlayer>();

    // Just after the snap at 0.6 s and well within the bite's half second, so the clip is still
    // running when it is checked.
    rt.Seconds(0.65);
    if (crocodile) {
      EXPECT_TRUE(clips->IsPlaying("biteLow")) << "it snaps 0.6 s in";
      EXPECT_EQ(test::Events(rt).back(), "play Snap");
    }
    // Brings the clock to 0.05 s before setting off: 0.8 s more for the diver, 1.3 s for the
    // crocodile.
    rt.Seconds(o.setOff - 0.65 - 0.05);
    EXPECT_FALSE(briefing.ActiveSelf());
    EXPECT_EQ(opponent.Position(), glm::vec3(0, 4, 0)) << "still turning where it stood";
    // Crosses the moment of setting off and ends 0.05 s after it. The agent may already have begun
    // to turn from 85 to 90, hence a range of 84.9 to 90.1 and not one angle.
    rt.Seconds(0.1);
    EXPECT_TRUE(briefing.ActiveSelf()) << "opened as it sets off";
    // Turned to 85, and from there the agent turns it toward the first waypoint, at 90.
    EXPECT_NEAR(opponent.LocalEulerAngles().y, 87.5f, 2.6f);
    if (crocodile)
      EXPECT_TRUE(clips->IsPlaying("swim"));
    else
      EXPECT_TRUE(model.GetComponent<Animator>()->GetBool("Swim"));
    rt.Seconds(2);
    EXPECT_GT(glm::distance(opponent.Position(), glm::vec3(0, 4, 0)), 3.0f) << "it swims";

    opponent.SendMessage("Dead");
    // The agent gets one frame to stop before its resting place is noted; from then on the
    // position must match exactly.
    rt.Frames(1);
    glm::vec3 stopped = opponent.Position();
    // Long enough for the roll to finish while the rise has barely begun, so the two can be
    // checked apart.
    rt.Seconds(1.2);
    EXPECT_EQ(opponent.Position(), stopped) << "the agent is stopped";
    EXPECT_NEAR(model.LocalEulerAngles().z, 180, 0.5f) << "belly up";
    if (crocodile)
      EXPECT_FALSE(clips->IsEnabled());
    else
      EXPECT_FALSE(model.GetComponent<Animator>()->IsEnabled());
    if (!crocodile) {
      EXPECT_EQ(test::Events(rt).back(), "one-shot Death");
    }
    float risen = model.LocalPosition().y;
    EXPECT_GT(risen, 0.0f);
    EXPECT_LT(risen, 0.3f) << "slowly";
    // By now the rise has reached its limit of 2.5; a drift without an end would have gone past
    // it.
    rt.Seconds(20);
    EXPECT_NEAR(model.LocalPosition().y, 2.5f, 1e-3f);
    EXPECT_EQ(rt.Log().ErrorCount(), 0u) << rt.Log().Recent().back().text;
  }
}

// The shark starts 30 units away, beyond the reach of 14, and the crocodile swims slowly the other
// way, so no bite falls until the test moves the shark.
TEST(CrocodileFightTest, ItBitesTheSharkWithinReachUntilTheFightIsLostAndItsBarFollowsItsHealth) {
  HeadlessRuntime rt({.registerTypes = RegisterTypes});
  std::string file = rt.TempPath() + "/Croc.json";
  std::ofstream(file) << kCrocodileClips;
  rt.Assets().Add(AssetKind::Controller, "Croc", file);
  ASSERT_TRUE(rt.LoadSceneFromJson("Fight", Scene(R"(
    {"name": "Route", "children": [{"name": "A", "position": [0, 4, 30]}]},
    {"name": "Didud", "position": [0, 4, -30]},
    {"name": "Bars", "active": false, "children": [
      {"name": "Shark", "components": [{"type": "Image"}]},
      {"name": "Crocodile", "components": [{"type": "Image"}]}]},
    {"name": "FightText", "active": false}, {"name": "YouLose", "active": false},
    {"name": "Failed", "active": false},
    {"name": "Level", "components": [{"type": "LevelScript", "healths": "/Bars",
      "didudHealth": "/Bars/Shark", "crocodileHealth": "/Bars/Crocodile",
      "crocodileScript": "/Croc", "fightText": "/FightText", "youLose": "/YouLose",
      "levelFailedDialog": "/Failed"}]},
    {"name": "Croc", "position": [0, 4, 0], "components": [
      {"type": "NavMeshAgent", "speed": 1, "baseOffset": 4},
      {"type": "CrocodileScript", "path": "/Route", "objDialog": "/Briefing"},
      {"type": "CrocodileFight", "crocodile": "/Croc", "level": "/Level", "reach": 14,
       "biteDamage": 0.25, "bitePause": 1}],
     "children": [{"name": "Model", "components": [
       {"type": "ClipPlayer", "library": "Croc", "clip": "", "playAutomatically": false}]}]})")));
  Object& shark = *rt.Find("Didud");
  auto& level = *rt.Find("Level")->GetComponent<LevelScript>();
  auto& clips = *rt.Find("Model")->GetComponent<ClipPlayer>();
  // Reads the bar anew at each call, so the checks follow the health as the panel shows it.
  auto sharkBar = [&] { return level.didudHealth->FillAmount(); };

  // Just past the 2 s at which the crocodile sets off, when the fight begins.
  rt.Seconds(2.1);
  EXPECT_TRUE(level.crocodileScript->doSwim);
  EXPECT_FLOAT_EQ(sharkBar(), 1) << "out of reach, nothing bitten";
  rt.Seconds(0.3);
  // A search by name skips inactive objects, and the banner starts inactive, so finding it means
  // it has been shown. The checks for "YouLose" and "Failed" work the same way.
  EXPECT_TRUE(rt.Find("FightText")) << "the fight's banner as it set off";

  // The shark's bites take the crocodile's health; its bar in the fight panel follows.
  level.UpdateCrocHealth(0.3f);
  rt.Frames(1);
  // The call takes away the amount it is given: 1 - 0.3 = 0.7.
  EXPECT_NEAR(level.crocodileHealth->FillAmount(), 0.7f, 1e-5f);

  // Ten units to the side of a crocodile swimming along +z: within reach, though not in front of
  // its jaws, so the bite depends on distance and not on facing.
  shark.SetPosition(rt.Find("Croc")->Position() + glm::vec3(10, 0, 0));
  // The first bite falls in the first frame within reach, without waiting out a pause: 1 - 0.25 =
  // 0.75.
  rt.Frames(1);
  EXPECT_FLOAT_EQ(sharkBar(), 0.75f) << "within reach, from the side: bitten";
  EXPECT_TRUE(clips.IsPlaying("biteLow"));
  // Longer than the 0.5 s clip but shorter than the 1 s pause, so the snap is over and the next
  // one is not yet due.
  rt.Seconds(0.7);
  EXPECT_TRUE(clips.IsPlaying("swim")) << "back to swimming after the snap";
  EXPECT_FLOAT_EQ(sharkBar(), 0.75f) << "a second between bites";
  // This ends 3.2 s after the first bite. Further bites at about 1, 2 and 3 s make four of 0.25,
  // which empties the bar. The crocodile has moved only some 3 units meanwhile, so the shark is
  // still within reach.
  rt.Seconds(2.5);
  EXPECT_FLOAT_EQ(sharkBar(), 0);
  EXPECT_TRUE(rt.Find("YouLose")) << "the fight is lost";
  // The dialog follows the lost fight after a delay, so it is looked for a second later than the
  // banner.
  rt.Seconds(1.1);
  EXPECT_TRUE(rt.Find("Failed"));
  rt.Seconds(3);
  EXPECT_FLOAT_EQ(sharkBar(), 0) << "no bites on a lost fight";
}

}  // namespace
}  // namespace didud
