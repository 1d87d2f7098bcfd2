// The SDL2_mixer backend on SDL's dummy driver: it opens without a sound card (on a thread
// of its own), and plays, pauses and stops on real mixer channels.

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/sdl_audio.h"
#include "engine/core/log.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

TEST(SdlAudioTest, OpensOnTheDummyDriverAndPlaysOnMixerChannels) {
  // The dummy driver mixes in real time into nothing, so no test ever makes a noise.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir data;
  RuntimeDef def;
  def.dataDir = data.Path();
  def.logToStderr = false;
  auto backend = std::make_unique<SdlAudio>();
  SdlAudio& sdl = *backend;
  def.audio = std::move(backend);
  EngineRuntime rt(std::move(def));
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
  RuntimeDef def;
  def.dataDir = data.Path();
  def.logToStderr = false;
  auto backend = std::make_unique<SdlAudio>();
  SdlAudio& sdl = *backend;
  def.audio = std::move(backend);
  EngineRuntime rt(std::move(def));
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

// No device at all: every sound is silent, clips still last as long as their files say, and
// the failure is logged once.
TEST(SdlAudioTest, WithoutADeviceClipsAreTimedByTheirHeaders) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TempDir data;
  RuntimeDef def;
  def.dataDir = data.Path();
  def.logToStderr = false;
  auto backend = std::make_unique<SdlAudio>();
  SdlAudio& sdl = *backend;
  def.audio = std::move(backend);
  EngineRuntime rt(std::move(def));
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
