// The pause dialog: the near-zero time scale once it has slid in, every way out of it (each
// back at normal speed), the confirmation that Restart goes through, the back key, and the
// level's two sound switches with the ocean ambience they govern.

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/format.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dialogs/dialog_script.h"
#include "game/dialogs/pause_script.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace didud {
namespace {

constexpr double kPaused = PauseScript::kPausedTimeScale;

// A free-mode level cut down to what the back key and the pause touch: the manager, the
// ambience, the pause dialog with its switches (editor pictures that differ from the "on"
// ones) and the two confirmations after it.
constexpr const char* kScene = R"({"objects": [
  {"name": "ButtonSound", "components": [{"type": "AudioSource", "clip": "Click"}]},
  {"name": "Underwater_Audio", "components": [
    {"type": "AudioSource", "clip": "Ocean", "loop": true, "playOnAwake": true}]},
  {"name": "LevelManager", "components": [
    {"type": "LevelManagerScript", "pauseDialog": "/Pause", "gameUI": "/GameUI"}]},
  {"name": "GameUI"},
  {"name": "Pause", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "PauseScript", "dialog": "/Pause/Dialog", "levelText": "/Pause/Dialog/Level",
     "sfxBtn": "/Pause/Dialog/SfxButton", "mfxBtn": "/Pause/Dialog/MfxButton",
     "sfxEnabled": "Button_SoundOn", "sfxDisabled": "Button_SoundOff",
     "mfxEnabled": "Button_MusicOn", "mfxDisabled": "Button_MusicOff",
     "buttonSound": "/ButtonSound", "MainMenuDialog": "/MainMenuConfirm",
     "RestartDialog": "/RestartConfirm", "dialogIn": "DialogIn", "dialogOut": "DialogOut"}],
   "children": [{"name": "Dialog", "position": [0, -750, 0], "children": [
     {"name": "Level", "components": [{"type": "Text"}]},
     {"name": "SfxButton", "components": [{"type": "Image", "picture": "Button_Play"}]},
     {"name": "MfxButton", "components": [{"type": "Image", "picture": "Button_Play"}]}]}]},
  {"name": "RestartConfirm", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "DialogScript", "dialog": "/RestartConfirm/Dialog", "pauseDialog": "/Pause"}],
   "children": [{"name": "Dialog", "position": [0, -30, 0]}]},
  {"name": "MainMenuConfirm", "active": false, "components": [
    {"type": "AudioSource"},
    {"type": "DialogScript", "dialog": "/MainMenuConfirm/Dialog", "pauseDialog": "/Pause"}],
   "children": [{"name": "Dialog", "position": [0, -30, 0]}]}
]})";

struct Paused : test::DialogFixture {
  explicit Paused(int sfx = 0, int mfx = 0) {
    test::AddClip(rt, "Ocean", {.seconds = 5});
    Constansts::levelNum = 11;
    Store(saved::kSfx, sfx);
    Store(saved::kMfx, mfx);
    Load(kScene);
    rt.Seconds(2.1);  // the title card's wait; the controls come up
  }
  void BackKey() {
    rt.Input().KeyDown("Escape");
    rt.Frames(1);
    rt.Input().KeyUp("Escape");
    rt.Frames(1);
  }
  // Real seconds, whatever the time scale.
  void Real(double seconds) { rt.Seconds(seconds); }
  double Scale() { return rt.Time().Scale(); }
  PauseScript& Pause() { return Get<PauseScript>("/Pause"); }
  bool Shown(const char* path) { return At(path).ActiveSelf(); }
  bool AmbiencePlaying() {
    return Shown("/Underwater_Audio") && Get<AudioSource>("/Underwater_Audio").IsPlaying();
  }
  const std::string& Picture(const char* path) { return Get<Image>(path).picture.name; }
};

