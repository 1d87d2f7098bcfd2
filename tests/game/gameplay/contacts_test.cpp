// The level's score keeping and what the shark's contacts do: the tracker's counters and
// health bars, the contact rules on the shark's trigger, the fish-clearing trigger and the
// coin pickups, each in a small level scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/didud_input_controller.h"
#include "game/creatures/crocodile_script.h"
#include "game/gameplay/coins_collection_script.h"
#include "game/gameplay/collision_detection_script.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/whale_fish_detector_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/audio_fixture.h"
#include "support/scene_path.h"

namespace didud {
namespace {

// Answers the two messages the rules and the tracker send, and counts them.
class MessageProbe : public Component {
 public:
  // Placed beside the real components so that a test can see which object a message reached.
  // Describe registers both methods by name, the way SendMessage and delayed calls find them; a
  // probe on an object that should get nothing stays at 0 and so catches a message sent astray.
  static constexpr const char* kTypeName = "MessageProbe";
  static void Describe(TypeBuilder<MessageProbe>& type) {
    type.Method("AttackPressed", &MessageProbe::AttackPressed).Method("Dead", &MessageProbe::Dead);
  }
  void AttackPressed() { ++attacks; }
  void Dead() { ++deaths; }
  int attacks = 0;
  int deaths = 0;
};

// Counts how often its object comes on: a restarted label or a replayed flash comes on again.
class ShowCounter : public Component {
 public:
  static constexpr const char* kTypeName = "ShowCounter";
  // Going off and on within one call leaves the object just as active as before, so the final
  // state cannot show a restart; the count can. Tests compare with a total that includes the first
  // showing, or take a reading beforehand.
  void OnEnabled() override { ++shown; }
  int shown = 0;
};

// A crocodile with something pending to cancel: a bite lined up as a delayed call.
class BitingCrocodile : public CrocodileScript {
 public:
  static constexpr const char* kTypeName = "BitingCrocodile";
  static void Describe(TypeBuilder<BitingCrocodile>& type) {
    // Bite has to be registered by name, because the fight test lines it up with Invoke("Bite",
    // 0.5). As the tracker's crocodileScript points at this object, a lost fight can be seen to
    // cancel the call: bites stays 0.
    type.Method("Bite", &BitingCrocodile::Bite);
  }
  void Bite() { ++bites; }
  int bites = 0;
};

void RegisterContactTypes(TypeRegistry& r) {
  r.Register<DidudInputController>();
  r.Register<CrocodileScript>();
  r.Register<LevelScript>();
  r.Register<CollisionDetectionScript>();
  r.Register<WhaleFishDetectorScript>();
  r.Register<CoinsCollectionScript>();
  r.Register<MessageProbe>();
  r.Register<ShowCounter>();
  r.Register<BitingCrocodile>();
}

constexpr const char* kSharkController = R"({
  "parameters": {"Swim": {"type": "bool"}, "Attack": {"type": "trigger"}},
  "clips": {},
  "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]}]})";

// A counter panel (inactive until the tracker shows it) with its label.
std::string Panel(const std::string& name, const std::string& position = "[0, 0, 0]") {
  // The label starts as "-", which no count can produce, so a test can tell a label that was set
  // to "0" from one left alone. Its ShowCounter also counts the panel's first showing, since the
  // label comes on with its parent.
  return R"({"name": ")" + name + R"(", "active": false, "position": )" + position +
         R"(, "children": [{"name": "Text", "components": [
           {"type": "Text", "text": "-"}, {"type": "ShowCounter"}]}]})";
}

// The level scene. The sharks hang under one root; the chosen one, "Didud", is child 1
// (child 0 answers bites too, so a bite sent to the wrong child shows) and bites with the
// controller's default strength 0.1. Its trigger volume "Mouth" carries the contact rules
// and the coin pickups. The tracker on "Level" has every panel it may show; `settings`
// adds one level's flags, targets and optional references, `extra` more root objects.
std::string LevelScene(const std::string& settings, const std::string& extra) {
  // `settings` goes inside the LevelScript entry and gets its comma here, while `extra` follows
  // the last root object and must bring its own leading comma. The Mouth trigger has radius 1
  // around the origin, so objects that tests place 20 or more units away stay out of it until they
  // are moved in. crocodileHealth is left out of the tracker's references; a fight level adds it
  // through `settings`.
  return R"({"objects": [
  {"name": "Sharks", "children": [
    {"name": "White", "components": [{"type": "MessageProbe"}]},
    {"name": "Didud", "rotation": [0, 90, 0], "components": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "Animator", "controller": "Shark"},
      {"type": "DidudInputController"}, {"type": "MessageProbe"}, {"type": "AudioSource"}],
     "children": [{"name": "Mouth", "components": [
      {"type": "SphereCollider", "isTrigger": true, "radius": 1},
      {"type": "CollisionDetectionScript", "bloodParticles": "/Blood", "fishEatAudio": "Bite",
       "barrelAudio": "Splash", "_audioSource": "/Sharks/Didud",
       "levelCompleteDialog": "/Canvas/Complete", "progressBar": "/Canvas/CageBar",
       "cageHitSound": "CageHit", "cageBrakeSound": "CageBreak", "didudScript": "/Sharks/Didud"},
      {"type": "CoinsCollectionScript", "coinAudio": "Coin", "_audioSource": "/Sharks/Didud"}]}]}]},
  {"name": "Blood", "active": false},
  {"name": "Level", "tag": "Level", "components": [{"type": "LevelScript",
    "fishBar": "/Canvas/FishBar", "fishText": "/Canvas/FishBar/Text", "envFish": "/EnvFish",
    "whaleFishDetector": "/Whale", "coinsBar": "/Canvas/CoinsBar",
    "coinsText": "/Canvas/CoinsBar/Text", "barrelsBar": "/Canvas/BarrelsBar",
    "barrelsText": "/Canvas/BarrelsBar/Text", "diverHealthText": "/Canvas/DiverPanel/Text",
    "diverHealthBar": "/Canvas/DiverPanel/Bar", "healths": "/Canvas/Healths",
    "didudHealth": "/Canvas/Healths/SharkBar", "bloodEffect": "/Canvas/Healths/Flash",
    "crocodileScript": "/Croc", "youWin": "/Canvas/YouWin", "youLose": "/Canvas/YouLose",
    "fightText": "/Canvas/Fight", "mapCamera": "/MapCamera",
    "levelCompleteDialog": "/Canvas/Complete", "levelFailedDialog": "/Canvas/Failed")" +
         (settings.empty() ? "" : ", " + settings) + R"(}]},
  {"name": "Canvas", "children": [
    )" + Panel("FishBar") +
         ", " + Panel("CoinsBar", "[30, 120, 0]") + ", " + Panel("BarrelsBar") + R"(,
    {"name": "DiverPanel", "active": false, "children": [
      {"name": "Text", "components": [{"type": "Text"}]}, {"name": "Bar"}]},
    {"name": "Healths", "active": false, "children": [
      {"name": "SharkBar", "components": [{"type": "Image"}]},
      {"name": "CrocBar", "components": [{"type": "Image"}]},
      {"name": "Flash", "components": [{"type": "Image"}, {"type": "ShowCounter"}]}]},
    {"name": "YouWin", "active": false}, {"name": "YouLose", "active": false},
    {"name": "Fight", "active": false},
    {"name": "Complete", "active": false}, {"name": "Failed", "active": false},
    {"name": "CageBar", "components": [{"type": "Image", "fillAmount": 0}]}]},
  {"name": "MapCamera", "active": false},
  {"name": "EnvFish"},
  {"name": "Whale", "components": [{"type": "WhaleFishDetectorScript"}]},
  {"name": "Diver", "components": [{"type": "MessageProbe"}]},
  {"name": "Croc", "components": [{"type": "BitingCrocodile"}, {"type": "MessageProbe"}]})" +
         extra + "]}";
}

