// A lost level: the continue offer and what its watched video restores (once a play), the
// level-failed dialog it hands over to, and the confirmation the pause dialog opens.

#include <string>

#include <gtest/gtest.h>

#include "engine/ads/scripted_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/control/didud_input_controller.h"
#include "game/dialogs/continue_script.h"
#include "game/dialogs/dialog_script.h"
#include "game/dialogs/level_fail_script.h"
#include "game/dialogs/watch_video_dialog_script.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/time_script.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace didud {
namespace {

// The parts of a level a loss touches: the play controls, the time-up picture, the
// countdown, the shark tagged "Car", the fight's tracker with the shark's health bar, the
// continue offer and the failed dialog it leads to.
std::string Scene(const char* sharkTag = "Car") {
  // The raw string is cut open at the tag so that a test can load the same level with a shark that
  // a search for "Car" does not find. The tracker's levelFailedDialog is the offer, and the offer
  // in turn names /Failed, so a lost level reaches the failed dialog by way of the offer. Both
  // panels start above their resting places, at 650 and 720, so a finished slide can be told from
  // a panel that did not move.
  return std::string(R"({"objects": [)") + test::kButtonSoundJson + R"(,
  {"name": "GameUI", "active": false},
  {"name": "TimeUp", "active": false},
  {"name": "Time", "components": [{"type": "TimeScript"}]},
  {"name": "Didud", "tag": ")" +
         sharkTag + R"(", "components": [
    {"type": "Rigidbody", "useGravity": false, "freezeRotationX": true, "freezeRotationY": true,
     "freezeRotationZ": true},
    {"type": "SphereCollider", "radius": 1},
    {"type": "DidudInputController"},
    {"type": "ContinueScript", "timer": "/Time", "gameUI": "/GameUI", "timeUpImage": "/TimeUp"}]},
  {"name": "Health", "components": [{"type": "Image"}]},
  {"name": "CrocHealth", "components": [{"type": "Image"}]},
  {"name": "YouLose", "active": false},
  {"name": "Level", "tag": "Level", "components": [
    {"type": "LevelScript", "didudHealth": "/Health", "crocodileHealth": "/CrocHealth",
     "youLose": "/YouLose", "levelFailedDialog": "/Offer", "healths": "/GameUI"}]},
  {"name": "Offer", "active": false, "components": [
    {"type": "WatchVideoDialogScript", "dialog": "/Offer/Dialog", "levelFailedDialog": "/Failed"}],
   "children": [{"name": "Dialog", "position": [0, 650, 0]}]},
  {"name": "Failed", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "LevelFailScript", "levelText": "/Failed/Dialog/Level", "dialogIn": "DialogIn"}],
   "children": [{"name": "Dialog", "position": [0, 720, 0], "children": [
     {"name": "Level", "components": [{"type": "Text"}]}, {"name": "Menu"}]}]}
]})";
}

