// AudioSource on the recording backend: one-shots against the current clip, clips ending by
// themselves in real time, the pauses, volume, and players that go away.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/field_json.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

using test::AddClip;
using test::AddPlayer;
using test::Events;
using test::Recording;
using Lines = std::vector<std::string>;

bool StoredIsPlaying(AudioSource& player) {
  return FieldToJson(*player.Type().FindField("isPlaying"), player).get<bool>();
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    AddClip(rt, "Music", {.seconds = 0.5});
    AddClip(rt, "Bite", {.seconds = 0.25});
    AddClip(rt, "Coin", {.seconds = 0.1});
  }
  HeadlessRuntime rt;
};

TEST_F(AudioSourceTest, OneShotsOverlapWhilePlayReplacesTheCurrentClip) {
  AudioSource& shark = AddPlayer(rt, "Shark", "Music");
  shark.PlayOneShot(SoundRef("Bite"));
  shark.PlayOneShot(SoundRef("Coin"), 0.5f);
  EXPECT_FALSE(shark.IsPlaying()) << "one-shots are not the current clip";
  shark.Play();
  shark.PlayOneShot(SoundRef("Bite"));
  EXPECT_TRUE(shark.IsPlaying());
  shark.Play();  // the same clip again starts over
  shark.SetClip(SoundRef("Bite"));
  EXPECT_FALSE(shark.IsPlaying()) << "a new clip stops the one playing";
  shark.Play();
  EXPECT_EQ(Events(rt), (Lines{"one-shot Bite", "one-shot Coin 0.50", "play Music", "one-shot Bite",
                               "stop Music", "play Music", "stop Music", "play Bite"}));
  EXPECT_EQ(Recording(rt).Records()[0].path, "Shark");

  // Stop ends the current clip and the one-shots still sounding (both Bites), not the
  // Coin that ended by itself.
  rt.Frames(9);
  size_t before = Recording(rt).Records().size();
  shark.Stop();
  EXPECT_EQ(Events(rt, before), (Lines{"stop Bite", "stop Bite", "stop Bite"}));
  EXPECT_FALSE(shark.IsPlaying());

  EXPECT_EQ(Recording(rt).RecentText(2),
            "0.150 stop Shark Bite 1.00 silent\n0.150 stop Shark Bite 1.00 silent\n");
}

TEST_F(AudioSourceTest, AHeadlessGamePlayingForHoursKeepsOnlyTheNewestRecords) {
  AudioSource& shark = AddPlayer(rt, "Shark", "Music");
  constexpr size_t kKept = RecordingAudio::kKeptRecords;
  const std::vector<AudioRecord>& records = Recording(rt).Records();
  shark.Play();
  size_t changes = 0;
  auto change = [&](size_t times) {  // a record each, on the clip that plays
    for (size_t i = 0; i < times; ++i) shark.SetVolume(++changes % 2 ? 0.5f : 0.6f);
  };
  change(2 * kKept - 1);
  EXPECT_EQ(records.size(), 2 * kKept);
  EXPECT_EQ(records.front().event, AudioEvent::Play);
  change(1);
  EXPECT_EQ(records.size(), kKept + 1) << "the oldest half went";
  EXPECT_EQ(records.front().event, AudioEvent::Volume);
  change(5 * kKept);
  EXPECT_LE(records.size(), 2 * kKept);
  EXPECT_GE(records.size(), kKept);
}

TEST_F(AudioSourceTest, ClipEndsByItselfInRealTimeUnlessItLoops) {
  // Sound runs on the wall clock: neither a slow nor a stopped game clock stretches it.
  for (double scale : {1.0, 0.25, 0.0}) {
    HeadlessRuntime run;
    AddClip(run, "Music", {.seconds = 0.5});
    run.Time().SetScale(scale);
    AudioSource& once = AddPlayer(run, "Once", "Music");
    AudioSource& looped = AddPlayer(run, "Looped", "Music", true);
    AudioSource& inFrame = AddPlayer(run, "InFrame", "Music");
    once.Play();
    looped.Play();
    // Started during the next frame, after its clock moved on: that frame's step is not
    // part of the clip's time, so it ends a frame after `once`.
    run.Post([&] { inFrame.Play(); });
    run.Frames(29);
    EXPECT_TRUE(once.IsPlaying()) << scale;
    run.Frames(1);
    EXPECT_FALSE(once.IsPlaying()) << scale;
    EXPECT_FALSE(StoredIsPlaying(once)) << "the dump sees the same: " << scale;
    EXPECT_TRUE(inFrame.IsPlaying()) << scale;
    run.Frames(1);
    EXPECT_FALSE(inFrame.IsPlaying()) << scale;
    run.Frames(100);
    EXPECT_TRUE(looped.IsPlaying()) << scale;
    EXPECT_EQ(Events(run), (Lines{"play Music", "play Music", "play Music"}))
        << "nothing stopped: " << scale;
  }
}

