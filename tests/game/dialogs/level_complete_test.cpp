// The level-complete dialog: the star rule, the bookkeeping of its first activation, its
// timeline (pop-up, panel, sound, interstitial, the rate prompt on even levels), its
// buttons, and the stars' pop and spin.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/scripted_ad_network.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/dialogs/level_complete_script.h"
#include "game/dialogs/rate_script.h"
#include "game/dialogs/star_animation_script.h"
#include "game/gameplay/time_script.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace didud {
namespace {

TEST(LevelCompleteTest, TheStarsComeFromTheWholeSecondsLeftAgainstTheLevelsTime) {
  struct Case {
    float left, levelTime;
    int stars;
  };
  // Only a countdown still at its whole starting value rates below 3.
  for (Case c : {Case{119.99f, 120, 3}, Case{120.0f, 120, 2}, Case{120.7f, 120, 2},
                 Case{239.99f, 120, 2}, Case{240.0f, 120, 1}, Case{0.2f, 120, 3},
                 Case{179.5f, 180, 3}, Case{180.0f, 180, 2}, Case{0, 0, 1}})
    EXPECT_EQ(LevelCompleteScript::StarRating(c.left, c.levelTime), c.stars)
        << c.left << " of " << c.levelTime;
}

// The play controls, the countdown, the dialog (pop-up, background, the panel off the
// screen with its menu of buttons) and the rate prompt beside it, shown over the dialog.
std::string Scene() {
  // The dialog and the prompt start inactive, so that a test decides when the first activation
  // happens. The two refer to each other by path, `rateDialog` one way and `backgroundDialog` the
  // other, which is what lets the prompt bring the dialog back.
  return std::string(R"({"objects": [)") + test::kButtonSoundJson + R"(,
  {"name": "GameUI"},
  {"name": "Time", "components": [{"type": "TimeScript"}]},
  {"name": "LevelComplete", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "LevelCompleteScript", "timer": "/Time", "levelText": "/LevelComplete/Dialog/Level",
     "coinsText": "/LevelComplete/Dialog/Coins", "levelCompletePopup": "/LevelComplete/Popup",
     "gameUI": "/GameUI", "dialog": "/LevelComplete/Dialog", "bg": "/LevelComplete/Bg",
     "rateDialog": "/Rate", "dialogIn": "DialogIn", "dialogOut": "DialogOut"}],
   "children": [
    {"name": "Popup"},
    {"name": "Bg", "active": false},
    {"name": "Dialog", "position": [0, 720, 0], "children": [
      {"name": "Level", "components": [{"type": "Text"}]},
      {"name": "Coins", "components": [{"type": "Text"}]},
      {"name": "Menu", "children": [
        {"name": "NextLevelButton", "position": [10, 20, 0]},
        {"name": "RestartButton", "position": [30, -20, 0]}]}]}]},
  {"name": "Rate", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "RateScript", "dialog": "/Rate/Dialog", "backgroundDialog": "/LevelComplete"}],
   "children": [{"name": "Dialog", "position": [0, -620, 0]}]}
]})";
}

// A level ready to be won, with the dialog still inactive. The base fixture resets Constansts in
// its own constructor, which runs first, so the level number set here survives and is in place
// before the scene loads.
struct Won : test::DialogFixture {
  explicit Won(int level, bool withAds = true) {
    Constansts::levelNum = level;
    if (withAds) {
      Object* ads = rt.Instantiate(AdsManager::kPrefab);
      // The ads object is made before the scene is loaded, so it must be kept alive to be there
      // still when the dialog looks for it.
      rt.KeepAlive(*ads);
      rt.Frames(2);  // the network starts and loads its first interstitial
    }
    Load(Scene());
    rt.Frames(1);
  }
  // The countdown as the level left it, then the objective met.
  void Win(float timeLeft = 100) {
    // The time has to be set before the activation, since the rating is worked out from it when
    // the dialog starts.
    Get<TimeScript>("/Time").gameTime = timeLeft;
    At("/LevelComplete").SetActive(true);
    rt.Frames(1);  // the dialog starts on the next frame
  }
  LevelCompleteScript& Dialog() { return Get<LevelCompleteScript>("/LevelComplete"); }
  bool Interstitial() {
    // The cast is unchecked: it relies on the headless runtime's ad network being the scripted
    // one.
    return static_cast<ScriptedAdNetwork&>(rt.Ads()).IsShowing(AdFormat::Interstitial);
  }
  std::string TextOf(const char* path) { return Get<Text>(path).text; }
};