// Brings up the ads object first and marks it to outlive the Load that follows, since the offer
// needs a loaded video as soon as a test presses Yes. The level number is also set before the
// scene; the failed dialog's label is later expected to read "Level 4" from it.
struct Lost : test::DialogFixture {
  explicit Lost(const char* sharkTag = "Car") {
    Constansts::levelNum = 4;
    Object* ads = rt.Instantiate(AdsManager::kPrefab);
    rt.KeepAlive(*ads);
    rt.Frames(2);  // the network starts and loads its first video
    Load(Scene(sharkTag));
    rt.Frames(1);
  }
  ScriptedAdNetwork& Network() { return static_cast<ScriptedAdNetwork&>(rt.Ads()); }
  TimeScript& Timer() { return Get<TimeScript>("/Time"); }
  WatchVideoDialogScript& Offer() { return Get<WatchVideoDialogScript>("/Offer"); }
  bool Shown(const char* path) { return At(path).ActiveSelf(); }
  // The countdown runs out and the level manager's time-up sequence ends in the offer.
  void TimeRunsOut() {
    // Setting gameTime after the start leaves so little time that the next single frame ends it.
    // The scene has no level manager, so the lines after the assertion play its part by hand:
    // controls off, picture on for 1.25 s, then the offer, with 0.8 s for its panel to slide in.
    Timer().StartTimer();
    Timer().gameTime = 0.01f;
    rt.Frames(1);
    ASSERT_TRUE(Constansts::isLevelFail);
    At("/GameUI").SetActive(false);
    At("/TimeUp").SetActive(true);
    rt.Seconds(1.25);
    At("/TimeUp").SetActive(false);
    At("/Offer").SetActive(true);
    rt.Seconds(0.8);
  }
  // The crocodile wins the fight; the tracker opens the offer a second later.
  void FightIsLost() {
    // A hit of 1 on the shark's health, against 0 on the crocodile's, empties a full bar in one
    // exchange. The extra 0.1 s carries the clock past the tracker's one-second wait.
    Get<LevelScript>("/Level").UpdateHealths(1, 0);
    rt.Seconds(1.1);
  }
  void WatchTheVideo() {
    // Pressing Yes takes a frame to bring the video up, and its ending is chosen while it is
    // showing; the two frames after that let it end and pay out. A failed ASSERT here returns from
    // the helper alone, so the calling test goes on to its own checks.
    Offer().YesClicked();
    rt.Frames(1);
    ASSERT_TRUE(Network().IsShowing(AdFormat::Rewarded));
    Network().SetVideoEnd(ScriptedVideoEnd::Reward);
    rt.Frames(2);
  }
  // The shark, its controller on, swims off from where it is.
  void ExpectItSwims() {
    Object& shark = At("/Didud");
    EXPECT_FALSE(Get<Rigidbody>("/Didud").IsKinematic());
    auto& controller = Get<DidudInputController>("/Didud");
    EXPECT_TRUE(controller.IsEnabled());
    const glm::vec3 before = shark.Position();
    controller.SwimPressed();
    rt.Seconds(0.5);
    controller.SwimReleased();
    EXPECT_GT(glm::length(shark.Position() - before), 10.0f) << "it swims";
  }
};

TEST(ContinueOfferTest, AWatchedVideoAfterATimeUpGivesThirtySecondsAndTheControlsBack) {
  Lost f;
  f.TimeRunsOut();
  EXPECT_FLOAT_EQ(f.At("/Offer/Dialog").LocalPosition().y, -30);
  f.WatchTheVideo();
  EXPECT_FALSE(f.Shown("/Offer"));
  EXPECT_FALSE(f.Shown("/Failed"));
  EXPECT_FALSE(Constansts::isLevelFail);
  EXPECT_FALSE(f.Shown("/TimeUp"));
  EXPECT_TRUE(f.Shown("/GameUI"));
  // The clock had run down to about 0, so the 30 s granted are nearly the whole reading; the
  // tolerance covers the frames that have passed since the reward.
  EXPECT_NEAR(f.Timer().gameTime, 30, 0.1);
  f.rt.Seconds(1);
  EXPECT_NEAR(f.Timer().gameTime, 29, 0.1) << "the countdown runs on";
  f.ExpectItSwims();
}

TEST(ContinueOfferTest, AfterALostFightTheSharkIsUprightHealthyAndSwimsAgain) {
  Lost f;
  f.FightIsLost();
  ASSERT_TRUE(f.Shown("/Offer"));
  EXPECT_FALSE(f.Get<DidudInputController>("/Didud").IsEnabled());
  // The countdown was not started in this test, so the time left stands still and the later check
  // can ask for exactly 30 more instead of a range.
  const float timeLeft = f.Timer().gameTime;
  f.Offer().CallBackMethod();  // as the facade does once the video has paid out
  f.rt.Frames(1);
  Object& shark = f.At("/Didud");
  EXPECT_NEAR(shark.LocalEulerAngles().z, 0, 1e-3);
  const float depth = shark.Position().y;
  f.rt.Seconds(2);
  EXPECT_NEAR(shark.Position().y, depth, 1e-3) << "no longer sinking";
  EXPECT_NEAR(shark.LocalEulerAngles().z, 0, 1e-3) << "no longer rolling over";
  EXPECT_FLOAT_EQ(f.Get<Image>("/Health").FillAmount(), 1);
  EXPECT_FALSE(f.Shown("/YouLose"));
  EXPECT_TRUE(f.Shown("/GameUI"));
  EXPECT_FLOAT_EQ(f.Timer().gameTime, timeLeft + 30) << "the countdown had not started";
  f.ExpectItSwims();

  // Lost again in the same play: no second offer, and no second restore.
  f.FightIsLost();
  EXPECT_FALSE(f.Shown("/Offer"));
  EXPECT_TRUE(f.Shown("/Failed"));
  // Sends the restore straight to the shark, past the offer that no longer opens. Health staying
  // below full shows that the once-a-play limit also holds for the message itself, not just for
  // the dialog.
  f.At("/Didud").SendMessage("ContinueFromCrash");
  EXPECT_LT(f.Get<Image>("/Health").FillAmount(), 1.0f);
}