TEST_F(AudioSourceTest, LoopingChangedMidPlayTakesEffectAtTheEndOfThePass) {
  AudioSource& on = AddPlayer(rt, "On", "Music");
  AudioSource& off = AddPlayer(rt, "Off", "Music", true);
  on.Play();
  off.Play();
  rt.Frames(10);
  on.SetLoop(true);
  off.SetLoop(false);
  size_t before = Recording(rt).Records().size();
  rt.Frames(19);
  EXPECT_TRUE(off.IsPlaying()) << "the pass under way finishes";
  rt.Frames(1);
  EXPECT_FALSE(off.IsPlaying());
  EXPECT_TRUE(on.IsPlaying());
  // The output was told to loop one and not the other; each is put right as its pass ends.
  EXPECT_EQ(Events(rt, before), (Lines{"play Music", "stop Music"}));
  EXPECT_EQ(Recording(rt).Records()[before].path, "On");
  rt.Frames(60);
  EXPECT_TRUE(on.IsPlaying());
}

TEST_F(AudioSourceTest, PausesHoldAClipInItsPlace) {
  using Hold = void (*)(AudioSource&, bool);
  struct Case {
    const char* name;
    Hold hold;
    bool playingWhileHeld;
  };
  const Case cases[] = {
      {"player", [](AudioSource& p, bool on) { on ? p.Pause() : p.UnPause(); }, false},
      {"global", [](AudioSource& p, bool on) { p.GetRuntime().Audio().SetPaused(on); }, true},
      {"focus", [](AudioSource& p, bool on) { p.GetRuntime().Audio().SetFocusPaused(on); }, true},
  };
  for (const Case& c : cases) {
    HeadlessRuntime run;
    AddClip(run, "Music", {.seconds = 0.5});
    AudioSource& player = AddPlayer(run, "Player", "Music");
    player.Play();
    run.Frames(15);
    c.hold(player, true);
    run.Frames(60);
    EXPECT_EQ(player.IsPlaying(), c.playingWhileHeld) << c.name;
    c.hold(player, false);
    run.Frames(14);
    EXPECT_TRUE(player.IsPlaying()) << c.name << ": a quarter second is left";
    run.Frames(1);
    EXPECT_FALSE(player.IsPlaying()) << c.name;
  }
}

TEST_F(AudioSourceTest, GlobalPauseSilencesEveryPlayAndTheTwoFlagsAreIndependent) {
  AudioSystem& audio = rt.Audio();
  AudioSource& fx = AddPlayer(rt, "Fx");
  // Each step sets one flag; output is held while either is set.
  struct Step {
    bool focus;
    bool value;
    bool held;
  };
  for (Step s : {Step{false, true, true}, Step{true, true, true}, Step{false, false, true},
                 Step{false, true, true}, Step{true, false, true}, Step{false, false, false}}) {
    s.focus ? audio.SetFocusPaused(s.value) : audio.SetPaused(s.value);
    EXPECT_EQ(audio.OutputPaused(), s.held) << s.focus << s.value;
    fx.PlayOneShot(SoundRef("Bite"));
    EXPECT_EQ(Recording(rt).Records().back().audible, !s.held) << s.focus << s.value;
  }
  EXPECT_FALSE(audio.Paused());
  EXPECT_FALSE(audio.FocusPaused());
  // The output hears of the pause once when it begins and once when it ends.
  Lines events = Events(rt);
  EXPECT_EQ(events.front(), "pause");
  EXPECT_EQ(std::count(events.begin(), events.end(), "pause"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "resume"), 1);
  EXPECT_EQ(events[events.size() - 2], "resume");

  // A one-shot asked for under the pause is dropped, not heard later: only the last one
  // is left to stop.
  size_t before = Recording(rt).Records().size();
  fx.Stop();
  EXPECT_EQ(Events(rt, before), (Lines{"stop Bite"}));

  // A clip started under the pause is held, not dropped, and counts as not heard.
  rt.Frames(1);
  double pausedAt = rt.Time().Now();
  audio.SetPaused(true);
  AudioSource& music = AddPlayer(rt, "Music", "Music");
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(Recording(rt).PlayedAudibly("Music", 0));
  EXPECT_TRUE(Recording(rt).PlayedAudibly("Bite", 0));
  EXPECT_FALSE(Recording(rt).PlayedAudibly("Bite", pausedAt));
  audio.SetPaused(false);
  rt.Frames(29);
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndZeroIsInaudible) {
  struct Case {
    float volume, scale;
    const char* oneShot;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Case c : {Case{0, 1, "one-shot Bite 0.00 silent"}, Case{1, 0, "one-shot Bite 0.00 silent"},
                 Case{0.5f, 0.5f, "one-shot Bite 0.25"}, Case{1.5f, 1, "one-shot Bite"},
                 Case{-1, 1, "one-shot Bite 0.00 silent"},
                 Case{nan, 1, "one-shot Bite 0.00 silent"}, Case{0.5f, 4, "one-shot Bite"}}) {
    HeadlessRuntime run;
    AddClip(run, "Bite", {.seconds = 0.25});
    AudioSource& player = AddPlayer(run, "Player");
    player.SetVolume(c.volume);
    EXPECT_GE(player.volume, 0.0f) << c.volume;
    EXPECT_LE(player.volume, 1.0f) << c.volume;
    player.PlayOneShot(SoundRef("Bite"), c.scale);
    EXPECT_EQ(Events(run), (Lines{c.oneShot})) << c.volume << " x " << c.scale;
  }

  // A change reaches what already plays, one-shots included, at their own scale.
  AudioSource& dialog = AddPlayer(rt, "Dialog", "Music", true);
  dialog.Play();
  dialog.PlayOneShot(SoundRef("Bite"), 0.5f);
  dialog.SetVolume(0);
  dialog.SetVolume(0);  // no change, nothing to tell
  dialog.SetVolume(0.8f);
  EXPECT_EQ(Events(rt, 2), (Lines{"volume Music 0.00 silent", "volume Bite 0.00 silent",
                                  "volume Music 0.80", "volume Bite 0.40"}));
  EXPECT_FALSE(Recording(rt).PlayedAudibly("Coin"));
  dialog.SetVolume(0);
  dialog.PlayOneShot(SoundRef("Coin"));
  EXPECT_FALSE(Recording(rt).PlayedAudibly("Coin"));
}