TEST(LevelCompleteTest, TheFirstActivationPaysRatesAndUnlocksThenThePanelFollows) {
  Won f(3);
  f.Store(saved::kCoins, 50);
  f.Win(100);
  EXPECT_TRUE(Constansts::isLevelComplete);
  // Level 3 pays 300 on top of the 50 stored before the win.
  EXPECT_EQ(f.Stored(saved::kCoins), 350);
  EXPECT_EQ(f.TextOf("/LevelComplete/Dialog/Coins"), "350") << "the balance, not the reward";
  EXPECT_EQ(f.TextOf("/LevelComplete/Dialog/Level"), "Level 3");
  EXPECT_EQ(f.rt.Prefs().GetInt("Level3Stars"), 3);
  EXPECT_EQ(f.Stored(saved::kUnlockedLevels), 4);
  EXPECT_EQ(f.Stored(saved::kFirstTimeGamePlayAd), 1);

  // The checks close in on each step from both sides. The change from pop-up to panel falls
  // between 3.45 and 3.55 s after the win, and the panel's sound within the next 0.1 s, after the
  // interstitial is already up.
  f.rt.Seconds(3.45);
  EXPECT_TRUE(f.At("/LevelComplete/Popup").ActiveSelf());
  EXPECT_TRUE(f.At("/GameUI").ActiveSelf());
  EXPECT_FALSE(f.Interstitial());
  f.rt.Seconds(0.1);
  EXPECT_FALSE(f.At("/LevelComplete/Popup").ActiveSelf());
  EXPECT_TRUE(f.At("/LevelComplete/Bg").ActiveSelf());
  EXPECT_FALSE(f.At("/GameUI").ActiveSelf());
  EXPECT_TRUE(f.Interstitial());
  EXPECT_EQ(f.Heard("DialogIn"), 0);
  f.rt.Seconds(0.1);
  EXPECT_EQ(f.Heard("DialogIn"), 1);
  f.rt.Seconds(0.7);
  // The panel has slid down from its starting height of 720 and come to rest.
  EXPECT_FLOAT_EQ(f.At("/LevelComplete/Dialog").LocalPosition().y, -75);
  // An odd level: the prompt never comes.
  f.rt.Seconds(3);
  EXPECT_FALSE(f.At("/Rate").ActiveSelf());
  EXPECT_TRUE(f.At("/LevelComplete").ActiveSelf());
}

TEST(LevelCompleteTest, EveryWinPaysAndAWorseOneKeepsTheRating) {
  Won f(2);
  f.Win(150);  // time used: 3 stars
  ASSERT_EQ(f.Stored(saved::kCoins), 200);
  // The same level again, won before the countdown ticked: 2 stars, still paid.
  f.Load(Scene());
  // The reloaded scene gets a frame of its own before the second win, as the constructor gave the
  // first one. Prefs outlive the reload, so the coins, stars and unlocked levels carry over.
  f.rt.Frames(1);
  f.Win(200);
  // The second win adds another 200 to the first, although its rating is lower and no further
  // level is unlocked.
  EXPECT_EQ(f.Stored(saved::kCoins), 400);
  EXPECT_EQ(f.rt.Prefs().GetInt("Level2Stars"), 3);
  EXPECT_EQ(f.Stored(saved::kUnlockedLevels), 3);
}

TEST(LevelCompleteTest, AnEvenLevelHandsOverToTheRatePromptAtFourSecondsAndComesBack) {
  Won f(4);
  f.Win();
  // Stops just short of the hand-over, so that with the next 0.1 s the switch is pinned between
  // 3.95 and 4.05 s.
  f.rt.Seconds(3.95);
  EXPECT_FALSE(f.At("/Rate").ActiveSelf());
  f.rt.Seconds(0.1);
  EXPECT_TRUE(f.At("/Rate").ActiveSelf());
  EXPECT_FALSE(f.At("/LevelComplete").ActiveSelf());
  // Read after the win has been paid, as the reference for the check at the end. Returning from
  // the prompt activates the dialog a second time, and the bookkeeping must not run again then.
  const int coins = f.Stored(saved::kCoins);
  f.rt.Seconds(1);
  f.Get<RateScript>("/Rate").NotNowClicked();
  f.rt.Seconds(0.8);
  EXPECT_FALSE(f.At("/Rate").ActiveSelf());
  EXPECT_TRUE(f.At("/LevelComplete").ActiveSelf());
  f.rt.Seconds(1);
  EXPECT_FLOAT_EQ(f.At("/LevelComplete/Dialog").LocalPosition().y, -75)
      << "the slide cut off by the hand-over ends once the dialog is back";
  EXPECT_EQ(f.Stored(saved::kCoins), coins) << "coming back pays nothing more";
}