TEST(ContinueOfferTest, NotNowOrAVideoThatDidNotPayLeadsToTheFailedDialogOnce) {
  for (bool cancelledByTheFacade : {false, true}) {
    SCOPED_TRACE(cancelledByTheFacade ? "the facade's cancel" : "Not now");
    Lost f;
    f.TimeRunsOut();
    if (cancelledByTheFacade) {
      f.Offer().YesClicked();
      f.rt.Frames(1);
      f.rt.Find("AdsManager")->GetComponent<AdsManager>()->CallBackMethod(false);
    } else {
      f.Offer().NotNowClicked();
    }
    // The checks straddle the end of the slide: at 0.7 s the offer is still up, at 0.8 s it has
    // closed and opened the failed dialog. The panel leaves downwards, from -30 to -650, and does
    // not go back to the 650 it came from.
    f.rt.Seconds(0.7);
    EXPECT_TRUE(f.Shown("/Offer")) << "sliding away";
    f.rt.Seconds(0.1);
    EXPECT_FLOAT_EQ(f.At("/Offer/Dialog").LocalPosition().y, -650);
    EXPECT_FALSE(f.Shown("/Offer"));
    EXPECT_TRUE(f.Shown("/Failed"));
    EXPECT_TRUE(Constansts::isLevelFail) << "nothing was restored";
    // A later loss (the countdown behind a lost fight) opens neither again.
    f.At("/Offer").SetActive(true);
    f.rt.Frames(1);
    EXPECT_FALSE(f.Shown("/Offer"));
    EXPECT_TRUE(f.Shown("/Failed"));
  }
}

TEST(ContinueOfferTest, WithoutAnObjectTaggedCarTheWatchedVideoStillClosesTheOffer) {
  // The fixture finds the shark by path, so its helpers still work; a lookup by the tag "Car"
  // finds nothing. The offer closes, but with no shark to restore the level through, the fail flag
  // stays set.
  Lost f("Untagged");
  f.TimeRunsOut();
  f.WatchTheVideo();
  EXPECT_FALSE(f.Shown("/Offer"));
  EXPECT_TRUE(Constansts::isLevelFail);
}