TEST(PauseTest, TheBackKeyPausesOnceThePanelIsInAndResumesAtFullSpeed) {
  Paused f;
  ASSERT_TRUE(f.AmbiencePlaying());
  f.BackKey();
  EXPECT_TRUE(f.Shown("/Pause"));
  EXPECT_FALSE(f.AmbiencePlaying());
  EXPECT_EQ(f.Get<Text>("/Pause/Dialog/Level").text, "Level 11");
  EXPECT_DOUBLE_EQ(f.Scale(), 1) << "sliding in";
  f.Real(0.8);
  EXPECT_FLOAT_EQ(f.At("/Pause/Dialog").LocalPosition().y, -75);
  EXPECT_DOUBLE_EQ(f.Scale(), kPaused) << "slowed, not stopped";
  EXPECT_EQ(f.Heard("DialogIn"), 1);

  size_t mark = f.Mark();
  f.BackKey();
  EXPECT_DOUBLE_EQ(f.Scale(), 1);
  EXPECT_EQ(f.Heard("Click", mark), 1);
  EXPECT_EQ(f.Heard("DialogOut", mark), 1);
  EXPECT_TRUE(f.AmbiencePlaying());
  f.Real(0.8);
  EXPECT_FALSE(f.Shown("/Pause"));
  EXPECT_FLOAT_EQ(f.At("/Pause/Dialog").LocalPosition().y, -750);
  EXPECT_DOUBLE_EQ(f.Scale(), 1);
}

TEST(PauseTest, ThePauseButtonDoesNothingOnceTheLevelIsDecided) {
  for (bool won : {true, false}) {
    Paused f;
    (won ? Constansts::isLevelComplete : Constansts::isLevelFail) = true;
    f.Pause().PauseClicked();
    f.Real(1);
    EXPECT_FALSE(f.Shown("/Pause")) << (won ? "won" : "lost");
    EXPECT_DOUBLE_EQ(f.Scale(), 1);
  }
}

TEST(PauseTest, ResumeWhileItSlidesInNeverFreezesTheGame) {
  // Pressed late in the slide in, the slide in ends while the slide out still waits.
  for (double pressedAt : {0.1, 0.5, 0.7}) {
    SCOPED_TRACE(pressedAt);
    Paused f;
    f.Pause().PauseClicked();
    f.Real(pressedAt);
    f.Pause().ResumeClicked();
    f.Real(1);
    EXPECT_DOUBLE_EQ(f.Scale(), 1);
    EXPECT_FALSE(f.Shown("/Pause"));
  }
}

// The monkey found it: Main menu pressed on the frame the slide in ended left the loading
// screen, and the menu after it, at the pause's time scale, 20,000 times too slow.
TEST(PauseTest, LeavingAsItSlidesInLeavesAtFullSpeed) {
  for (const char* button : {"MainMenuClicked", "LevelsClicked"}) {
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE(Format("{} {} frames into the slide", button, frame));
      Paused f;
      f.Pause().PauseClicked();
      f.rt.Frames(frame);
      f.Pause().Call(button);
      f.rt.Frames(1);
      ASSERT_EQ(f.rt.SceneName(), "LoadingScene");
      ASSERT_DOUBLE_EQ(f.Scale(), 1);
    }
  }
}

