// The sound service: the effects switch on every play, the toggle buttons and their
// pictures, the background music across scenes, delays, fades and the extra players.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/asset_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/image.h"
#include "game/audio/sfx.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

// The editor pictures differ from the "on" ones, so a test can tell a button the service
// left alone from one it set.
std::string Scene(bool playBgMusic) {
  // The flag is spliced in as a bare JSON boolean between the two raw strings, so the closing
  // brackets in the last piece must match those opened in the first.
  return std::string(R"({"objects": [
    {"name": "SfxButton", "components": [{"type": "Image", "picture": "SfxEditor"}]},
    {"name": "MfxButton", "components": [{"type": "Image", "picture": "MfxEditor"}]},
    {"name": "SoundManager", "components": [{"type": "AudioSource"}, {"type": "Sfx",
      "sfxBtn": "/SfxButton", "mfxBtn": "/MfxButton",
      "sfxEnabled": "SfxOn", "sfxDisabled": "SfxOff", "mfxEnabled": "MfxOn", "mfxDisabled": "MfxOff",
      "buttonSound": "Click", "playBgMusic": )") +
         (playBgMusic ? "true" : "false") + "}]}]}";
}

// A runtime with the clips and pictures the scenes name; `Load` builds a scene holding a
// service. Stored switches are written before loading where the set-up should see them.
struct Sound {
  // `Sfx` is registered as the runtime is built, before `Load` can parse a scene that names the
  // type.
  HeadlessRuntime rt{{.registerTypes = [](TypeRegistry& r) { r.Register<Sfx>(); }}};

  // The constructor and destructor both reset `Constansts`, which is reached statically and so
  // outlives a single `Sound`; no test sees what another left there.
  Sound() {
    Constansts::Reset();
    // At 0.3 s the short clips end within the waits of the tests, while the 5 s "Long" is still
    // sounding when a test checks that something goes on playing.
    for (const char* clip : {"Bite", "Click", "Theme"}) test::AddClip(rt, clip, {.seconds = 0.3});
    test::AddClip(rt, "Long", {.seconds = 5});
    for (const char* picture : {"SfxEditor", "MfxEditor", "SfxOn", "SfxOff", "MfxOn", "MfxOff"})
      rt.Assets().Add(AssetKind::Picture, picture);
  }
  ~Sound() { Constansts::Reset(); }

  // Returns the service of the scene just loaded. The music object can outlive a load, but the
  // tests take a new `Sfx` reference from each `Load` and stop using the earlier one. A failed
  // load is reported without ending the helper, so the lookup that follows still runs.
  Sfx& Load(bool playBgMusic = false, const std::string& name = "Scene") {
    EXPECT_TRUE(rt.LoadSceneFromJson(name, Scene(playBgMusic)));
    return *rt.Find("SoundManager")->GetComponent<Sfx>();
  }
  void Store(const PrefKey& key, int value) { saved::Write(rt.Prefs(), key, value); }
  int Stored(const PrefKey& key) { return saved::Read(rt.Prefs(), key); }
  const std::string& Picture(const char* button) {
    return rt.Find(button)->GetComponent<Image>()->picture.name;
  }
  // Plays and one-shots of `clip` that reached the output since record `from`.
  int Plays(const std::string& clip, size_t from = 0) {
    // Each record adds 1 or 0, the value of the whole condition. Whether a play could be heard is
    // not looked at here, so tests that care also ask `PlayedAudibly`.
    int plays = 0;
    const auto& records = test::Recording(rt).Records();
    for (size_t i = from; i < records.size(); ++i)
      plays += records[i].clip == clip &&
               (records[i].event == AudioEvent::Play || records[i].event == AudioEvent::OneShot);
    return plays;
  }
  // The number of records so far is the index of the next one. Passed to `Plays` as `from`, it
  // leaves out what was recorded before the mark.
  size_t Mark() { return test::Recording(rt).Records().size(); }
  // Null both when no object carries the tag and when the tagged object has no player.
  AudioSource* MusicPlayer() {
    Object* music = rt.FindWithTag("Music");
    return music ? music->GetComponent<AudioSource>() : nullptr;
  }
};

// Runs eight operations against four stored values, 32 combinations, each in a fresh `Sound` so
// that no play or stored value carries over to the next.
TEST(SfxTest, EveryPlayOperationHonoursTheEffectsSwitch) {
  struct Op {
    const char* name;
    const char* clip;
    std::function<void(Sfx&)> play;
  };
  const SoundRef bite("Bite");
  // The type of the second argument picks the overload: 0.2 is a delay, `false` is the loop flag.
  // The lambdas hold `bite` by reference, so it has to be declared before the list and live as
  // long.
  const std::vector<Op> ops = {
      {"PlaySoundEffect(clip)", "Bite", [&](Sfx& s) { s.PlaySoundEffect(bite); }},
      {"PlaySoundEffect(event, clip)", "Bite", [&](Sfx& s) { s.PlaySoundEffect("Eat", bite); }},
      {"PlayButtonSound()", "Click", [](Sfx& s) { s.PlayButtonSound(); }},
      {"PlayButtonSound(event)", "Click", [](Sfx& s) { s.PlayButtonSound("Menu"); }},
      {"PlaySound(clip)", "Bite", [&](Sfx& s) { s.PlaySound(bite); }},
      {"PlaySoundEffect(clip, delay)", "Bite", [&](Sfx& s) { s.PlaySoundEffect(bite, 0.2); }},
      {"PlaySoundEffect(clip, loop)", "Bite", [&](Sfx& s) { s.PlaySoundEffect(bite, false); }},
      {"PlaySoundEffectFade", "Bite",
       [&](Sfx& s) { s.PlaySoundEffectFade(bite, 0.5f, 1, 0.2f, false); }},
  };
  // Absent reads as on; anything but 0 is off, even a value this service never writes.
  struct Switch {
    int stored;  // -1: never written
    bool on;
  };
  for (Switch sw : {Switch{-1, true}, Switch{0, true}, Switch{1, false}, Switch{2, false}}) {
    for (const Op& op : ops) {
      Sound sound;
      // With -1 the key is left unwritten, which tests the default rather than a stored 0.
      if (sw.stored >= 0) sound.Store(saved::kSfx, sw.stored);
      Sfx& sfx = sound.Load();
      sound.rt.Frames(1);
      // Marked after the load and one frame, so records from the scene's start do not count
      // towards the operation.
      size_t from = sound.Mark();
      op.play(sfx);
      // Long enough for the delayed case, whose play is due 0.2 s after the call, and for the 0.2
      // s fade.
      sound.rt.Seconds(0.5);
      std::string what = std::string(op.name) + " with Sfx " + std::to_string(sw.stored);
      EXPECT_EQ(sound.Plays(op.clip, from), sw.on ? 1 : 0) << what;
      if (sw.on) {
        EXPECT_TRUE(test::Recording(sound.rt).PlayedAudibly(op.clip)) << what;
      }
    }
  }
}

// Callers get a usable player whichever way the switch stands. With 1 stored it is neither playing
// nor set to loop, so callers can't take a non-null result to mean that something sounds.
TEST(SfxTest, LoopPlayerIsAddedAndReturnedEvenWhileEffectsAreOff) {
  for (int stored : {0, 1}) {
    Sound sound;
    sound.Store(saved::kSfx, stored);
    Sfx& sfx = sound.Load();
    AudioSource* player = sfx.PlaySoundEffect(SoundRef("Long"), true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&player->Owner(), &sfx.Owner());
    EXPECT_NE(player, sfx.audioSource.Get()) << "a new player, not the effect player";
    EXPECT_EQ(player->IsPlaying(), stored == 0);
    EXPECT_EQ(player->loop, stored == 0);
  }
}

// Loading changes a picture only when exactly 1 is stored. With 0 the button keeps "SfxEditor"
// instead of getting "SfxOn", so the scene's own picture has to suit the on state.
TEST(SfxTest, ButtonsShowTheOffPictureOnlyForAStoredOne) {
  struct Case {
    int stored;  // -1: never written
    const char* sfxPicture;
    const char* mfxPicture;
  };
  const Case cases[] = {
      {-1, "SfxEditor", "MfxEditor"},
      {0, "SfxEditor", "MfxEditor"},
      {1, "SfxOff", "MfxOff"},
      {2, "SfxEditor", "MfxEditor"},  // off for the effects, yet the button says otherwise
  };
  for (const Case& c : cases) {
    Sound sound;
    if (c.stored >= 0) {
      sound.Store(saved::kSfx, c.stored);
      sound.Store(saved::kMfx, c.stored);
    }
    // Loaded as a music scene, with both keys holding the same value, so one load checks both
    // buttons.
    sound.Load(true);
    EXPECT_EQ(sound.Picture("SfxButton"), c.sfxPicture) << c.stored;
    EXPECT_EQ(sound.Picture("MfxButton"), c.mfxPicture) << c.stored;
  }
}

// The toggle compares with 1, while the play operations take any non-zero value as off. So a
// stored 2 silences effects, yet the first click writes 1 instead of turning them on.
TEST(SfxTest, EffectsToggleClicksOnlyWhenTurningEffectsOn) {
  struct Case {
    int stored;  // -1: never written
    int after;
    const char* picture;
    bool click;
  };
  const Case cases[] = {
      {-1, 1, "SfxOff", false},
      {0, 1, "SfxOff", false},
      {1, 0, "SfxOn", true},
      {2, 1, "SfxOff", false},  // not 1, so it counts as on and is switched off
  };
  for (const Case& c : cases) {
    Sound sound;
    if (c.stored >= 0) sound.Store(saved::kSfx, c.stored);
    Sfx& sfx = sound.Load();
    // The first toggle arrives as a message by name and the second as a direct call, so
    // `SfxClicked` has to keep its name and stay callable without arguments.
    sound.rt.Find("SoundManager")->SendMessage("SfxClicked");
    EXPECT_EQ(sound.Stored(saved::kSfx), c.after) << c.stored;
    EXPECT_EQ(sound.Picture("SfxButton"), c.picture) << c.stored;
    // Counted from the first record, so a click played while loading would fail this too.
    EXPECT_EQ(sound.Plays("Click"), c.click ? 1 : 0) << c.stored;
    EXPECT_EQ(test::Recording(sound.rt).PlayedAudibly("Click"), c.click) << c.stored;

    sfx.SfxClicked();  // and back
    // The second toggle undoes the first: 1 becomes 0 and 0 becomes 1. Starting from 2 the values
    // run 2, 1, 0, so 2 never comes back.
    EXPECT_EQ(sound.Stored(saved::kSfx), 1 - c.after) << c.stored;
  }
}

TEST(SfxTest, MusicToggleStoresSwapsThePictureAndStartsOrStopsTheMusic) {
  Sound sound;
  Sfx& sfx = sound.Load(true);
  // A music scene fills this handle while loading, before any frame has run; the toggle works
  // through it.
  AudioSource* music = sfx.music.Get();
  ASSERT_NE(music, nullptr);
  ASSERT_EQ(music, sound.MusicPlayer());
  music->SetClip(SoundRef("Theme"));
  music->Play();

  sfx.MfxClicked();
  EXPECT_EQ(sound.Stored(saved::kMfx), 1);
  EXPECT_EQ(sound.Picture("MfxButton"), "MfxOff");
  EXPECT_FALSE(music->IsPlaying());

  // Taken after the first `Play` and the stop, so the single play counted below can come only from
  // the second toggle.
  size_t from = sound.Mark();
  sfx.MfxClicked();
  EXPECT_EQ(sound.Stored(saved::kMfx), 0);
  EXPECT_EQ(sound.Picture("MfxButton"), "MfxOn");
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(test::Recording(sound.rt).PlayedAudibly("Theme", sound.rt.Time().Now()));
  EXPECT_EQ(sound.Plays("Theme", from), 1);

  // A scene whose service leaves the music alone still stores and shows the change.
  Sfx& quiet = sound.Load(false, "Quiet");
  EXPECT_FALSE(quiet.music);
  // The toggle has to work with an empty music handle: the stored value goes from 0 to 1 and back
  // to 0, and the picture follows.
  quiet.MfxClicked();
  EXPECT_EQ(sound.Stored(saved::kMfx), 1);
  EXPECT_EQ(sound.Picture("MfxButton"), "MfxOff");
  from = sound.Mark();
  quiet.MfxClicked();
  EXPECT_EQ(sound.Stored(saved::kMfx), 0);
  EXPECT_EQ(sound.Picture("MfxButton"), "MfxOn");
  EXPECT_EQ(sound.Plays("Theme", from), 0) << "without a music handle nothing starts";
}

// One music object serves all the scenes loaded here. A scene that wants music finds it by tag and
// restarts it, and one that doesn't stops it without destroying it.
TEST(SfxTest, MusicIsMadeOnceKeptAliveRestartedByMusicScenesAndStoppedByOthers) {
  Sound sound;
  Sfx& menu = sound.Load(true, "MainMenu");
  std::vector<Object*> tagged = sound.rt.FindAllWithTag("Music");
  ASSERT_EQ(tagged.size(), 1u);
  Object* musicObject = tagged[0];
  EXPECT_EQ(musicObject->Name(), "Music");
  const auto& kept = sound.rt.GetWorld().KeptAlive();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].get(), musicObject);
  AudioSource* music = musicObject->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(menu.music.Get(), music);
  EXPECT_TRUE(music->loop) << "the prefab loops its music";
  EXPECT_TRUE(music->playOnAwake) << "and starts it by itself";
  // The prefab names no clip yet; give it one so the restarts can be heard.
  music->SetClip(SoundRef("Theme"));
  music->Play();
  // Compared with the raw pointer after each load. `music` is used across the loads as well, which
  // is valid only while its object survives them.
  Weak<Object> handle(musicObject);

  struct Step {
    const char* scene;
    bool playBgMusic;
    bool playing;
  };
  // The order matters: the first scene restarts music that is already playing, the second stops
  // it, and the third starts it again from silence.
  const Step steps[] = {
      {"ModeSelectionScene", true, true},
      {"Level", false, false},  // stopped, object kept
      {"LevelSelection", true, true},
  };
  for (const Step& step : steps) {
    sound.rt.Seconds(1);  // mid-tune, so a restart is a new play
    // Taken before the load, because the restart happens during it.
    size_t from = sound.Mark();
    Sfx& sfx = sound.Load(step.playBgMusic, step.scene);
    ASSERT_EQ(sound.rt.FindAllWithTag("Music").size(), 1u) << step.scene;
    EXPECT_EQ(handle.Get(), musicObject) << step.scene << ": the same object throughout";
    EXPECT_EQ(music->IsPlaying(), step.playing) << step.scene;
    EXPECT_EQ(sound.Plays("Theme", from), step.playing ? 1 : 0) << step.scene;
    EXPECT_EQ(sfx.music.Get(), step.playBgMusic ? music : nullptr) << step.scene;
  }

  // Music switched off: a music scene finds the object and keeps it quiet.
  sound.Store(saved::kMfx, 1);
  size_t from = sound.Mark();
  // The last step left the music playing, so this load has to stop it, not merely refrain from
  // starting it.
  sound.Load(true, "SelectionScene");
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(sound.Plays("Theme", from), 0);
  EXPECT_EQ(sound.rt.FindAllWithTag("Music").size(), 1u);
}

// The "Level" step above only shows that an existing object is kept; here there is none
// beforehand, so creating one would show.
TEST(SfxTest, NoMusicObjectIsMadeByAServiceThatPlaysNone) {
  Sound sound;
  Sfx& sfx = sound.Load(false);
  EXPECT_EQ(sound.rt.FindWithTag("Music"), nullptr);
  EXPECT_FALSE(sfx.music);
}

// The switch is read when the call is made, not when the sound falls due. The clip is absent at
// 0.4 s and has played once by 0.6 s, either side of the 0.5 s delay, although effects went off
// right after the call.
TEST(SfxTest, DelayedEffectPlaysAfterItsDelayEvenIfEffectsGoOffMeanwhile) {
  Sound sound;
  Sfx& sfx = sound.Load();
  sound.rt.Frames(1);
  sfx.PlaySoundEffect(SoundRef("Bite"), 0.5);
  sound.Store(saved::kSfx, 1);
  sound.rt.Seconds(0.4);
  EXPECT_EQ(sound.Plays("Bite"), 0) << "not before its time";
  sound.rt.Seconds(0.2);
  EXPECT_EQ(sound.Plays("Bite"), 1);
  EXPECT_TRUE(test::Recording(sound.rt).PlayedAudibly("Bite", 0.5));
}

// Uses the 5 s clip, so a player that is still playing at the end can't be confused with one whose
// clip ran out.
TEST(SfxTest, FadeOutLeavesTheEffectPlayingAtFullVolumeAfterAFifteenthOfASecond) {
  Sound sound;
  Sfx& sfx = sound.Load();
  sound.rt.Frames(1);
  sfx.PlaySound(SoundRef("Long"));
  AudioSource& player = *sfx.audioSource.Get();
  sfx.FadeOutSoundEffect();
  sound.rt.Frames(5);  // 0.083 s
  EXPECT_GT(player.volume, 0.0f);
  EXPECT_LT(player.volume, 0.7f);
  // About 0.18 s after the call the volume is back at exactly 1, ready for the next effect.
  sound.rt.Seconds(0.1);
  EXPECT_EQ(player.volume, 1.0f);
  EXPECT_TRUE(player.IsPlaying()) << "faded, not stopped";
  // The restored volume is the last thing recorded, so no stop or new play came after it.
  const AudioRecord& last = test::Recording(sound.rt).Records().back();
  EXPECT_EQ(last.event, AudioEvent::Volume);
  EXPECT_EQ(last.volume, 1.0f);
  EXPECT_TRUE(last.audible);
}

TEST(SfxTest, FadeMovesTheVolumeLinearlyAndLeavesItAndTheLoopingAsItEnds) {
  Sound sound;
  Sfx& sfx = sound.Load();
  sound.rt.Frames(1);
  sfx.PlaySoundEffectFade(SoundRef("Long"), 0.2f, 0.8f, 1.0f, true);
  AudioSource& player = *sfx.audioSource.Get();
  // The starting volume is set inside the call, before a frame has run.
  EXPECT_FLOAT_EQ(player.volume, 0.2f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Clip().name, "Long");
  sound.rt.Seconds(0.5);
  // From 0.2 to 0.8 in 1 s, half a second gives 0.2 + 0.6 x 0.5 = 0.5. A frame moves the volume by
  // 0.01, so the tolerance allows three frames.
  EXPECT_NEAR(player.volume, 0.5f, 0.03f) << "halfway in time, halfway in volume";
  sound.rt.Seconds(1);
  EXPECT_FLOAT_EQ(player.volume, 0.8f);
  EXPECT_TRUE(player.loop);

  // Later effects play at the volume the fade left.
  size_t from = sound.Mark();
  sfx.PlaySoundEffect(SoundRef("Bite"));
  ASSERT_EQ(sound.Plays("Bite", from), 1);
  // Reads the last record, so no frame may run between the effect and this check.
  EXPECT_FLOAT_EQ(test::Recording(sound.rt).Records().back().volume, 0.8f);
}

TEST(SfxTest, StopAllStopsTheAddedLoopPlayersStopSoundEffectDoesNot) {
  Sound sound;
  Sfx& sfx = sound.Load();
  sound.rt.Frames(1);
  sfx.PlaySound(SoundRef("Long"));
  AudioSource* first = sfx.PlaySoundEffect(SoundRef("Long"), true);
  AudioSource* second = sfx.PlaySoundEffect(SoundRef("Bite"), true);
  ASSERT_NE(first, second);
  // "Bite" lasts 0.3 s, so after 1 s `second` can still be playing only because it loops.
  sound.rt.Seconds(1);  // the looping Bite has gone round a few times
  ASSERT_TRUE(first->IsPlaying() && second->IsPlaying());

  sfx.StopSoundEffect();
  EXPECT_FALSE(sfx.audioSource->IsPlaying());
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());

  // Started again because `StopSoundEffect` silenced it; otherwise the check on the effect player
  // after `StopAllSoundEffect` would prove nothing.
  sfx.PlaySound(SoundRef("Long"));
  sfx.StopAllSoundEffect();
  EXPECT_FALSE(sfx.audioSource->IsPlaying());
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(second->IsPlaying());
}

// Pausing and resuming skip the switch that the play operations obey: with effects turned off
// after the start, the sound still resumes.
TEST(SfxTest, PauseAndResumeHoldTheEffectPlayerWhateverTheSwitch) {
  Sound sound;
  Sfx& sfx = sound.Load();
  sound.rt.Frames(1);
  sfx.PlaySound(SoundRef("Long"));
  sound.Store(saved::kSfx, 1);
  sfx.PauseSoundEffect();
  EXPECT_FALSE(sfx.audioSource->IsPlaying());
  sfx.ResumeSoundEffect();
  EXPECT_TRUE(sfx.audioSource->IsPlaying());
  // Shows that the stored 1 was in force during the pause and resume, without a reload.
  EXPECT_FALSE(sfx.IsSoundEnabled());
}

}  // namespace
}  // namespace didud