TEST(LevelFailTest, ItSlidesInWithItsSoundAndAnInterstitialAndItsButtonsLeave) {
  struct Case {
    const char* button;
    const char* scene;
    const char* sceneToLoad;  // null: left as it was
  };
  for (Case c : {Case{"RestartClicked", "LoadingScene", "Dialogs"},
                 Case{"MainMenuClicked", "MainMenu", nullptr},
                 Case{"LevelsClicked", "LevelSelection", nullptr}}) {
    for (int mfx : {0, 1}) {
      SCOPED_TRACE(std::string(c.button) + ", Mfx " + std::to_string(mfx));
      Lost f;
      f.rt.Assets().Add(AssetKind::Scene, "LevelSelection",
                        f.rt.Assets().FilePath(AssetKind::Scene, "LoadingScene"));
      f.Store(saved::kMfx, mfx);
      f.At("/Failed").SetActive(true);
      f.rt.Seconds(0.05);
      EXPECT_EQ(f.Get<Text>("/Failed/Dialog/Level").text, "Level 4");
      EXPECT_TRUE(f.Network().IsShowing(AdFormat::Interstitial));
      f.rt.Seconds(0.8);
      EXPECT_FLOAT_EQ(f.At("/Failed/Dialog").LocalPosition().y, -75);
      EXPECT_EQ(f.Heard("DialogIn"), mfx == 0 ? 1 : 0) << "with the music off it is silent";

      // Both flags are forced on and the scene name set to a marker, so that the button's clearing
      // of the flags shows, as does leaving SceneToLoad alone: Restart goes through the loading
      // scene with "Dialogs", while the other two load their scene directly.
      Constansts::isLevelFail = Constansts::isLevelComplete = true;
      Constansts::SceneToLoad = "before";
      size_t mark = f.Mark();
      f.Get<LevelFailScript>("/Failed").Call(c.button);
      EXPECT_EQ(f.Heard("Click", mark), 1);
      EXPECT_FALSE(Constansts::isLevelFail || Constansts::isLevelComplete);
      EXPECT_EQ(Constansts::SceneToLoad, c.sceneToLoad ? c.sceneToLoad : "before");
      f.rt.Frames(1);
      EXPECT_EQ(f.rt.SceneName(), c.scene);
    }
  }
}

// The confirmation over a paused level: the pause dialog, hidden while it is up.
constexpr const char* kConfirmationScene = R"({"objects": [
  {"name": "ButtonSound", "components": [{"type": "AudioSource", "clip": "Click"}]},
  {"name": "Pause"},
  {"name": "Confirm", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "DialogScript", "dialog": "/Confirm/Dialog", "pauseDialog": "/Pause",
     "dialogIn": "DialogIn", "dialogOut": "DialogOut"}],
   "children": [{"name": "Dialog", "position": [0, -30, 0]}]}
]})";

TEST(ConfirmationTest, ItTakesThePausesPlaceAndNotNowGivesItBackWithBothSounds) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE("Sfx " + std::to_string(sfx));
    test::DialogFixture f;
    f.Store(saved::kSfx, sfx);
    f.Load(kConfirmationScene);
    // The pause's near-zero scale is set by hand, since /Pause is a bare object here. The wait
    // further down still ends, as Seconds counts real time. The swap with the pause dialog is
    // checked before a frame has run.
    f.rt.Time().SetScale(0.00005);
    f.At("/Confirm").SetActive(true);
    EXPECT_FALSE(f.At("/Pause").ActiveSelf());
    f.rt.Seconds(1);
    EXPECT_FLOAT_EQ(f.At("/Confirm/Dialog").LocalPosition().y, -30) << "laid out where it shows";
    size_t mark = f.Mark();
    f.Get<DialogScript>("/Confirm").NotNowClicked();
    EXPECT_EQ(f.Heard("Click", mark), sfx == 0 ? 1 : 0);
    EXPECT_EQ(f.Heard("DialogOut", mark), sfx == 0 ? 1 : 0);
    EXPECT_TRUE(f.At("/Pause").ActiveSelf());
    EXPECT_FALSE(f.At("/Confirm").ActiveSelf());
    EXPECT_DOUBLE_EQ(f.rt.Time().Scale(), 0.00005) << "still paused";
  }
}

TEST(ConfirmationTest, ItsYesButtonsRestoreTheSpeedBeforeLeaving) {
  for (auto [button, destination] :
       {std::pair{"MainMenuClicked", "MainMenu"}, std::pair{"RestartClicked", "Dialogs"}}) {
    SCOPED_TRACE(button);
    test::DialogFixture f;
    f.Load(kConfirmationScene);
    f.rt.Time().SetScale(0.00005);
    f.At("/Confirm").SetActive(true);
    f.Get<DialogScript>("/Confirm").Call(button);
    // Checked before another frame runs: the speed is back to 1 within the button's own call, so
    // the loading scene does not start at the paused scale.
    EXPECT_DOUBLE_EQ(f.rt.Time().Scale(), 1);
    EXPECT_EQ(Constansts::SceneToLoad, destination);
    f.rt.Frames(1);
    EXPECT_EQ(f.rt.SceneName(), "LoadingScene");
  }
}

}  // namespace
}  // namespace didud