// One loaded level scene, its first frame run (the start hooks).
struct Level {
  explicit Level(const std::string& settings = "", const std::string& extra = "") {
    for (const char* clip : {"Bite", "Splash", "CageHit", "CageBreak", "Coin"})
      test::AddClip(rt, clip);
    std::string controller = rt.TempPath() + "/Shark.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the scene load that follows needs it.
    std::ofstream(controller) << kSharkController;
    rt.Assets().Add(AssetKind::Controller, "Shark", controller);
    loaded = rt.LoadSceneFromJson("Level", LevelScene(settings, extra));
    // A scene that fails to load leaves the pointers below null and records a failure carrying the
    // last log line. A constructor cannot stop the test that called it, so tests assert `loaded`
    // before using them.
    EXPECT_TRUE(loaded) << (rt.Log().Recent().empty() ? "" : rt.Log().Recent().back().text);
    if (!loaded) return;
    rt.Frames(1);
    tracker = At("/Level").GetComponent<LevelScript>();
    contacts = At("/Sharks/Didud/Mouth").GetComponent<CollisionDetectionScript>();
    pickups = At("/Sharks/Didud/Mouth").GetComponent<CoinsCollectionScript>();
    didudProbe = At("/Sharks/Didud").GetComponent<MessageProbe>();
    whiteProbe = At("/Sharks/White").GetComponent<MessageProbe>();
  }

  // Returns a reference, so a wrong path cannot be passed on as null. It records the path and then
  // ends the whole test program, because a later line would otherwise use an object that is not
  // there.
  Object& At(std::string_view path) {
    Object* found = test::FindAt(rt, path);
    if (!found) {
      ADD_FAILURE() << "no object at " << path;
      std::abort();
    }
    return *found;
  }
  bool Active(std::string_view path) { return At(path).ActiveSelf(); }
  std::string Label(std::string_view path) { return At(path).GetComponent<Text>()->text; }
  int Shown(std::string_view path) { return At(path).GetComponent<ShowCounter>()->shown; }
  int Sounds(const std::string& line) {
    std::vector<std::string> events = test::Events(rt);
    return static_cast<int>(std::count(events.begin(), events.end(), line));
  }
  int Balance() { return saved::Read(rt.Prefs(), saved::kCoins); }

  // Hands the contact straight to the script, with no physics and no frame in between, so a call
  // is exactly one contact and its effects can be checked at once. Tests that move an object into
  // the Mouth and run frames cover the path through the engine.
  void Touch(Object& other) { contacts->OnTriggerEnter(Contact{&other, nullptr}); }
  void Take(Object& other) { pickups->OnTriggerEnter(Contact{&other, nullptr}); }

  HeadlessRuntime rt{{.registerTypes = RegisterContactTypes}};
  bool loaded = false;
  LevelScript* tracker = nullptr;
  CollisionDetectionScript* contacts = nullptr;
  CoinsCollectionScript* pickups = nullptr;
  MessageProbe* didudProbe = nullptr;
  MessageProbe* whiteProbe = nullptr;
};

// Every test starts from a fresh game state, with the second shark chosen.
class FreshGameState : public ::testing::Test {
 protected:
  void SetUp() override {
    // These values are static and outlast a test, so they are reset on both sides. The choice of 1
    // picks the second child of Sharks, the one with the controller and the Mouth.
    Constansts::Reset();
    Constansts::selectedDidud = 1;
  }
  void TearDown() override { Constansts::Reset(); }
};
using LevelScriptTest = FreshGameState;
using CollisionDetectionTest = FreshGameState;
using CoinsCollectionTest = FreshGameState;

// The tracker

