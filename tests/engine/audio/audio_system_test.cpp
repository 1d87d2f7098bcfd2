// Clips: their length read from the WAV header for headless runs, and broken sound assets
// that must cost one log line and a silent clip, never a crash.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/audio_fixture.h"

namespace didud {
namespace {

using test::AddClip;
using test::AddPlayer;
using test::Events;
using test::WavShape;

// Files are built from a WavShape and their length is read back through LoadClip, so the seconds
// asked for must survive the trip through the bytes.
TEST(AudioClipTest, LengthComesFromTheWavHeader) {
  struct Case {
    const char* why;
    WavShape wav;
  };
  // Rate, channels and sample size all count: at 22050 Hz, two channels of 8 bits take 44100 bytes
  // a second, so 0.5 s is 22050 bytes.
  const Case cases[] = {
      {"16-bit mono", {.seconds = 0.5}},
      {"8-bit stereo at another rate",
       {.seconds = 0.5, .sampleRate = 22050, .channels = 2, .bits = 8}},
      {"an odd-sized chunk before the data is padded",
       {.seconds = 0.5, .channels = 2, .oddChunkFirst = true}},
      {"a streaming writer's size: what the file holds counts",
       {.seconds = 0.5, .dataSizeOverride = 0xffffffff}},
      {"a longer clip", {.seconds = 2.25}},
  };
  HeadlessRuntime rt;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name = "Clip" + std::to_string(i);
    AddClip(rt, name, cases[i].wav);
    const SoundClip& clip = rt.Audio().LoadClip(name);
    EXPECT_TRUE(clip.loaded) << cases[i].why;
    EXPECT_DOUBLE_EQ(clip.length, cases[i].wav.seconds) << cases[i].why;
  }
  EXPECT_EQ(rt.Log().ErrorCount(), 0u);
}

TEST(AudioClipTest, BrokenSoundIsLoggedOnceAndPlaysSilently) {
  HeadlessRuntime rt;
  auto broken = [&](const std::string& name, const std::string& bytes) {
    rt.Assets().Add(AssetKind::Sound, name, test::WriteFile(rt.TempPath(), name + ".wav", bytes));
  };
  std::string pcm = test::WavBytes({});
  broken("Text", "not a sound at all");
  broken("CutHeader", pcm.substr(0, 30));
  // 36 bytes hold the RIFF header (12) and the format chunk (24), so the cut falls just before the
  // data chunk.
  broken("NoData", pcm.substr(0, 44 - 8));
  broken("Float", test::WavBytes({.bits = 32, .format = 3}));
  broken("Deep", test::WavBytes({.bits = 24}));
  broken("Surround", test::WavBytes({.channels = 6}));
  rt.Assets().Add(AssetKind::Sound, "Missing", rt.TempPath() + "/missing.wav");
  // "Missing" is catalogued with no file behind it; "Uncatalogued" has no entry at all.
  const std::vector<std::string> names = {"Text", "CutHeader", "NoData",  "Float",
                                          "Deep", "Surround",  "Missing", "Uncatalogued"};

  for (const std::string& name : names) {
    AudioSource& player = AddPlayer(rt, "Player" + name, name);
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << name << ": a clip of length 0 is over at once";
    player.PlayOneShot(SoundRef(name));
    // Looping must not keep a clip of length 0 starting over.
    player.SetLoop(true);
    player.Play();
    EXPECT_FALSE(player.IsPlaying()) << name;
    const SoundClip& clip = rt.Audio().LoadClip(name);
    EXPECT_FALSE(clip.loaded) << name;
    EXPECT_EQ(clip.length, 0) << name;
  }
  // An error logged per frame would show in the counts below.
  rt.Frames(3);

  for (const std::string& name : names) {
    auto lines =
        std::count_if(rt.Log().Recent().begin(), rt.Log().Recent().end(), [&](const LogLine& line) {
          // Two plays, a one-shot and a LoadClip used each name, yet one error may remain.
          return line.level == LogLevel::Error &&
                 line.text.find("\"" + name + "\"") != std::string::npos;
        });
    EXPECT_EQ(lines, 1) << name;
    EXPECT_FALSE(rt.Audio().Recording()->PlayedAudibly(name)) << name;
  }
  EXPECT_TRUE(rt.Log().Contains("missing.wav")) << "the line names the file";
  // Every play was recorded, none stopped: there was never anything to stop.
  std::vector<std::string> events = Events(rt);
  // Eight names with two plays and a one-shot each make 24 records, so a single stop would break
  // the count.
  EXPECT_EQ(events.size(), 3 * names.size());
  // The one-shot's text starts with "one-shot", so just the two Play calls match.
  EXPECT_EQ(std::count(events.begin(), events.end(), "play Text silent"), 2);
}

}  // namespace
}  // namespace didud
