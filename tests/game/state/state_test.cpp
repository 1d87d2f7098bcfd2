// The game state, the saved-progress keys and the level catalogue.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/prefs/prefs_store.h"
#include "engine/runtime/headless_runtime.h"
#include "game/state/constansts.h"
#include "game/state/constansts_fields.h"
#include "game/state/levels_data.h"
#include "game/state/saved_progress.h"
#include "support/all_types.h"

namespace didud {
namespace {

// Each row is checked against a fresh LevelsData. Row 11 is the odd one: a time of 10000 and an
// empty objective.
TEST(LevelsDataTest, TablesHoldEveryLevelsTimeRewardAndObjective) {
  struct Case {
    int level;
    float time;
    int coins;
    const char* objective;
  };
  const Case cases[] = {
      {1, 120, 100, "RESCUE DIDUD FROM CAGE!"},
      {2, 200, 200, "FIND THE GOLD CHEST"},
      {3, 180, 300, "EAT 60 FISH BEFORE TIME RUNS OUT!"},
      {4, 235, 400, "COLLECT 20 COINS BEFORE TIME RUNS OUT!"},
      {5, 390, 500, "KILL THE DIVER BEFORE HE RUN AWAY!"},
      {6, 240, 550, "THROW ALL OIL BARRELS OUT OF OCEAN"},
      {7, 350, 600, "EAT 80 FISH AND COLLECT 20 COINS"},
      {8, 430, 650, "CHASE CROCODILE AND KILL IT!"},
      {9, 380, 700, "EAT 100 FISH AND COLLECT 20 COINS"},
      {10, 300, 750, "RESCUE BABY DIDUD!"},
      {11, 10000, 800, ""},
  };
  for (const Case& c : cases) {
    LevelsData data;  // callers build one per lookup
    // Time and coins take the index (level - 1), the objective the level number itself.
    EXPECT_EQ(data.GetLevelTime(c.level - 1), c.time) << c.level;
    // The best time starts out equal to the level's time in each row, so a change to one table has
    // to be made in the other.
    EXPECT_EQ(data.GetLevelBestTime(c.level - 1), c.time) << c.level;
    EXPECT_EQ(data.GetLevelCoins(c.level - 1), c.coins) << c.level;
    EXPECT_EQ(data.GetLevelObjective(c.level), c.objective) << c.level;
  }
  LevelsData data;
  // Level 11 sits at index 10, so index 11 is the first one past the end.
  EXPECT_EQ(data.GetLevelTime(11), 0) << "outside the table reads 0, not past the end";
  // Objectives are looked up by level number from 1, so 0 falls just below the first and gives an
  // empty string.
  EXPECT_EQ(data.GetLevelObjective(0), "");
}

TEST(LevelsDataTest, InASceneActivatesTheCurrentLevelsChild) {
  for (int level : {1, 4, 10}) {
    Constansts::Reset();
    // Has to be set before the load: no frame is stepped before the check, so the child is
    // switched on while the scene loads.
    Constansts::levelNum = level;
    HeadlessRuntime rt({.registerTypes = test::RegisterAllTypes});
    ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [{"name": "Levels",
      "components": [{"type": "LevelsData"}],
      "children": [{"name": "1", "active": false}, {"name": "2", "active": false},
                   {"name": "3", "active": false}, {"name": "4", "active": false},
                   {"name": "5", "active": false}, {"name": "6", "active": false},
                   {"name": "7", "active": false}, {"name": "8", "active": false},
                   {"name": "9", "active": false}, {"name": "10", "active": false}]}]})"));
    Object* levels = rt.Find("Levels");
    // The children start inactive and go by position, not name: for level 4 only index 3 may be
    // active.
    for (size_t i = 0; i < levels->ChildCount(); ++i)
      EXPECT_EQ(levels->Child(i)->ActiveSelf(), static_cast<int>(i) == level - 1) << level;
  }
  // These statics outlive the test, so level 10 would otherwise carry over into the next one.
  Constansts::Reset();
}

TEST(SavedProgressTest, KeysAndDefaults) {
  struct Case {
    PrefKey key;
    const char* name;
    int fallback;
  };
  const Case cases[] = {
      {saved::kCoins, "Coins", 0},
      {saved::kUnlockedLevels, "Unlocked Levels", 1},
      {saved::kDidud, "Didud", 0},
      {saved::kSfx, "Sfx", 0},
      {saved::kMfx, "Mfx", 0},
      {saved::kNewUser, "New User", 0},
      {saved::kDay, "Day", 0},
      {saved::kFirstTime, "FirstTime", 0},
      {saved::kFirstTimeGamePlayAd, "FirstTimeGamePlayAd", 0},
      {saved::kRateCount, "RateCount", 0},
      {saved::kDidRate, "DidRate", 0},
      {saved::kAdCount, "Ad Count", 1},
      {saved::kLoadingBanner, "Loading Banner", 0},
      {saved::kImgNum, "Img Num", 1},
  };
  // Nothing is written before the loop, so each read has to give the key's own fallback, which is
  // 1 rather than 0 for three of them.
  HeadlessRuntime rt;
  for (const Case& c : cases) {
    EXPECT_EQ(c.key.name, c.name);
    EXPECT_EQ(saved::Read(rt.Prefs(), c.key), c.fallback) << c.name << " while absent";
  }
  EXPECT_EQ(saved::LevelStarsKey(3), "Level3Stars");
  EXPECT_EQ(saved::LevelStarsKey(10), "Level10Stars");
  EXPECT_EQ(saved::DidudUnlockedKey(1), "Didud Unlocked1");
  EXPECT_EQ(saved::DidudUnlockedKey(7), "Didud Unlocked7");

  saved::Write(rt.Prefs(), saved::kUnlockedLevels, 11);
  EXPECT_EQ(saved::Read(rt.Prefs(), saved::kUnlockedLevels), 11);
  // The properly spelt key was stored just above, so only the difference in case can explain the
  // miss.
  EXPECT_FALSE(rt.Prefs().HasKey("unlocked levels")) << "keys are case-sensitive";
}