TEST_F(LevelScriptTest, SceneStartShowsWhatTheLevelCounts) {
  // A row gives the level's settings and then what is expected to be on. Read down the columns:
  // the fish levels hide /EnvFish and /Whale, a diver object or a crocodile bar brings up its own
  // panel, and the free mode lowers the coins bar from y 120 to -66.5 while its x stays 30.
  struct Case {
    const char* what;
    int levelNum;
    std::string settings;
    bool fishBar, coinsBar, barrelsBar, map, envFish, whale, diverPanel, healths;
    float coinsBarY;
  };
  const Case cases[] = {
      {"fish only", 3, R"("isFishEatLevel": true, "numOfFish": 60)", true, false, false, false,
       false, false, false, false, 120},
      {"fish and coins", 7,
       R"("isFishEatLevel": true, "numOfFish": 80, "isCoinsCollectLevel": true,
          "numOfCoins": 20)",
       true, true, false, true, false, false, false, false, 120},
      {"barrels", 6, R"("isBarrelCollectLevel": true, "numOfBarrels": 3)", false, false, true, true,
       true, true, false, false, 120},
      {"diver", 5, R"("diverHealthObj": "/Canvas/DiverPanel")", false, false, false, true, true,
       true, true, false, 120},
      {"crocodile fight", 8, R"("crocodileHealth": "/Canvas/Healths/CrocBar")", false, false, false,
       true, true, true, false, true, 120},
      {"free mode", 11, R"("isCoinsCollectLevel": true, "numOfCoins": 100000)", false, true, false,
       true, true, true, false, false, -66.5f},
  };
  for (const Case& c : cases) {
    Constansts::levelNum = c.levelNum;
    Level level(c.settings);
    ASSERT_TRUE(level.loaded) << c.what;
    EXPECT_EQ(level.Active("/Canvas/FishBar"), c.fishBar) << c.what;
    EXPECT_EQ(level.Active("/Canvas/CoinsBar"), c.coinsBar) << c.what;
    EXPECT_EQ(level.Active("/Canvas/BarrelsBar"), c.barrelsBar) << c.what;
    EXPECT_EQ(level.Active("/MapCamera"), c.map) << c.what;
    EXPECT_EQ(level.Active("/EnvFish"), c.envFish) << c.what;
    EXPECT_EQ(level.Active("/Whale"), c.whale) << c.what;
    EXPECT_EQ(level.Active("/Canvas/DiverPanel"), c.diverPanel) << c.what;
    EXPECT_EQ(level.Active("/Canvas/Healths"), c.healths) << c.what;
    EXPECT_EQ(level.At("/Canvas/CoinsBar").LocalPosition(), glm::vec3(30, c.coinsBarY, 0))
        << c.what;
    EXPECT_EQ(level.Label("/Canvas/FishBar/Text"), "0") << c.what;
    EXPECT_EQ(level.Label("/Canvas/CoinsBar/Text"), "0") << c.what;
    // Only a barrel level takes over the barrel count; the others keep the scene's label.
    EXPECT_EQ(level.Label("/Canvas/BarrelsBar/Text"), c.barrelsBar ? "3" : "-") << c.what;
    EXPECT_EQ(level.tracker->barrelsCount, c.barrelsBar ? 3 : 0) << c.what;
    EXPECT_EQ(level.tracker->didud.Get(), &level.At("/Sharks/Didud")) << c.what;
    Constansts::Reset();
    Constansts::selectedDidud = 1;
  }
}

TEST_F(LevelScriptTest, SingleCounterLevelsCompleteOnTheirTargetAndOthersNever) {
  {
    Level level(R"("isFishEatLevel": true, "numOfFish": 3)");
    ASSERT_TRUE(level.loaded);
    level.tracker->UpdateFishCount();
    level.tracker->UpdateFishCount();
    EXPECT_EQ(level.Label("/Canvas/FishBar/Text"), "2");
    EXPECT_FALSE(level.Active("/Canvas/Complete"));
    level.tracker->UpdateFishCount();
    EXPECT_EQ(level.Label("/Canvas/FishBar/Text"), "3");
    EXPECT_TRUE(level.Active("/Canvas/Complete"));
    // Shown once by the panel, then restarted by every fish.
    EXPECT_EQ(level.Shown("/Canvas/FishBar/Text"), 4);
  }
  {
    Level level(R"("isCoinsCollectLevel": true, "numOfCoins": 3)");
    ASSERT_TRUE(level.loaded);
    level.tracker->UpdateCoinsCount();
    level.tracker->UpdateCoinsCount();
    EXPECT_EQ(level.Label("/Canvas/CoinsBar/Text"), "2");
    EXPECT_FALSE(level.Active("/Canvas/Complete"));
    level.tracker->UpdateCoinsCount();
    EXPECT_EQ(level.Label("/Canvas/CoinsBar/Text"), "3");
    EXPECT_TRUE(level.Active("/Canvas/Complete"));
    // A coin past the target still shows the target.
    level.tracker->UpdateCoinsCount();
    // The counter itself runs on to 4 while the label is held at 3. The label has come on 5 times
    // by then: once with the panel and once for each of the four calls.
    EXPECT_EQ(level.tracker->coinsCount, 4);
    EXPECT_EQ(level.Label("/Canvas/CoinsBar/Text"), "3");
    EXPECT_EQ(level.Shown("/Canvas/CoinsBar/Text"), 5);
  }
  {
    // Targets of 0 would be met at once by any count that went through.
    Level level(R"("numOfFish": 0, "numOfCoins": 0)");
    ASSERT_TRUE(level.loaded);
    for (int i = 0; i < 3; ++i) {
      level.tracker->UpdateFishCount();
      level.tracker->UpdateCoinsCount();
    }
    EXPECT_EQ(level.tracker->fishCount, 0);
    EXPECT_EQ(level.tracker->coinsCount, 0);
    EXPECT_EQ(level.Label("/Canvas/FishBar/Text"), "0");
    EXPECT_EQ(level.Label("/Canvas/CoinsBar/Text"), "0");
    EXPECT_FALSE(level.Active("/Canvas/Complete"));
  }
}

TEST_F(LevelScriptTest, FishAndCoinsLevelCompletesOnTheSecondTargetInEitherOrder) {
  for (bool fishFirst : {true, false}) {
    Level level(R"("isFishEatLevel": true, "numOfFish": 80,
                   "isCoinsCollectLevel": true, "numOfCoins": 20)");
    ASSERT_TRUE(level.loaded);
    LevelScript& t = *level.tracker;
    auto fish = [&](int n) {
      for (int i = 0; i < n; ++i) t.UpdateFishCount();
    };
    auto coins = [&](int n) {
      for (int i = 0; i < n; ++i) t.UpdateCoinsCount();
    };
    // One target is met in full and the other left one short: 80 fish with 19 coins, or 20 coins
    // with 79 fish. Reaching the first target must not complete the level; the single call after
    // the check supplies what is missing.
    if (fishFirst) {
      fish(80);
      coins(19);
    } else {
      coins(20);
      fish(79);
    }
    EXPECT_FALSE(level.Active("/Canvas/Complete")) << fishFirst;
    fishFirst ? coins(1) : fish(1);
    EXPECT_TRUE(level.Active("/Canvas/Complete")) << fishFirst;
    EXPECT_EQ(level.Label("/Canvas/FishBar/Text"), "80");
    EXPECT_EQ(level.Label("/Canvas/CoinsBar/Text"), "20");
  }
}

