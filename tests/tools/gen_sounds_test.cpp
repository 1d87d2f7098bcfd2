// The sounds the build generates: one playable WAV for every sound in the catalogue.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tools/generator_run.h"
#include "wav_header.h"

namespace didud {
namespace {

constexpr const char* kLoops[] = {"Music", "OceanAmbience"};

bool IsLoop(const std::string& name) {
  return std::find(std::begin(kLoops), std::end(kLoops), name) != std::end(kLoops);
}

// Our generator writes the data chunk last, so the samples are the file's tail.
std::vector<int16_t> Samples(const std::string& file, const WavHeader& header) {
  const std::string bytes = test::ReadBytes(file);
  std::vector<int16_t> samples(header.dataBytes / 2);
  std::memcpy(samples.data(), bytes.data() + bytes.size() - header.dataBytes, header.dataBytes);
  return samples;
}

TEST(GeneratedSoundsTest, EveryCatalogueSoundIsMonoPcmAtTheMixerRateWithoutClipping) {
  HeadlessRuntime rt;
  const std::vector<std::string> names = rt.Assets().Names(AssetKind::Sound);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const std::string file = test::GeneratedFile(rt.Assets(), AssetKind::Sound, name);
    std::string error;
    std::optional<WavHeader> header = ReadWavHeader(file, error);
    ASSERT_TRUE(header) << name << ": " << error;
    EXPECT_EQ(header->channels, 1) << name;
    EXPECT_EQ(header->sampleRate, 44100) << name;
    EXPECT_EQ(header->bitsPerSample, 16) << name;
    if (name == "Music")
      EXPECT_GE(header->Length(), 30.0);
    else if (IsLoop(name))
      EXPECT_GE(header->Length(), 8.0) << name;
    else
      EXPECT_TRUE(header->Length() >= 0.01 && header->Length() <= 3.0)
          << name << ": " << header->Length() << " s";

    const std::vector<int16_t> samples = Samples(file, *header);
    ASSERT_FALSE(samples.empty()) << name;
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    // Heard, yet with headroom: several sounds play over one another.
    EXPECT_TRUE(peak > 3000 && peak < 30000) << name << ": peak " << peak;
    if (!IsLoop(name)) {
      EXPECT_LT(std::abs(samples.front()), 200) << name << " starts with a click";
      EXPECT_LT(std::abs(samples.back()), 200) << name << " ends with a click";
    }
  }
}

TEST(GeneratedSoundsTest, LoopsJoinWithoutASeam) {
  HeadlessRuntime rt;
  for (const char* name : kLoops) {
    const std::string file = test::GeneratedFile(rt.Assets(), AssetKind::Sound, name);
    std::string error;
    std::optional<WavHeader> header = ReadWavHeader(file, error);
    ASSERT_TRUE(header) << name << ": " << error;
    const std::vector<int16_t> samples = Samples(file, *header);
    ASSERT_GT(samples.size(), 2u);
    // The step from the last sample back to the first is no bigger than the steps inside
    // the loop usually are; a cut-off tail or a fade to silence would stand out.
    double sumSquares = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
      double step = samples[i] - samples[i - 1];
      sumSquares += step * step;
    }
    const double typicalStep = std::sqrt(sumSquares / double(samples.size() - 1));
    const double seam = std::abs(samples.front() - samples.back());
    EXPECT_LT(seam, 4 * typicalStep) << name;
    // And the loop does not fade out to hide the seam.
    int tailPeak = 0;
    for (size_t i = samples.size() - 4410; i < samples.size(); ++i)
      tailPeak = std::max(tailPeak, std::abs(int(samples[i])));
    EXPECT_GT(tailPeak, 1000) << name << " fades out at its end";
  }
}

TEST(GeneratedSoundsTest, TheGeneratorWritesTheSameBytesEveryRun) {
  test::ExpectReproducible(DIDUD_GEN_SOUNDS, AssetKind::Sound);
}

}  // namespace
}  // namespace didud