TEST(SavedProgressTest, SoundSwitchesAreReadWithTheirThreeTests) {
  // 2 and -1 are never written by the game, but a store may hold them: each test takes
  // them its own way.
  struct Case {
    int stored;
    bool effectsOn, switchedOff, musicOff;
  };
  // The rows amount to: effects are on only at 0, a switch is off only at exactly 1, and music is
  // off at anything but 0. At 2 or -1 effects are therefore neither on nor switched off.
  const Case cases[] = {
      {0, true, false, false},
      {1, false, true, true},
      {2, false, false, true},
      {-1, false, false, true},
  };
  HeadlessRuntime rt;
  for (const Case& c : cases) {
    // Both keys are overwritten on each pass, so no row sees the value of the one before.
    saved::Write(rt.Prefs(), saved::kSfx, c.stored);
    saved::Write(rt.Prefs(), saved::kMfx, c.stored);
    EXPECT_EQ(saved::EffectsOn(rt.Prefs()), c.effectsOn) << c.stored;
    EXPECT_EQ(saved::SwitchedOff(rt.Prefs(), saved::kSfx), c.switchedOff) << c.stored;
    EXPECT_EQ(saved::SwitchedOff(rt.Prefs(), saved::kMfx), c.switchedOff) << c.stored;
    EXPECT_EQ(saved::MusicOff(rt.Prefs()), c.musicOff) << c.stored;
  }
}

TEST(SavedProgressTest, CoinsHoldWithinTheStoresRange) {
  // The plain sum, 2147483700, is 53 over the largest 32-bit int, so the result stops at that
  // limit instead of wrapping to a negative balance.
  EXPECT_EQ(saved::AddCoins(2147483600, 100), 2147483647);
  EXPECT_EQ(saved::AddCoins(2147483647, 2147483647), 2147483647);
  EXPECT_EQ(saved::AddCoins(500, -200), 300);
  // The lower end holds too: -2147483747 is raised to -2147483648.
  EXPECT_EQ(saved::AddCoins(-2147483647, -100), -2147483648);
  HeadlessRuntime rt;
  // This overload works on the stored balance: the absent key counts as 0, and the sum is written
  // back.
  saved::AddCoins(rt.Prefs(), 250);
  EXPECT_EQ(saved::Read(rt.Prefs(), saved::kCoins), 250);
}

TEST(ConstanstsTest, StartsAndResetsToTheValuesOfAFreshProcess) {
  // Four fields are moved off their defaults first, so the comparison shows that Reset really
  // restores them.
  Constansts::levelNum = 11;
  Constansts::SceneToLoad = "Level";
  Constansts::isLevelComplete = true;
  Constansts::gamePlayAdCount = 5;
  Constansts::Reset();
  nlohmann::json fresh = ConstanstsToJson();
  // An unset SceneToLoad comes out as null while levelObj comes out as an empty string. Key order
  // does not matter to the comparison.
  EXPECT_EQ(fresh, nlohmann::json::parse(R"({"levelNum": 1, "selectedDidud": 0, "levelObj": "",
    "isLevelComplete": false, "isLevelFail": false, "isGameOver": false, "SceneToLoad": null,
    "isFromGamePlay": false, "shownOnStart": false, "adCount": 0, "gamePlayAdCount": 1,
    "isNeutral": false})"));
  // Matches the twelve keys above; a new field needs both the JSON and this count updated.
  EXPECT_EQ(ConstanstsFields().size(), 12u);
}

TEST(ConstanstsTest, FieldsAreWrittenByNameWithTheirOwnKind) {
  EXPECT_TRUE(SetConstanstsField("levelNum", 7));
  EXPECT_TRUE(SetConstanstsField("SceneToLoad", "LevelSelection"));
  EXPECT_TRUE(SetConstanstsField("isLevelFail", true));
  // A value of the wrong kind and a name in the wrong case are both refused. They come after the
  // good write, so levelNum still being 7 shows that a refusal changes nothing.
  EXPECT_FALSE(SetConstanstsField("levelNum", "seven"));
  EXPECT_FALSE(SetConstanstsField("levelnum", 7));
  EXPECT_EQ(Constansts::levelNum, 7);
  EXPECT_EQ(Constansts::SceneToLoad, "LevelSelection");
  EXPECT_TRUE(Constansts::isLevelFail);
  Constansts::Reset();
}

}  // namespace
}  // namespace didud