TEST(LevelCompleteTest, EachButtonClearsTheLevelsStateAndLeavesForItsScene) {
  struct Case {
    const char* button;
    int level;
    const char* scene;        // the scene loaded next
    const char* sceneToLoad;  // what the loading screen opens after; null: left as it was
    int levelAfter;
  };
  // Only the next-level button changes the level number. Restart sends the loading screen back to
  // "Dialogs", the name under which the fixture loads its scene, and the level list is opened
  // directly without the loading screen.
  const Case cases[] = {
      {"NextLevelClicked", 1, "LoadingScene", "SelectionScene", 2},
      {"NextLevelClicked", 10, "LoadingScene", "SelectionScene", 11},
      {"RestartClicked", 5, "LoadingScene", "Dialogs", 5},
      {"MainMenuClicked", 5, "LoadingScene", "MainMenu", 5},
      {"LevelsClicked", 5, "LevelSelection", nullptr, 5},
  };
  for (const Case& c : cases) {
    for (int sfx : {0, 1}) {
      SCOPED_TRACE(std::string(c.button) + " on level " + std::to_string(c.level) + ", Sfx " +
                   std::to_string(sfx));
      Won f(c.level);
      const std::string levels = f.rt.TempPath() + "/LevelSelection.json";
      // The stream is a temporary, closed at the end of this statement, so the file is complete
      // before the catalogue is given its path.
      std::ofstream(levels) << R"({"objects": []})";
      f.rt.Assets().Add(AssetKind::Scene, "LevelSelection", levels);
      f.Store(saved::kSfx, sfx);
      f.Win();
      // A marker value, so that the row with a null `sceneToLoad` can show the button left it
      // alone. The fail flag is raised by hand as well, since after a win only the complete flag
      // is set and the clearing of the other would not show.
      Constansts::SceneToLoad = "before";
      Constansts::isLevelFail = true;
      // Taken after the win, so that only sounds caused by the button itself are counted.
      size_t mark = f.Mark();
      f.Dialog().Call(c.button);
      // The stored setting is inverted: 0 means sound effects are on, 1 means they are off.
      EXPECT_EQ(f.Heard("Click", mark), sfx == 0 ? 1 : 0);
      EXPECT_FALSE(Constansts::isLevelComplete);
      EXPECT_FALSE(Constansts::isLevelFail);
      EXPECT_EQ(Constansts::levelNum, c.levelAfter);
      EXPECT_EQ(Constansts::SceneToLoad, c.sceneToLoad ? c.sceneToLoad : "before");
      // The shared state is checked before this frame, the scene after it: the button only asks
      // for the load, and the new scene is in place one frame later.
      f.rt.Frames(1);
      EXPECT_EQ(f.rt.SceneName(), c.scene);
    }
  }
}

TEST(LevelCompleteTest, WithTheMusicOffTheDialogSoundIsSilent) {
  Won f(1);
  // As with Sfx, 1 means off. The dialog's entrance sound follows this setting, while the buttons'
  // click follows kSfx.
  f.Store(saved::kMfx, 1);
  f.Win();
  f.rt.Seconds(4);
  EXPECT_EQ(f.Heard("DialogIn"), 0);
}