TEST_F(LevelScriptTest, BarrelLabelCountsDownAndTheLastBarrelCompletesShowingZero) {
  // Fish and coin targets the combined check cannot meet, as a barrel level must have.
  Level level(R"("isBarrelCollectLevel": true, "numOfBarrels": 3, "numOfFish": 1,
                 "numOfCoins": 1)");
  ASSERT_TRUE(level.loaded);
  for (const char* left : {"2", "1"}) {
    level.tracker->UpdateBarrelCount();
    EXPECT_EQ(level.Label("/Canvas/BarrelsBar/Text"), left);
    EXPECT_FALSE(level.Active("/Canvas/Complete")) << left;
  }
  level.tracker->UpdateBarrelCount();
  EXPECT_EQ(level.Label("/Canvas/BarrelsBar/Text"), "0");
  EXPECT_TRUE(level.Active("/Canvas/Complete"));
  EXPECT_EQ(level.Shown("/Canvas/BarrelsBar/Text"), 4);
}

TEST_F(LevelScriptTest, OpponentHealthFallsBiteByBiteAndTheBiteThatEmptiesItKills) {
  // Bites of strength 0.1 through the shark's trigger: 0.02 for the diver, 0.1 / 6 for the
  // crocodile, in single precision. The bite before the kill leaves a sliver above 0.
  struct Case {
    const char* collider;
    const char* victim;
    const char* bystander;
    int killingBite;
  };
  // In exact arithmetic 50 bites of 0.02, or 60 bites of 0.1 / 6, would empty a health of 1. In
  // single precision the running subtraction leaves a little over, so the kill takes one bite
  // more, 51 or 61. Changing the bite strength or the order of the arithmetic can move these
  // numbers.
  for (const Case& c :
       {Case{"DIverCollider", "/Diver", "/Croc", 51}, Case{"CrocJaw", "/Croc", "/Diver", 61}}) {
    Level level(R"("diverHealthObj": "/Canvas/DiverPanel")");
    ASSERT_TRUE(level.loaded);
    Object& jaw = level.rt.CreateObject(c.collider);
    Object& bar = level.At("/Canvas/DiverPanel/Bar");
    MessageProbe& victim = *level.At(c.victim).GetComponent<MessageProbe>();
    MessageProbe& bystander = *level.At(c.bystander).GetComponent<MessageProbe>();
    ASSERT_TRUE(level.Active("/Canvas/DiverPanel"));
    for (int bite = 1; bite < c.killingBite; ++bite) {
      level.Touch(jaw);
      // Both opponents draw on the tracker's one diverHealth, so the crocodile's bites are read
      // here too, and they scale the diver's bar as well.
      float health = level.tracker->diverHealth;
      ASSERT_GT(health, 0.0f) << c.collider << " bite " << bite;
      EXPECT_EQ(bar.LocalScale(), glm::vec3(health, 1, 1)) << bite;
      if (std::string_view(c.victim) == "/Diver" && bite < 50) {
        // A bite on the diver takes 2 points, so after bite 10 the label reads 80%. At bite 50
        // just the sliver is left; the label then says 0% with the panel still up, which is
        // checked after the loop.
        EXPECT_EQ(level.Label("/Canvas/DiverPanel/Text"), std::to_string(100 - 2 * bite) + "%");
      }
    }
    EXPECT_EQ(level.Label("/Canvas/DiverPanel/Text"), "0%") << c.collider;
    EXPECT_TRUE(level.Active("/Canvas/DiverPanel")) << c.collider;
    EXPECT_EQ(victim.deaths, 0) << c.collider;

    level.Touch(jaw);
    EXPECT_EQ(level.tracker->diverHealth, 0.0f) << c.collider;
    EXPECT_FALSE(level.Active("/Canvas/DiverPanel")) << c.collider;
    EXPECT_EQ(level.Label("/Canvas/DiverPanel/Text"), "0%");
    EXPECT_EQ(victim.deaths, 1) << c.collider;
    EXPECT_EQ(bystander.deaths, 0) << c.collider;
    EXPECT_EQ(level.didudProbe->attacks, c.killingBite) << c.collider;
    EXPECT_EQ(level.whiteProbe->attacks, 0) << "only the chosen shark bites";
    // A bite on the dead opponent kills it again.
    level.Touch(jaw);
    EXPECT_EQ(victim.deaths, 2) << c.collider;

    // No time has passed since the kill, so these waits are counted from it: at 1.9 s the level is
    // still open and at 2.1 s it has been completed.
    level.rt.Seconds(1.9);
    EXPECT_FALSE(level.Active("/Canvas/Complete")) << c.collider;
    level.rt.Seconds(0.2);
    EXPECT_TRUE(level.Active("/Canvas/Complete")) << c.collider;
  }
}

