// The monkey: its invariants catch what they are for, and a run of it plays again, from its
// script, to the same state, having won a level and bought a shark on the way.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "game/game_types.h"
#include "game/state/constansts.h"
#include "support/replay.h"
#include "tools/monkey/invariants.h"
#include "tools/monkey/monkey.h"

namespace didud {
namespace {

TEST(MonkeyInvariantsTest, EachCatchesWhatItIsFor) {
  struct Case {
    const char* name;
    std::function<void(HeadlessRuntime&)> before, fault;
    const char* caught;  ///< "" when nothing is wrong
  };
  const Case cases[] = {
      {"a menu as it runs", [](HeadlessRuntime&) {}, [](HeadlessRuntime& rt) { rt.Frames(60); },
       ""},
      {"coins below 0", [](HeadlessRuntime&) {},
       [](HeadlessRuntime& rt) { rt.Prefs().SetInt("Coins", -1); }, "below 0"},
      {"fewer stars", [](HeadlessRuntime& rt) { rt.Prefs().SetInt("Level3Stars", 3); },
       [](HeadlessRuntime& rt) { rt.Prefs().SetInt("Level3Stars", 2); }, "went down"},
      {"a shark lost", [](HeadlessRuntime& rt) { rt.Prefs().SetInt("Didud Unlocked4", 1); },
       [](HeadlessRuntime& rt) { rt.Prefs().DeleteKey("Didud Unlocked4"); }, "went down"},
      {"slowed with no pause", [](HeadlessRuntime&) {},
       [](HeadlessRuntime& rt) { rt.Time().SetScale(0.00005); }, "time scale"},
      // The pause's restart confirmation hides the pause and keeps the game slowed: a monkey
      // found that this is no fault.
      {"slowed under a confirmation", [](HeadlessRuntime&) {},
       [](HeadlessRuntime& rt) {
         rt.KeepAlive(rt.CreateObject("RestartDialog"));
         rt.Time().SetScale(0.00005);
       },
       ""},
      {"a second ads facade", [](HeadlessRuntime&) {},
       [](HeadlessRuntime& rt) { rt.KeepAlive(rt.CreateObject("AdsManager")); },
       "2 objects are named \"AdsManager\""},
      {"a second music", [](HeadlessRuntime&) {},
       [](HeadlessRuntime& rt) {
         Object& music = rt.CreateObject("Music");
         music.SetTag("Music");
         rt.KeepAlive(music);
         rt.KeepAlive(rt.CreateObject("Music"));
       },
       "objects are the music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Constansts::Reset();
    HeadlessRuntime rt({.registerTypes = RegisterGameTypes});
    monkey::Invariants invariants(rt);
    rt.AddSystem(invariants);
    ASSERT_TRUE(rt.LoadSceneNow("MainMenu"));
    c.before(rt);
    rt.Frames(3);  // the menu has made its ads facade and its music
    ASSERT_EQ(invariants.Failure(), "");
    c.fault(rt);
    rt.Frames(1);
    if (*c.caught == '\0') {
      EXPECT_EQ(invariants.Failure(), "");
    } else {
      EXPECT_NE(invariants.Failure().find(c.caught), std::string::npos) << invariants.Failure();
    }
    rt.RemoveSystem(invariants);
  }
}

using test::Comparable;

TEST(MonkeyTest, ARunReachesAWinAndAPurchaseAndPlaysAgainFromItsScript) {
  TempDir dir;
  monkey::MonkeyDef def{.seed = 11,
                        .events = 600,
                        .script = dir.Path() + "/monkey.scenario",
                        .dump = dir.Path() + "/monkey.json"};
  monkey::MonkeyReport report = monkey::RunMonkey(def);
  ASSERT_EQ(report.failure, "");
  EXPECT_EQ(report.events, 600);
  EXPECT_GT(report.wins, 0);
  EXPECT_GT(report.purchases, 0);

  test::Replayed replayed;
  ASSERT_NO_FATAL_FAILURE(test::Replay(def.script, dir.Path(), replayed));
  std::ifstream in(def.dump);
  EXPECT_EQ(replayed.dump, Comparable(nlohmann::json::parse(in)));
}

}  // namespace
}  // namespace didud