TEST(LevelCompleteTest, WithoutTheAdsFacadeOrATimerItSaysSoOnceAndStillDoesTheBookkeeping) {
  Won f(6, false);
  // Cleared before the win, so the dialog finds no timer when it first starts. The Time object
  // itself stays in the scene, because Win still writes to it.
  f.Get<LevelCompleteScript>("/LevelComplete").timer = {};
  f.Store(saved::kCoins, 10);
  // An earlier rating of 2 makes any write visible, whether a fresh 3 or a reset to 0.
  f.rt.Prefs().SetInt("Level6Stars", 2);
  f.Win();
  // Long enough to pass the interstitial's moment and the hand-over at 4 s, showing that the
  // timeline runs on without ads.
  f.rt.Seconds(5);
  EXPECT_EQ(f.Stored(saved::kCoins), 560);
  EXPECT_EQ(f.rt.Prefs().GetInt("Level6Stars"), 2) << "no timer, no new rating";
  EXPECT_EQ(f.Stored(saved::kUnlockedLevels), 7);
  EXPECT_TRUE(f.At("/Rate").ActiveSelf());
  int ads = 0, timer = 0;
  // The quotes are part of the searched text, so only lines naming the missing object or field in
  // that form are counted.
  for (const LogLine& line : f.rt.Log().Recent()) {
    ads += line.text.find("\"AdsManager\"") != std::string::npos;
    timer += line.text.find("'timer'") != std::string::npos;
  }
  EXPECT_EQ(ads, 1);
  EXPECT_EQ(timer, 1);
}

TEST(LevelCompleteTest, DismissingPutsTheMenusButtonsBackOnTheLeft) {
  Won f(1);
  f.Win();
  // A slow move that is still under way when the dialog is dismissed. In 5 s it would take the
  // button from (30, -20) to the origin.
  f.rt.Tweens().MoveLocal(f.At("/LevelComplete/Dialog/Menu/RestartButton"), {0, 0, 0}, 5);
  f.rt.Frames(2);
  // The height reached so far. If the move were left running, y would go on rising during the
  // second after the dismissal and the last check would fail.
  const float movingY = f.At("/LevelComplete/Dialog/Menu/RestartButton").LocalPosition().y;
  ASSERT_GT(movingY, -20.0f);
  f.Dialog().DisMissAnimation();
  f.rt.Seconds(1);
  // Only x changes, to -238 for both buttons; each keeps its own height.
  EXPECT_EQ(f.At("/LevelComplete/Dialog/Menu/NextLevelButton").LocalPosition(),
            glm::vec3(-238, 20, 0));
  EXPECT_EQ(f.At("/LevelComplete/Dialog/Menu/RestartButton").LocalPosition(),
            glm::vec3(-238, movingY, 0))
      << "its motion stopped where it was";
}

TEST(StarAnimationTest, AStarPopsInSpinsHalfASecondThenSnapsUprightWithItsSound) {
  test::DialogFixture f;
  f.Load(R"({"objects": [{"name": "Star", "active": false, "scale": [0, 0, 0], "components": [
    {"type": "AudioSource", "clip": "Star"},
    {"type": "StarAnimationScript", "speed": 360, "delay": 0.5}]}]})");
  Object& star = f.At("/Star");
  star.SetActive(true);
  f.rt.Frames(1);
  f.rt.Seconds(0.45);
  EXPECT_EQ(star.LocalScale(), glm::vec3(0.0f)) << "it waits its delay";
  float biggest = 0;
  bool spun = false;
  // One second of frames from 0.45 s on, which covers the end of the delay, the pop and the whole
  // spin. The overshoot and the turning are passing states, so they are watched frame by frame
  // instead of being checked once at the end.
  for (int frame = 0; frame < 60; ++frame) {
    f.rt.Frames(1);
    biggest = std::max(biggest, star.LocalScale().x);
    spun = spun || std::fabs(star.LocalEulerAngles().z) > 1;
  }
  EXPECT_TRUE(spun);
  EXPECT_GT(biggest, 1.0f) << "it overshoots";
  EXPECT_EQ(f.Heard("Star"), 1) << "the spin is over after 0.5 s";
  // At 360 degrees a second for half a second the star would stop about half a turn round, so an
  // exact zero shows that it was set upright.
  EXPECT_EQ(star.LocalEulerAngles(), glm::vec3(0.0f));
  EXPECT_FALSE(f.Get<StarAnimationScript>("/Star").canAnimate);
  // Time for the overshoot to settle at full size, and for a wrongly repeated sound to be heard.
  f.rt.Seconds(1.5);
  EXPECT_FLOAT_EQ(star.LocalScale().x, 1.0f);
  EXPECT_EQ(f.Heard("Star"), 1);
}

}  // namespace
}  // namespace didud
