// The SDL2_mixer backend on SDL's dummy driver: it opens without a sound card (on a thread
// of its own), and plays, pauses and stops on real mixer channels.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/sdl_audio.h"
#include "engine/core/log.h"
#include "mix_limiter.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

// Under the ceiling by no more than a float's rounding of the limiter's gain.
constexpr float kMostPeak = MixLimiter::kCeiling + 1e-6f;

// A runtime on the SDL backend, its files in `dataDir` and its log kept off stderr.
struct SdlRig {
  explicit SdlRig(const std::string& dataDir) : rt(Def(dataDir, sdl)) {}
  static RuntimeDef Def(const std::string& dataDir, SdlAudio*& sdl) {
    RuntimeDef def;
    def.dataDir = dataDir;
    def.logToStderr = false;
    auto backend = std::make_unique<SdlAudio>();
    sdl = backend.get();
    def.audio = std::move(backend);
    return def;
  }
  SdlAudio* sdl = nullptr;  // set while `rt` is built; the runtime owns it
  EngineRuntime rt;
};

TEST(SdlAudioTest, OpensOnTheDummyDriverAndPlaysOnMixerChannels) {
  // The dummy driver mixes in real time into nothing, so no test ever makes a noise.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir data;
  SdlRig rig(data.Path());
  EngineRuntime& rt = rig.rt;
  SdlAudio& sdl = *rig.sdl;
  ASSERT_EQ(&rt.Audio().Backend(), &sdl);
  EXPECT_EQ(rt.Audio().Recording(), nullptr);
  if (!sdl.Open()) GTEST_SKIP() << "SDL cannot open audio here at all: " << sdl.OpenError();

  // Long clips: each must still sound when the test looks, however slow the machine.
  test::AddClip(rt, data.Path(), "Music", {.seconds = 3, .channels = 2});
  test::AddClip(rt, data.Path(), "Bite", {.seconds = 3, .sampleRate = 22050, .bits = 8});
  // The mixer converts to the device's format; the length survives the conversion.
  EXPECT_NEAR(rt.Audio().LoadClip("Music").length, 3.0, 1e-3);
  EXPECT_NEAR(rt.Audio().LoadClip("Bite").length, 3.0, 1e-3);

  AudioSource& player = *rt.CreateObject("Player").AddComponent<AudioSource>();
  player.SetClip(SoundRef("Music"));
  player.SetLoop(true);
  player.Play();
  player.PlayOneShot(SoundRef("Bite"));
  EXPECT_EQ(sdl.PlayingChannels(), 2);
  player.Play();
  EXPECT_EQ(sdl.PlayingChannels(), 2) << "Play replaces the current clip's channel";

  rt.Audio().SetPaused(true);
  EXPECT_EQ(sdl.PausedChannels(), 2);
  player.PlayOneShot(SoundRef("Bite"));
  EXPECT_EQ(sdl.PlayingChannels(), 2) << "a one-shot under the pause is dropped";
  player.Pause();
  rt.Audio().SetPaused(false);
  EXPECT_EQ(sdl.PausedChannels(), 1) << "the player's own pause outlasts the global one";
  player.UnPause();
  EXPECT_EQ(sdl.PausedChannels(), 0);

  // More overlapping one-shots than the mixer starts with: channels are added.
  for (int i = 0; i < 40; ++i) player.PlayOneShot(SoundRef("Bite"), 0.1f);
  EXPECT_EQ(sdl.PlayingChannels(), 42);
  player.SetVolume(0.5f);
  for (int i = 0; i < 3; ++i) rt.Step(1.0 / 60);
  player.Stop();
  EXPECT_EQ(sdl.PlayingChannels(), 0);
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

// The device opens while the game goes on: a player's voice asked for before it is open
// waits for it (and one stopped meanwhile never starts), whichever way the race between the
// opener and this thread goes.
TEST(SdlAudioTest, PlayersStartedWhileTheDeviceOpensSoundOnceItIsOpen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir data;
  SdlRig rig(data.Path());
  EngineRuntime& rt = rig.rt;
  SdlAudio& sdl = *rig.sdl;
  test::AddClip(rt, data.Path(), "Music", {.seconds = 3, .channels = 2});
  EXPECT_NEAR(rt.Audio().LoadClip("Music").length, 3.0, 1e-3);
  AudioSource& music = *rt.CreateObject("Music").AddComponent<AudioSource>();
  music.SetClip(SoundRef("Music"));
  music.SetLoop(true);
  music.Play();
  AudioSource& gone = *rt.CreateObject("Gone").AddComponent<AudioSource>();
  gone.SetClip(SoundRef("Music"));
  gone.Play();
  gone.Stop();
  if (!sdl.Open()) GTEST_SKIP() << "SDL cannot open audio here at all: " << sdl.OpenError();
  rt.Step(1.0 / 60);
  EXPECT_EQ(sdl.PlayingChannels(), 1);
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

// SDL's disk driver writes the mix, as the sound card would get it, into a file: the
// limiter's work can be heard there. The effects are as loud as the game's own (0.7).
TEST(SdlAudioTest, StackedSoundsNeverClipAndOneAloneKeepsItsLevel) {
  struct Case {
    int effects;
    bool music;
    float lowestPeak, highestPeak;
  };
  const Case cases[] = {
      {1, false, 0.69f, 0.71f},  // untouched
      {5, false, 0.9f, kMostPeak},
      {5, true, 0.9f, kMostPeak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.effects) + (c.music ? " with music" : ""));
    TempDir data;
    const std::string mix = data.Path() + "/mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mix.c_str(), 1);
    {
      SdlRig rig(data.Path());
      EngineRuntime& rt = rig.rt;
      SdlAudio& sdl = *rig.sdl;
      if (!sdl.Open()) GTEST_SKIP() << "SDL cannot open its disk driver: " << sdl.OpenError();
      test::AddClip(rt, data.Path(), "Coin",
                    {.seconds = 0.3, .sampleRate = 44100, .amplitude = 0.7});
      test::AddClip(rt, data.Path(), "Music",
                    {.seconds = 0.5, .sampleRate = 44100, .amplitude = 0.6});
      AudioSource& player = *rt.CreateObject("Player").AddComponent<AudioSource>();
      if (c.music) {
        player.SetClip(SoundRef("Music"));
        player.Play();
      }
      for (int i = 0; i < c.effects; ++i) player.PlayOneShot(SoundRef("Coin"));
      // The mixer plays in real time: wait until every sound has been mixed to its end.
      for (int waited = 0; sdl.PlayingChannels() > 0 && waited < 1000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ASSERT_EQ(sdl.PlayingChannels(), 0);
    }
    std::ifstream in(mix, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
      samples.push_back(sample);
    ASSERT_FALSE(samples.empty());
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_GE(peak, c.lowestPeak);
    EXPECT_LE(peak, c.highestPeak);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// No device at all: every sound is silent, clips still last as long as their files say, and
// the failure is logged once.
TEST(SdlAudioTest, WithoutADeviceClipsAreTimedByTheirHeaders) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TempDir data;
  SdlRig rig(data.Path());
  EngineRuntime& rt = rig.rt;
  SdlAudio& sdl = *rig.sdl;
  test::AddClip(rt, data.Path(), "Early", {.seconds = 2});
  EXPECT_NEAR(rt.Audio().LoadClip("Early").length, 2.0, 1e-3);
  EXPECT_FALSE(sdl.Open());
  test::AddClip(rt, data.Path(), "Late", {.seconds = 1});
  EXPECT_NEAR(rt.Audio().LoadClip("Late").length, 1.0, 1e-3);
  AudioSource& player = *rt.CreateObject("Player").AddComponent<AudioSource>();
  player.SetClip(SoundRef("Late"));
  player.Play();
  player.PlayOneShot(SoundRef("Early"));
  rt.Step(1.0 / 60);
  EXPECT_EQ(sdl.PlayingChannels(), 0);
  EXPECT_EQ(rt.Log().ErrorCount(), 1u);
  EXPECT_TRUE(rt.Log().Contains("every sound stays silent"));
}

}  // namespace
}  // namespace didud