TEST_F(LevelScriptTest, FightExchangesEndInAWinOrALossAndAnEvenKnockoutIsALoss) {
  enum class Outcome { None, Win, Loss };
  struct Case {
    const char* what;
    float sharkFill, crocFill, sharkHit, crocHit;
    Outcome outcome;
  };
  // A bar at 0.1 that takes a hit of 0.1 runs out. When both run out in the same exchange the loss
  // wins, and with nothing emptied, as in the last row, no banner or dialog comes up.
  const Case cases[] = {
      {"shark runs out", 0.1f, 0.5f, 0.1f, 0.1f, Outcome::Loss},
      {"crocodile runs out", 0.5f, 0.1f, 0.1f, 0.1f, Outcome::Win},
      {"both run out", 0.1f, 0.1f, 0.1f, 0.1f, Outcome::Loss},
      {"the shark is missed", 0.5f, 0.5f, 0.0f, 0.1f, Outcome::None},
  };
  for (const Case& c : cases) {
    Level level(R"("crocodileHealth": "/Canvas/Healths/CrocBar")");
    ASSERT_TRUE(level.loaded);
    Object& shark = level.At("/Sharks/Didud");
    level.At("/Canvas/Healths/SharkBar").GetComponent<Image>()->SetFillAmount(c.sharkFill);
    level.At("/Canvas/Healths/CrocBar").GetComponent<Image>()->SetFillAmount(c.crocFill);
    BitingCrocodile& crocodile = *level.At("/Croc").GetComponent<BitingCrocodile>();
    // Due at 0.5 s, well before the dialog at 1 s. On a loss it has to be cancelled, so bites
    // stays 0; on a win or an undecided exchange it goes through once.
    crocodile.Invoke("Bite", 0.5);
    int flashes = level.Shown("/Canvas/Healths/Flash");
    glm::vec3 start = shark.Position();

    level.tracker->UpdateHealths(c.sharkHit, c.crocHit);
    bool lost = c.outcome == Outcome::Loss;
    EXPECT_EQ(level.Shown("/Canvas/Healths/Flash"), flashes + (c.sharkHit > 0 ? 1 : 0)) << c.what;
    EXPECT_EQ(level.Active("/Canvas/YouLose"), lost) << c.what;
    EXPECT_EQ(level.Active("/Canvas/YouWin"), c.outcome == Outcome::Win) << c.what;
    // On a loss the body is made kinematic within the same call, so forces no longer move it while
    // it sinks, and the controller is off so that the player cannot either.
    EXPECT_EQ(shark.GetComponent<Rigidbody>()->IsKinematic(), lost) << c.what;
    EXPECT_EQ(shark.GetComponent<DidudInputController>()->IsEnabled(), !lost) << c.what;

    level.rt.Seconds(0.95);
    EXPECT_FALSE(level.Active("/Canvas/Complete")) << c.what;
    EXPECT_FALSE(level.Active("/Canvas/Failed")) << c.what;
    level.rt.Seconds(0.1);
    EXPECT_EQ(level.Active("/Canvas/Complete"), c.outcome == Outcome::Win) << c.what;
    EXPECT_EQ(level.Active("/Canvas/Failed"), lost) << c.what;
    EXPECT_FALSE(level.Active("/Canvas/YouWin")) << c.what;
    EXPECT_FALSE(level.Active("/Canvas/YouLose")) << c.what;
    EXPECT_EQ(crocodile.bites, lost ? 0 : 1) << c.what << ": a lost fight cancels the bite";

    if (lost) {
      // Belly up (heading kept) and sunk to -65 once the 4 s sink is over.
      level.rt.Seconds(3.2);
      EXPECT_NEAR(shark.Position().y, -65.0f, 1e-3f) << c.what;
      EXPECT_NEAR(shark.Position().x, start.x, 1e-3f) << c.what;
      EXPECT_NEAR(shark.Position().z, start.z, 1e-3f) << c.what;
      // A quaternion and its negative are the same rotation, so the absolute value of the dot
      // product is compared with 1. The target keeps the heading of 90 from the scene and adds a
      // roll of 180.
      float match = std::abs(glm::dot(shark.LocalRotation(), EulerToQuat({0, 90, 180})));
      EXPECT_GT(match, 0.9999f) << c.what;
    }
  }
}

TEST_F(LevelScriptTest, FightBannerComesInAfterAQuarterSecondPulsesAndGoes) {
  Level level;
  ASSERT_TRUE(level.loaded);
  Object& banner = level.At("/Canvas/Fight");
  level.tracker->ShowFight();
  // The waits add up, so the checks follow one clock from the call: 0.2 s is before the banner
  // appears at 0.25 s, and 1.85 s and 2.05 s lie on either side of its leaving. After the pulse
  // the scale must be back at exactly 1, as that comparison has no tolerance.
  level.rt.Seconds(0.2);
  EXPECT_FALSE(banner.ActiveSelf());
  level.rt.Seconds(0.15);  // 0.35 s: halfway out on the pulse
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_GT(banner.LocalScale().x, 1.1f);
  level.rt.Seconds(0.2);  // 0.55 s: the pulse came back
  EXPECT_EQ(banner.LocalScale(), glm::vec3(1));
  level.rt.Seconds(1.3);  // 1.85 s
  EXPECT_TRUE(banner.ActiveSelf());
  level.rt.Seconds(0.2);  // 2.05 s
  EXPECT_FALSE(banner.ActiveSelf());
}

// The shark's contact rules