TEST(PauseTest, EveryWayOutLeavesAtFullSpeed) {
  struct Case {
    const char* button;
    const char* sceneToLoad;
  };
  for (Case c : {Case{"MainMenuClicked", "MainMenu"}, Case{"LevelsClicked", "LevelSelection"}}) {
    SCOPED_TRACE(c.button);
    Paused f;
    f.BackKey();
    f.Real(0.8);
    ASSERT_DOUBLE_EQ(f.Scale(), kPaused);
    f.Pause().Call(c.button);
    EXPECT_DOUBLE_EQ(f.Scale(), 1);
    EXPECT_EQ(Constansts::SceneToLoad, c.sceneToLoad);
    f.rt.Frames(1);
    EXPECT_EQ(f.rt.SceneName(), "LoadingScene");
  }
  // Restart asks first: the confirmation takes the pause's place while the game stays slowed.
  Paused f;
  f.BackKey();
  f.Real(0.8);
  f.Pause().RestartClicked();
  EXPECT_TRUE(f.Shown("/RestartConfirm"));
  EXPECT_FALSE(f.Shown("/Pause"));
  EXPECT_DOUBLE_EQ(f.Scale(), kPaused);
  // The back key cannot resume the game under a confirmation.
  f.BackKey();
  f.BackKey();
  f.Real(1);
  EXPECT_DOUBLE_EQ(f.Scale(), kPaused);
  EXPECT_TRUE(f.Shown("/RestartConfirm"));
  // Not now: the pause again, still paused; then Restart, and yes.
  f.Get<DialogScript>("/RestartConfirm").NotNowClicked();
  EXPECT_TRUE(f.Shown("/Pause"));
  EXPECT_FALSE(f.Shown("/RestartConfirm"));
  EXPECT_DOUBLE_EQ(f.Scale(), kPaused);
  f.Pause().RestartClicked();
  f.Get<DialogScript>("/RestartConfirm").RestartClicked();
  EXPECT_DOUBLE_EQ(f.Scale(), 1);
  EXPECT_EQ(Constansts::SceneToLoad, "Dialogs");
  f.rt.Frames(1);
  EXPECT_EQ(f.rt.SceneName(), "LoadingScene");
}

TEST(PauseTest, TheSwitchesShowTheStoredStateAndTheMusicSwitchGovernsTheAmbience) {
  {
    SCOPED_TRACE("both on: the scene's pictures stay");
    Paused f(0, 0);
    f.BackKey();
    EXPECT_EQ(f.Picture("/Pause/Dialog/SfxButton"), "Button_Play");
    EXPECT_EQ(f.Picture("/Pause/Dialog/MfxButton"), "Button_Play");
  }
  SCOPED_TRACE("both off");
  Paused f(1, 1);
  f.BackKey();
  f.Real(0.8);
  EXPECT_EQ(f.Picture("/Pause/Dialog/SfxButton"), "Button_SoundOff");
  EXPECT_EQ(f.Picture("/Pause/Dialog/MfxButton"), "Button_MusicOff");
  EXPECT_TRUE(f.rt.Audio().Paused()) << "effects off at the start pause every sound";

  size_t mark = f.Mark();
  f.Pause().MfxClicked();  // effects still off: no click
  EXPECT_EQ(f.Stored(saved::kMfx), 0);
  EXPECT_EQ(f.Picture("/Pause/Dialog/MfxButton"), "Button_MusicOn");
  EXPECT_TRUE(f.AmbiencePlaying()) << "back at once, while still paused";
  f.Pause().SfxClicked();
  EXPECT_EQ(f.Stored(saved::kSfx), 0);
  EXPECT_EQ(f.Picture("/Pause/Dialog/SfxButton"), "Button_SoundOn");
  f.Pause().MfxClicked();  // now with a click
  EXPECT_EQ(f.Stored(saved::kMfx), 1);
  EXPECT_FALSE(f.AmbiencePlaying());
  f.Pause().SfxClicked();  // off again: no click
  f.Pause().SfxClicked();  // and on
  // All under the level's sound pause, so nothing was heard yet; the clicks were asked for.
  int clicks = 0;
  for (const auto& r : test::Recording(f.rt).Records())
    clicks += r.clip == "Click" && r.event == AudioEvent::Play;
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(f.Heard("Click", mark), 0);

  // Resume with the music off keeps the ambience off; the sound pause ends with the slide.
  f.Pause().ResumeClicked();
  f.Real(0.8);
  EXPECT_FALSE(f.Shown("/Pause"));
  EXPECT_FALSE(f.AmbiencePlaying());
  EXPECT_FALSE(f.rt.Audio().Paused());
}

}  // namespace
}  // namespace didud
