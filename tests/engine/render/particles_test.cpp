// Particle bursts: a cloud that is the same on every replay, flies out, slows, fades and
// is gone at the end of its lifetime.

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/render/particle_burst.h"
#include "engine/runtime/headless_runtime.h"
#include "particles.h"

namespace didud {
namespace {

// Samples bursts at hand-picked times instead of running frames: each test sets a burst's fields,
// then asks for the whole cloud at a given moment. The cloud comes from the burst's current
// fields, its owner's position and the time passed in, so changing a field between two samples
// changes the next one. The tests then compare clouds by average distance, by opacity or puff by
// puff.
std::vector<ParticleInstance> At(const ParticleBurst& burst, double now) {
  std::vector<ParticleInstance> out;
  AppendParticles(burst, burst.Owner().Position(), now, out);
  return out;
}

// Divides by the cloud's size, so an empty cloud gives NaN; callers need times within the burst's
// lifetime.
float MeanDistance(const std::vector<ParticleInstance>& cloud, glm::vec3 origin) {
  float sum = 0;
  for (const ParticleInstance& p : cloud) sum += glm::distance(glm::vec3(p.centreAndSize), origin);
  return sum / static_cast<float>(cloud.size());
}

// Compares exactly and in order, with no tolerance: a replay has to give the same floats at the
// same indices.
bool SameCloud(const std::vector<ParticleInstance>& a, const std::vector<ParticleInstance>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].centreAndSize != b[i].centreAndSize || a[i].color != b[i].color) return false;
  return true;
}

TEST(ParticlesTest, ABurstFliesOutSlowsFadesAndEnds) {
  HeadlessRuntime rt;
  Object& blood = rt.CreateObject("Blood");
  blood.SetPosition({4, -1, 2});
  ParticleBurst& burst = *blood.AddComponent<ParticleBurst>();
  burst.count = 40;
  burst.lifetime = 2.0f;
  burst.startedAt = 10.0;
  glm::vec3 origin = blood.Position();

  EXPECT_TRUE(At(burst, 9.9).empty()) << "before it started";
  // The end is exclusive: 10.0 + 2.0 = 12.0 already shows nothing.
  EXPECT_TRUE(At(burst, 12.0).empty()) << "its lifetime is over";
  burst.startedAt = -1;
  EXPECT_TRUE(At(burst, 11).empty()) << "never burst";
  burst.startedAt = 10.0;

  // Ages 0.2, 1.0 and 1.8 lie 0.8 apart, so the distances covered between them compare equal spans
  // of time.
  std::vector<ParticleInstance> early = At(burst, 10.2), middle = At(burst, 11.0),
                                late = At(burst, 11.8);
  ASSERT_EQ(early.size(), 40u);
  float d1 = MeanDistance(early, origin), d2 = MeanDistance(middle, origin),
        d3 = MeanDistance(late, origin);
  EXPECT_LT(d1, d2);
  EXPECT_LT(d2, d3);
  EXPECT_LT(d3 - d2, d2 - d1) << "the same time later covers less ground: it slows";
  EXPECT_LT(late[0].color.a, middle[0].color.a);
  EXPECT_LT(middle[0].color.a, early[0].color.a);
  EXPECT_LT(early[0].color.a, burst.color.a);

  // Averaged as vectors, opposite offsets cancel out, while a cloud thrown one way would keep its
  // mean about d2 from the origin.
  glm::vec3 mean(0.0f);
  for (const ParticleInstance& p : middle) mean += glm::vec3(p.centreAndSize);
  mean /= static_cast<float>(middle.size());
  EXPECT_LT(glm::distance(mean, origin), 0.5f * d2) << "spread all round, not thrown one way";
}

TEST(ParticlesTest, AFadeInThickensThePuffsFromNothingThenTheyFadeAsBefore) {
  HeadlessRuntime rt;
  ParticleBurst& burst = *rt.CreateObject("Blood").AddComponent<ParticleBurst>();
  burst.lifetime = 2.0f;
  burst.startedAt = 10.0;
  struct Case {
    double at;
    float share;  // of the opacity the same puff has with no fade-in
  } cases[] = {{10.0, 0.0f}, {10.25, 0.5f}, {10.5, 1.0f}, {11.5, 1.0f}};
  // With a fade-in of 0.5, time 10.25 is 0.25 in, so half the opacity; from 10.5 on the share
  // stays 1.
  for (const Case& c : cases) {
    burst.fadeIn = 0.0f;
    std::vector<ParticleInstance> full = At(burst, c.at);
    burst.fadeIn = 0.5f;
    std::vector<ParticleInstance> faint = At(burst, c.at);
    ASSERT_EQ(faint.size(), full.size()) << "at " << c.at;
    for (size_t i = 0; i < full.size(); ++i) {
      EXPECT_NEAR(faint[i].color.a, c.share * full[i].color.a, 1e-5f) << "at " << c.at;
      EXPECT_EQ(faint[i].centreAndSize, full[i].centreAndSize) << "the same puff, at " << c.at;
    }
  }
}

TEST(ParticlesTest, TheCloudFollowsFromTheObjectAndTheBurstsStart) {
  HeadlessRuntime rt;
  ParticleBurst& one = *rt.CreateObject("One").AddComponent<ParticleBurst>();
  ParticleBurst& two = *rt.CreateObject("Two").AddComponent<ParticleBurst>();
  one.startedAt = two.startedAt = 3.0;
  EXPECT_TRUE(SameCloud(At(one, 3.5), At(one, 3.5))) << "replayed";
  EXPECT_FALSE(SameCloud(At(one, 3.5), At(two, 3.5))) << "another object";
  std::vector<ParticleInstance> first = At(one, 3.5);
  // Sampled at 4.5, the age is 0.5 as it was at 3.5, so only the new start can make the clouds
  // differ.
  one.startedAt = 4.0;
  EXPECT_FALSE(SameCloud(first, At(one, 4.5))) << "a later burst of the same object";
}

}  // namespace
}  // namespace didud