TEST_F(CollisionDetectionTest, EachContactGetsTheFirstRuleThatFitsAndNoOther) {
  struct Case {
    const char* name;
    const char* tag;
    bool agent;  // swims on a NavMeshAgent of speed 5
    int fish;
    int barrelsLeft;
    float health;
    int bites;
    bool complete;
    bool gone;  // destroyed at the end of this frame
    float speed;
  };
  // Rows pair a name with what the first fitting rule does to it. CrocFish has an agent yet keeps
  // its speed of 5, since the crocodile's rule ends the search; the health drops to 1 - 0.1 / 6 =
  // 59/60. FishBarrel meets the passing-fish rule before the barrel's, so its speed goes to 5 *
  // 1.2 = 6 and no barrel is counted.
  const Case cases[] = {
      // The tag comes first: a fish is eaten whatever its name says.
      {"OilBarrel", "Fish", false, 1, 10, 1.0f, 1, false, true, 0},
      {"DIverCollider", "Untagged", false, 0, 10, 0.98f, 1, false, false, 0},
      // The diver's collider must say "DIver"; "Diver" is no rule's.
      {"Diver", "Untagged", false, 0, 10, 1.0f, 0, false, false, 0},
      // The crocodile's rule comes before the passing fish's.
      {"CrocFish", "Untagged", true, 0, 10, 59.0f / 60.0f, 1, false, false, 5},
      {"FishBarrel", "Untagged", true, 0, 10, 1.0f, 0, false, false, 6},
      {"Chest", "Untagged", false, 0, 10, 1.0f, 0, true, false, 0},
      {"TreasureChest", "Untagged", false, 0, 10, 1.0f, 0, false, false, 0},
      // A barrel goes 2 s later, not now; and its rule comes before the net's.
      {"BarrelNet", "Untagged", false, 0, 9, 1.0f, 0, false, false, 0},
      {"Net", "Untagged", false, 0, 10, 1.0f, 0, true, false, 0},
      {"cagedoor", "Untagged", false, 0, 10, 1.0f, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    // The targets are too high for a single contact to meet, so a completed level in this table
    // comes from the contact rule itself and not from a counter.
    Level level(R"("isFishEatLevel": true, "numOfFish": 100, "isBarrelCollectLevel": true,
                   "numOfBarrels": 10, "numOfCoins": 100, "diverHealthObj": "/Canvas/DiverPanel")");
    ASSERT_TRUE(level.loaded) << c.name;
    Object& other = level.rt.CreateObject(c.name);
    other.SetTag(c.tag);
    NavMeshAgent* agent = c.agent ? other.AddComponent<NavMeshAgent>() : nullptr;
    if (agent) agent->speed = 5;
    // Read before the contact so that a lower-case "cagedoor" can be shown not to move the bar;
    // the "CageDoor" of the cage test does move it.
    float cage = level.At("/Canvas/CageBar").GetComponent<Image>()->FillAmount();

    level.Touch(other);
    EXPECT_EQ(level.tracker->fishCount, c.fish) << c.name;
    EXPECT_EQ(level.tracker->barrelsCount, c.barrelsLeft) << c.name;
    EXPECT_FLOAT_EQ(level.tracker->diverHealth, c.health) << c.name;
    EXPECT_EQ(level.didudProbe->attacks, c.bites) << c.name;
    EXPECT_EQ(level.whiteProbe->attacks, 0) << c.name;
    EXPECT_EQ(level.Active("/Canvas/Complete"), c.complete) << c.name;
    EXPECT_EQ(other.PendingDestroy(), c.gone) << c.name;
    EXPECT_EQ(level.At("/Canvas/CageBar").GetComponent<Image>()->FillAmount(), cage) << c.name;
    if (agent) {
      EXPECT_FLOAT_EQ(agent->speed, c.speed) << c.name;
    }
  }
}

TEST_F(CollisionDetectionTest, ASolidCollisionIsOnlyLogged) {
  Level level;
  ASSERT_TRUE(level.loaded);
  Object& chest = level.rt.CreateObject("Chest");
  level.contacts->OnCollisionEnter(Contact{&chest, nullptr});
  EXPECT_FALSE(level.Active("/Canvas/Complete"));
  EXPECT_EQ(level.rt.Log().Recent().back().text, "Chest");
}

TEST_F(CollisionDetectionTest,
       FishSwimmingIntoTheTriggerIsEatenWithBloodAndABiteWhateverTheSfxSwitch) {
  Level level(R"("isFishEatLevel": true, "numOfFish": 5)", R"(,
    {"name": "Snapper", "tag": "Fish", "position": [40, 0, 0], "rotation": [0, 45, 0],
     "components": [{"type": "SphereCollider", "radius": 0.3}]})");
  ASSERT_TRUE(level.loaded);
  saved::Write(level.rt.Prefs(), saved::kSfx, 1);
  Object& fish = level.At("/Snapper");
  // Taken before the fish is eaten: the object is gone after the frames below, and the reference
  // to it must not be used again. The copy of the blood is compared with this rotation and with
  // the place the fish was moved to.
  glm::quat turned = fish.Rotation();
  fish.SetPosition({0.5f, 0.2f, 0});
  // The fish now sits about 0.54 units from the centre of a trigger of radius 1; the frames let
  // physics notice the overlap and call the rule.
  level.rt.Frames(3);

  EXPECT_EQ(level.rt.Find("Snapper"), nullptr);
  EXPECT_EQ(level.tracker->fishCount, 1);
  EXPECT_EQ(level.didudProbe->attacks, 1);
  EXPECT_EQ(level.Sounds("one-shot Bite"), 1) << "the bite ignores the Sfx switch";
  std::vector<Object*> blood;
  for (const auto& root : level.rt.GetWorld().Roots())
    if (root->Name() == "Blood") blood.push_back(root.get());
  ASSERT_EQ(blood.size(), 2u) << "the template and one copy";
  EXPECT_EQ(blood[1]->Position(), glm::vec3(0.5f, 0.2f, 0));
  EXPECT_GT(std::abs(glm::dot(blood[1]->Rotation(), turned)), 0.9999f);
}

TEST_F(CollisionDetectionTest, CageDoorBreaksOnTheHundredAndFirstHitAndCompletesThreeSecondsLater) {
  // Any "Sfx" but 0 silences both cage sounds.
  for (int sfx : {0, 1, 2}) {
    Level level("", R"(,
      {"name": "CageDoor", "position": [50, 0, 0], "children": [{"name": "cageescape",
        "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]})");
    ASSERT_TRUE(level.loaded);
    saved::Write(level.rt.Prefs(), saved::kSfx, sfx);
    Object& door = level.At("/CageDoor");
    Object& escape = level.At("/CageDoor/cageescape");
    Object& shark = level.At("/Sharks/Didud");
    Image& bar = *level.At("/Canvas/CageBar").GetComponent<Image>();

    for (int hit = 0; hit < 100; ++hit) level.Touch(door);
    // 100 hits of 0.01 in single precision fall just short of full.
    EXPECT_LT(bar.FillAmount(), 1.0f) << sfx;
    EXPECT_GT(bar.FillAmount(), 0.999f) << sfx;
    EXPECT_TRUE(escape.GetComponent<Rigidbody>()->IsKinematic()) << sfx;
    EXPECT_TRUE(shark.GetComponent<DidudInputController>()->IsEnabled()) << sfx;
    EXPECT_EQ(level.Sounds("one-shot CageBreak"), 0) << sfx;

    // This hit finds the bar a hair below 1, tops it up to exactly 1 and breaks the cage. It makes
    // both sounds, which is why 101 hit sounds are expected alongside one break.
    level.Touch(door);
    EXPECT_EQ(bar.FillAmount(), 1.0f) << sfx;
    EXPECT_FALSE(escape.GetComponent<Rigidbody>()->IsKinematic()) << sfx;
    EXPECT_TRUE(shark.GetComponent<Rigidbody>()->IsKinematic()) << sfx;
    EXPECT_FALSE(shark.GetComponent<DidudInputController>()->IsEnabled()) << sfx;
    EXPECT_TRUE(shark.GetComponent<Animator>()->GetBool("Swim")) << sfx;
    EXPECT_EQ(level.Sounds("one-shot CageHit"), sfx == 0 ? 101 : 0) << sfx;
    EXPECT_EQ(level.Sounds("one-shot CageBreak"), sfx == 0 ? 1 : 0) << sfx;

    float doorY = escape.Position().y;
    // The door was kinematic until the break and falls once physics has it. By 2.9 s the shark has
    // arrived at the exit point, and the level completes between then and 3.1 s.
    level.rt.Seconds(2.9);
    EXPECT_LT(escape.Position().y, doorY - 1) << "the freed door falls away";
    glm::vec3 exit{94, -52, -129};
    EXPECT_LT(glm::length(shark.Position() - exit), 1e-3f) << sfx;
    EXPECT_FALSE(level.Active("/Canvas/Complete")) << sfx;
    level.rt.Seconds(0.2);
    EXPECT_TRUE(level.Active("/Canvas/Complete")) << sfx;
  }
}

TEST_F(CollisionDetectionTest, ABarrelCountsOnceAndOnlyTheLastOneIsRemembered) {
  struct Case {
    const char* touches;
    int thrown;
  };
  // The memory holds one barrel. In ABBA, A counts, B counts, the second B matches the memory and
  // is ignored, and A counts again because B has replaced it: 3 thrown, 7 left of 10. In AA the
  // repeat is ignored at once. No time passes between touches, so no barrel has been removed yet.
  for (Case c : {Case{"AA", 1}, Case{"ABA", 3}, Case{"ABBA", 3}}) {
    Level level(R"("isBarrelCollectLevel": true, "numOfBarrels": 10, "numOfFish": 1,
                   "numOfCoins": 1)");
    ASSERT_TRUE(level.loaded);
    Object* barrels[2];
    for (int i = 0; i < 2; ++i) {
      Object& barrel = level.rt.CreateObject(i == 0 ? "BarrelA" : "BarrelB");
      barrel.AddComponent<Rigidbody>()->SetKinematic(true);
      barrels[i] = &barrel;
    }
    for (const char* t = c.touches; *t; ++t) level.Touch(*barrels[*t - 'A']);
    EXPECT_EQ(level.tracker->barrelsCount, 10 - c.thrown) << c.touches;
    EXPECT_EQ(level.Sounds("one-shot Splash"), c.thrown) << c.touches;
  }
}

TEST_F(CollisionDetectionTest, ThrownBarrelIsKickedUpAndSpunForOneStepAndGoesTwoSecondsLater) {
  Level level(R"("isBarrelCollectLevel": true, "numOfBarrels": 2, "numOfFish": 1,
                 "numOfCoins": 1)",
              R"(,
    {"name": "Barrel", "position": [20, 0, 0], "components": [
      {"type": "Rigidbody", "mass": 100, "isKinematic": true}, {"type": "BoxCollider"}],
     "children": [{"name": "Shell"}, {"name": "Lid"}, {"name": "Oil"}]})");
  ASSERT_TRUE(level.loaded);
  Object& barrel = level.At("/Barrel");
  Rigidbody& body = *barrel.GetComponent<Rigidbody>();
  // A weak handle reads null once the object is destroyed, so the end of the test can ask about
  // the barrel without touching a dead reference.
  Weak<Object> handle = &barrel;
  barrel.SetPosition({0.5f, 0, 0});
  // Stops on the frame in which the rule frees the body, before a physics step has used the kick;
  // running a fixed number of frames could blur the speeds measured next. The limit of 10 keeps a
  // missed contact from looping for ever.
  for (int frame = 0; frame < 10 && body.IsKinematic(); ++frame) level.rt.Frames(1);
  ASSERT_FALSE(body.IsKinematic());
  EXPECT_EQ(level.tracker->barrelsCount, 1);
  EXPECT_TRUE(barrel.Child(0)->ActiveSelf());
  EXPECT_FALSE(barrel.Child(1)->ActiveSelf());
  EXPECT_FALSE(barrel.Child(2)->ActiveSelf());

  // The expected speed works back to a force of 198000: over 0.02 s on 100 kg that gives 39.6 m/s.
  // Gravity takes 9.81 * 0.02, about 0.2, leaving about 39.4.
  level.rt.Step(0.02);  // the one physics step the kick acts in
  // As a force for 0.02 s on 100 kg: 39.6 m/s up, less a step of gravity. As an impulse it
  // would be 1980 m/s.
  EXPECT_NEAR(body.Velocity().y, 39.6f - 9.81f * 0.02f, 0.3f);
  // The torque is (rx m, 0, rz m) in the barrel's own axes, rx then rz drawn first; the
  // barrel is a cube, so the spin keeps the ratio of the two draws.
  RandomSource mirror(1);
  // Repeats the draws behind the kick, so the seed must match the runtime's and the draws must
  // come in the same order. Another draw made earlier in the run would shift both values and break
  // the check.
  float rx = mirror.Range(-1.0f, 1.0f);
  float rz = mirror.Range(-1.0f, 1.0f);
  glm::vec3 spin = body.AngularVelocity();
  EXPECT_GT(glm::length(spin), 1.0f);
  // Compares the ratio of the two spin parts by cross-multiplying, which avoids dividing by a draw
  // that may be close to 0. The tolerance grows with the spin, so it stays relative.
  EXPECT_NEAR(spin.x * rz, spin.z * rx, 0.01f * glm::length(spin));
  EXPECT_NEAR(spin.y, 0.0f, 0.01f * glm::length(spin));

  level.rt.Seconds(1.8);
  EXPECT_NE(handle.Get(), nullptr);
  level.rt.Seconds(0.3);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(CollisionDetectionTest, PassingFishSpeedsUpEnteringAndSlowsDownLeaving) {
  Level level("", R"(,
    {"name": "ReefFish", "position": [30, 0, 0], "components": [
      {"type": "SphereCollider", "radius": 0.3}, {"type": "NavMeshAgent", "speed": 10}]},
    {"name": "LoneFish", "position": [-30, 0, 0], "components": [
      {"type": "SphereCollider", "radius": 0.3}]})");
  ASSERT_TRUE(level.loaded);
  Object& fish = level.At("/ReefFish");
  NavMeshAgent& agent = *fish.GetComponent<NavMeshAgent>();
  fish.SetPosition({0.5f, 0, 0});
  level.rt.Frames(3);
  // Entering multiplies the speed by 1.2 and leaving by 0.5, so it goes 10, 12, 6. The speed
  // before the pass is not restored; another pass would start from 6.
  EXPECT_FLOAT_EQ(agent.speed, 12.0f);
  fish.SetPosition({30, 0, 0});
  level.rt.Frames(3);
  EXPECT_FLOAT_EQ(agent.speed, 6.0f) << "1.2 in and 0.5 out leave 0.6 of the speed";

  // Without an agent: the entry is logged as a scene mistake, the exit ignored.
  Object& lone = level.At("/LoneFish");
  lone.SetPosition({0.5f, 0, 0});
  level.rt.Frames(3);
  lone.SetPosition({-30, 0, 0});
  level.rt.Frames(3);
  EXPECT_TRUE(level.rt.Log().Contains("LoneFish: a fish passing the shark has no NavMeshAgent"));
  EXPECT_EQ(level.tracker->fishCount, 0);
}

TEST_F(CollisionDetectionTest,
       NetRisesToLocalHeight420AtFourUnitsASecondAndTheLevelCompletesAtOnce) {
  Level level("", R"(,
    {"name": "Rig", "position": [0, 100, 0], "children": [
      {"name": "Net", "position": [5, 400, 7]}]})");
  ASSERT_TRUE(level.loaded);
  Object& net = level.At("/Rig/Net");
  // The rig sits 100 up, so the net starts at local height 400 but world height 500; a move aimed
  // at world 420 would pull it down instead. Local 400 to 420 at 4 units a second takes 5 s:
  // halfway at 2.5 s, and at 5.2 s stopped exactly on 420.
  level.Touch(net);
  EXPECT_TRUE(level.Active("/Canvas/Complete"));
  level.rt.Seconds(2.5);
  EXPECT_NEAR(net.LocalPosition().y, 410.0f, 0.1f);
  level.rt.Seconds(2.7);
  EXPECT_EQ(net.LocalPosition(), glm::vec3(5, 420, 7));
}

TEST_F(CollisionDetectionTest, WhaleDetectorClearsTheWholeSchoolOfAFishTaggedFish) {
  Level level("", R"(,
    {"name": "School", "children": [{"name": "Tuna", "tag": "Fish"}, {"name": "Tuna2",
      "tag": "Fish"}]},
    {"name": "Shoal", "children": [{"name": "Fish"}]})");
  ASSERT_TRUE(level.loaded);
  auto& whale = *level.At("/Whale").GetComponent<WhaleFishDetectorScript>();
  whale.OnTriggerEnter(Contact{&level.At("/Shoal/Fish"), nullptr});
  EXPECT_TRUE(level.Active("/Shoal")) << "named Fish but not tagged so";
  // Here the tag decides, not the name. The detector switches off the fish's parent, so the
  // school's other fish vanishes with it while its own active flag stays on.
  whale.OnTriggerEnter(Contact{&level.At("/School/Tuna"), nullptr});
  EXPECT_FALSE(level.Active("/School"));
  EXPECT_TRUE(level.Active("/School/Tuna2")) << "the school goes, not each fish";
}

// Coin pickups

std::string CoinSet(const std::string& name, bool shown) {
  // Both sets use the same names, coin0 to coin5, so a coin and its partner stand at the same
  // place in each. `shown` decides whether the set's coins start on or off.
  std::string set = R"({"name": ")" + name + R"(", "children": [)";
  for (int i = 0; i < 6; ++i) {
    set += std::string(i ? ", " : "") + R"({"name": "coin)" + std::to_string(i) +
           R"(", "active": )" + (shown ? "true" : "false") + "}";
  }
  return set + "]}";
}

TEST_F(CoinsCollectionTest, FreeModeCoinPaysAtOnceAndItsPartnerComesBackEightSecondsLater) {
  Constansts::levelNum = kFreeModeLevel;
  Level level(R"("isCoinsCollectLevel": true, "numOfCoins": 100000)",
              ", {\"name\": \"Island\", \"children\": [" + CoinSet("Free Coins", false) + ", " +
                  CoinSet("Coins", true) + R"(]},
              {"name": "Reef", "children": [{"name": "straycoin"}]})");
  ASSERT_TRUE(level.loaded);
  saved::Write(level.rt.Prefs(), saved::kCoins, 50);
  Object& taken = level.At("/Island/Coins/coin4");
  Object& partner = level.At("/Island/Free Coins/coin4");

  // The balance goes up by 100 and the coin is hidden in the same call. Eight seconds later the
  // coin of the same name in the other set comes on, while the taken one stays off; taking the
  // partner swaps them back.
  level.Take(taken);
  EXPECT_EQ(level.Balance(), 150);
  EXPECT_FALSE(taken.ActiveSelf());
  EXPECT_EQ(level.tracker->coinsCount, 1);
  EXPECT_EQ(level.Sounds("one-shot Coin"), 1);
  level.rt.Seconds(7.9);
  EXPECT_FALSE(partner.ActiveSelf());
  level.rt.Seconds(0.2);
  EXPECT_TRUE(partner.ActiveSelf());
  EXPECT_FALSE(taken.ActiveSelf());
  EXPECT_FALSE(level.Active("/Island/Free Coins/coin3"));

  level.Take(partner);
  EXPECT_EQ(level.Balance(), 250);
  EXPECT_FALSE(partner.ActiveSelf());
  level.rt.Seconds(8.1);
  EXPECT_TRUE(taken.ActiveSelf());

  // Neither set's: paid and hidden for good.
  Object& stray = level.At("/Reef/straycoin");
  // Its parent is neither set, so it has no partner to bring back. It is hidden and not destroyed,
  // unlike a coin in the challenge level tested below.
  level.Take(stray);
  EXPECT_EQ(level.Balance(), 350);
  level.rt.Seconds(10);
  EXPECT_FALSE(stray.ActiveSelf());
  EXPECT_FALSE(stray.PendingDestroy());

  // Near the top of the store's range the balance holds there rather than wrapping.
  saved::Write(level.rt.Prefs(), saved::kCoins, 2147483600);
  // 2147483600 + 100 would pass the largest 32-bit signed value by 53, so the balance stops at
  // 2147483647. The coin has no parent at all and is still paid.
  level.Take(level.rt.CreateObject("lastcoin"));
  EXPECT_EQ(level.Balance(), 2147483647);
}

TEST_F(CoinsCollectionTest, ChallengeCoinIsTakenForGoodAndOnlyALowerCaseCoinIsOne) {
  Constansts::levelNum = 4;
  Level level(R"("isCoinsCollectLevel": true, "numOfCoins": 20)");
  ASSERT_TRUE(level.loaded);
  struct Case {
    const char* name;
    bool coin;
  };
  // A name counts when it contains "coin" in lower case, at its start or further in. The taken
  // coins are marked for destruction, so their pending flag doubles as the sign that the rule
  // fitted.
  const Case cases[] = {{"coin", true},
                        {"spinningcoin3", true},
                        {"Coins", false},
                        {"GoldCoin", false},
                        {"COIN", false}};
  int counted = 0;
  for (const Case& c : cases) {
    Object& other = level.rt.CreateObject(c.name);
    level.Take(other);
    counted += c.coin;
    EXPECT_EQ(other.PendingDestroy(), c.coin) << c.name;
    EXPECT_EQ(level.tracker->coinsCount, counted) << c.name;
  }
  EXPECT_EQ(level.Sounds("one-shot Coin"), 2);
  EXPECT_EQ(level.Balance(), 0) << "only the free mode pays into the balance";
}

}  // namespace
}  // namespace didud