TEST_F(AudioSourceTest, PlayerStopsWhenItsObjectIsDeactivatedOrDestroyed) {
  Object& parent = rt.CreateObject("Level");
  Object& child = rt.CreateObject("Shark", &parent);
  AudioSource& shark = *child.AddComponent<AudioSource>();
  shark.SetClip(SoundRef("Music"));
  shark.SetLoop(true);
  shark.Play();
  shark.PlayOneShot(SoundRef("Bite"));
  parent.SetActive(false);
  EXPECT_FALSE(shark.IsPlaying());
  EXPECT_EQ(Events(rt, 2), (Lines{"stop Music", "stop Bite"}));
  EXPECT_EQ(Recording(rt).Records().back().path, "Level/Shark");

  // An inactive player plays nothing and says so; coming back does not resume it.
  shark.Play();
  EXPECT_TRUE(rt.Log().Contains("Level/Shark: AudioSource.Play on a player that is not running"));
  parent.SetActive(true);
  rt.Frames(2);
  EXPECT_FALSE(shark.IsPlaying());
  EXPECT_EQ(Recording(rt).Records().size(), 4u);

  // Disabling the component stops it the same way.
  shark.Play();
  shark.SetEnabled(false);
  EXPECT_EQ(Events(rt, 4), (Lines{"play Music", "stop Music"}));
  shark.SetEnabled(true);

  // Destruction takes effect at the end of the frame, and the sound with it.
  shark.Play();
  rt.Destroy(parent);
  EXPECT_TRUE(shark.IsPlaying());
  rt.Frames(1);
  EXPECT_EQ(Events(rt, 6), (Lines{"play Music", "stop Music"}));
}

TEST_F(AudioSourceTest, SceneFileSetsThePlayerAndPlayOnAwakePlaysOnTheFirstEnableOnly) {
  ASSERT_TRUE(rt.LoadSceneFromJson("Menu", R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "Music", "volume": 0.8,
                                      "loop": true, "playOnAwake": true}]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "AudioSource", "clip": "Bite", "playOnAwake": true}]},
    {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Coin"}]}
  ]})"));
  EXPECT_EQ(Events(rt), (Lines{"play Music 0.80"}));
  AudioSource& music = *rt.Find("Music")->GetComponent<AudioSource>();
  EXPECT_TRUE(music.loop);
  rt.Frames(60);
  EXPECT_TRUE(music.IsPlaying());

  Object& dialog = *rt.GetWorld().Roots()[1];
  dialog.SetActive(true);
  dialog.SetActive(false);
  dialog.SetActive(true);
  EXPECT_EQ(Events(rt, 1), (Lines{"play Bite", "stop Bite"}));

  // The by-name list, as button wiring and messages use it.
  EXPECT_TRUE(music.Call("SetVolume", 0.5f));
  EXPECT_TRUE(music.Call("Stop"));
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(Events(rt, 3), (Lines{"volume Music 0.50", "stop Music 0.50"}));
}

}  // namespace
}  // namespace didud
