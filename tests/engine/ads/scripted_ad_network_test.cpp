// The scripted network of tests and headless runs, in a game that asks for ads for hours.

#include <gtest/gtest.h>

#include "engine/ads/scripted_ad_network.h"

namespace didud {
namespace {

TEST(ScriptedAdNetworkTest, KeepsTheNewestRequestsAndCountsThemAll) {
  ScriptedAdNetwork network;
  constexpr size_t kKept = ScriptedAdNetwork::kKeptRequests;
  AdId interstitial = network.CreateInterstitial("inter");
  AdId video = network.CreateRewarded("video");
  const int loads = static_cast<int>(3 * kKept);
  for (int i = 0; i < loads; ++i) network.Load(interstitial, AdRequest{});
  network.Load(video, AdRequest{});
  EXPECT_EQ(network.RequestCount(AdFormat::Interstitial), loads);
  EXPECT_EQ(network.RequestCount(AdFormat::Rewarded), 1);
  EXPECT_EQ(network.RequestCount(AdFormat::Banner), 0);
  EXPECT_LE(network.Requests().size(), 2 * kKept);
  EXPECT_GE(network.Requests().size(), kKept);
  EXPECT_EQ(network.Requests().back().unitId, "video");
}

}  // namespace
}  // namespace didud
