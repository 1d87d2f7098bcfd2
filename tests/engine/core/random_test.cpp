#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/random.h"

namespace didud {
namespace {

TEST(RandomSource, MatchesThePcg32ReferenceOutput) {
  // pcg32-demo from the reference implementation, seed 42 on stream 54.
  RandomSource random(42);
  for (uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(random.Next(), expected);
}

// A mixed sequence of draws, as a game would make them.
std::vector<float> Draws(RandomSource& random) {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<float>(random.Range(-3, 1000)));
    out.push_back(random.Range(-2.5f, 7.0f));
    out.push_back(random.Value());
    glm::vec3 p = random.InsideUnitSphere();
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(RandomSource, SameSeedSameSequence) {
  RandomSource a(7), b(7), c(8);
  std::vector<float> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(c));
  a.Seed(7);  // restarts, whatever was drawn before
  EXPECT_EQ(first, Draws(a));
}

TEST(RandomSource, IntRangeExcludesItsMaximum) {
  struct Case {
    int min, max;
  };
  for (Case c : {Case{0, 10}, Case{-5, 5}, Case{3, 4}, Case{-1, 0}}) {
    RandomSource random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
  for (Case c : {Case{5, 5}, Case{5, 2}, Case{INT_MAX, INT_MIN}}) {
    RandomSource random(1);
    EXPECT_EQ(random.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomSource, IntRangeSpansTheWholeIntRange) {
  RandomSource random(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_NE(v, INT_MAX);
    negative |= v < -(1 << 30);
    positive |= v > (1 << 30);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomSource, IntRangeIsUniform) {
  RandomSource random(11);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[random.Range(0, 6)];
  for (int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(RandomSource, FloatRangeReachesBothEndsAndNoFurther) {
  // Each end has a chance of 2^-24 per draw, so this takes tens of millions of draws.
  // Range(0, 1) is Value() exactly, so the first case covers Value's ends too.
  struct Case {
    float min, max;
  };
  // In float, -100.3 + (0.1 - -100.3) is not 0.1: the textbook min + t * (max - min) would
  // never return that maximum. The last case comes reversed.
  for (Case c : {Case{0.0f, 1.0f}, Case{0.1f, 0.3f}, Case{-100.3f, 0.1f}, Case{100.7f, -0.3f}}) {
    RandomSource random(5);
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < (1 << 27) && !(sawMin && sawMax); ++i) {
      float v = random.Range(c.min, c.max);
      if (v < lo || v > hi) {
        ADD_FAILURE() << v << " outside " << c.min << ".." << c.max;
        break;
      }
      sawMin |= v == c.min;
      sawMax |= v == c.max;
    }
    EXPECT_TRUE(sawMin) << c.min << ".." << c.max;
    EXPECT_TRUE(sawMax) << c.min << ".." << c.max;
  }
}

TEST(RandomSource, InsideUnitSphereFillsTheBallEvenly) {
  RandomSource random(9);
  constexpr int kDraws = 40000;
  double cubedLengths = 0;
  int octants[8] = {};
  for (int i = 0; i < kDraws; ++i) {
    glm::vec3 p = random.InsideUnitSphere();
    float length = glm::length(p);
    ASSERT_LE(length, 1.0f + 1e-6f);
    cubedLengths += double(length) * length * length;
    ++octants[(p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2];
  }
  // Uniform in volume, length^3 is uniform on 0..1: mean 1/2. A uniform length (points
  // bunched at the centre) would give 1/4, points on the surface 1.
  EXPECT_NEAR(cubedLengths / kDraws, 0.5, 0.01);
  for (int count : octants) EXPECT_NEAR(count, kDraws / 8, kDraws / 80);
}

}  // namespace
}  // namespace didud
