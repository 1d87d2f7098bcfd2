// The AdMob adapter on the scripted network: what it requests and when, the reward
// hand-off, and the fresh videos after a video that did not pay.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/ads/retry_delay.h"
#include "support/ads_fixture.h"

namespace didud {
namespace {

using test::AdsFixture;

TEST(AdMobScriptTest, AfterStartingItLoadsOneOfEachWithNonPersonalisedRequests) {
  AdsFixture ads;
  ads.Create();
  ads.Frames(2);
  // Stops the test when the count is off, since the loop below indexes the first three requests
  // directly.
  ASSERT_EQ(ads.network.Requests().size(), 3u);
  const char* units[] = {"ca-app-pub-0000000000000000/0000000001",
                         "ca-app-pub-0000000000000000/0000000002",
                         "ca-app-pub-0000000000000000/0000000003"};
  // Requests are matched by position, so the order in which the adapter asks is checked too, not
  // just the set of units.
  for (size_t i = 0; i < 3; ++i) {
    const ScriptedAdNetwork::Request& request = ads.network.Requests()[i];
    EXPECT_EQ(request.unitId, units[i]);
    EXPECT_EQ(request.request.Extra("npa"), "1");
  }
  EXPECT_TRUE(ads.network.Configuration().testDeviceIds.empty());
  EXPECT_TRUE(ads.AdMob().IsInterLoaded());
  EXPECT_TRUE(ads.AdMob().IsVideoAdLoaded());
  EXPECT_TRUE(ads.rt.Log().Contains("HandleInterstitialLoaded event received."));
}

TEST(AdMobScriptTest, AClosedInterstitialIsFollowedByAFreshOne) {
  AdsFixture ads;
  AdsManager& facade = ads.Create();
  ads.Frames(2);
  facade.ShowAdmobInterstitial();
  ads.Frames(1);
  EXPECT_TRUE(ads.Showing(AdFormat::Interstitial));
  ads.Seconds(ScriptedAdNetwork::kInterstitialSeconds);
  EXPECT_FALSE(ads.Showing(AdFormat::Interstitial));
  // One request from the start and one made after the close; the second is already filled when the
  // wait ends.
  EXPECT_EQ(ads.Requests(AdFormat::Interstitial), 2);
  EXPECT_TRUE(ads.AdMob().IsInterLoaded());
  EXPECT_TRUE(ads.rt.Log().Contains("HandleInterstitialClosed event received"));
}

TEST(AdMobScriptTest, ARewardReportedTwicePaysOnce) {
  AdsFixture ads;
  AdsManager& facade = ads.Create();
  ads.Frames(2);
  int paid = 0;
  facade.ShowRewardedVideoAd([&] { ++paid; });
  AdId shown = ads.network.ShownVideo();
  ASSERT_NE(shown, 0u);
  ads.network.Report(AdEvent::Make(shown, AdEventKind::EarnedReward, 1));
  ads.network.Report(AdEvent::Make(shown, AdEventKind::EarnedReward, 1));
  ads.Frames(1);
  EXPECT_EQ(paid, 1);
  // The next video was asked for before the payout ran, and is ready for the next viewer.
  EXPECT_EQ(ads.Requests(AdFormat::Rewarded), 2);
  // The request is answered a frame after it is made, so the new video needs this extra frame to
  // count as loaded.
  ads.Frames(1);
  EXPECT_TRUE(ads.AdMob().IsVideoAdLoaded());
}

// A video that did not pay leaves a fresh one behind, and that one pays.
TEST(AdMobScriptTest, AVideoThatDidNotPayIsFollowedByAFreshOne) {
  for (ScriptedVideoEnd end : {ScriptedVideoEnd::CloseEarly, ScriptedVideoEnd::FailShow}) {
    AdsFixture ads;
    AdsManager& facade = ads.Create();
    ads.Frames(2);
    ads.network.SetVideoEnd(end);
    int paid = 0, cancelled = 0;
    facade.ShowRewardedVideoAd([&] { ++paid; }, [&] { ++cancelled; });
    // The first frame ends the video and sends the new request, the second lets the network fill
    // it.
    ads.Frames(1);
    EXPECT_EQ(ads.Requests(AdFormat::Rewarded), 2) << static_cast<int>(end);
    ads.Frames(1);
    ASSERT_TRUE(ads.AdMob().IsVideoAdLoaded()) << static_cast<int>(end);
    // Neither counter can go below 0, so a sum of 0 proves that neither action ran.
    EXPECT_EQ(paid + cancelled, 0);  // the adapter never reports a video as not paid

    ads.network.SetVideoEnd(ScriptedVideoEnd::Reward);
    facade.ShowRewardedVideoAd([&] { ++paid; }, [&] { ++cancelled; });
    ads.Frames(1);
    EXPECT_EQ(paid, 1) << static_cast<int>(end);
    EXPECT_EQ(cancelled, 0);
  }
}

TEST(AdMobScriptTest, AFailedVideoLoadIsRetriedAfterLongerAndLongerWaits) {
  AdsFixture ads;
  // Set before Create, so that the very first load already fails.
  ads.network.SetFill(ScriptedFill::NoFill);
  ads.Create();
  std::vector<double> requestTimes;
  int seen = 0;
  while (requestTimes.size() < 8) {
    ads.Frames(1);
    // Stamps each request not seen before with the time of the frame that revealed it. Times are
    // only as fine as a frame, which the 0.05 s tolerance below allows for.
    for (; seen < ads.Requests(AdFormat::Rewarded); ++seen)
      requestTimes.push_back(ads.rt.Time().Now());
  }
  // Eight requests give seven gaps. The first, 2 s, matches RetryDelaySeconds(1) and not (0): the
  // failure is already counted when the delay is worked out. From the sixth failure on the wait
  // stays at 64 s.
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NEAR(requestTimes[i + 1] - requestTimes[i], waits[i], 0.05) << "after failure " << i + 1;
  EXPECT_TRUE(
      ads.rt.Log().Contains("HandleRewardedAdFailedToLoad event received with message: No fill."));

  // A filled load starts the count again.
  ads.network.SetFill(ScriptedFill::Fill);
  // The last failure may have up to 64 s still to wait; 65 s covers that and leaves time for the
  // answer.
  ads.Seconds(65);
  EXPECT_TRUE(ads.AdMob().IsVideoAdLoaded());
  EXPECT_EQ(ads.AdMob().rewardedRetryAttempt, 0);
}

TEST(AdMobScriptTest, TheBackOffDoublesUpToAMinute) {
  const double waits[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  // The index is the failure count n: the delay is 2 to the power n, so 1 s for 0 and 32 s for 5,
  // and it holds at 64 s from 6 on.
  for (int n = 0; n <= 8; ++n) EXPECT_EQ(RetryDelaySeconds(n), waits[n]) << n;
}

TEST(AdMobScriptTest, AMissingAdUnitIsNamedInTheLogAndNeverFilled) {
  AdsFixture ads({std::pair<std::string, std::string>{"ads.interstitialId", ""}});
  AdsManager& facade = ads.Create();
  ads.Frames(2);
  EXPECT_TRUE(ads.rt.Log().Contains("\"ads.interstitialId\" is missing"));
  EXPECT_EQ(ads.Requests(AdFormat::Interstitial), 0);
  // Both routes to an interstitial are tried, the direct one and the alternating one; with nothing
  // loaded neither may show.
  facade.ShowAdmobInterstitial();
  facade.ShowInterstitialAd();
  ads.Frames(1);
  EXPECT_FALSE(ads.Showing(AdFormat::Interstitial));
  EXPECT_TRUE(ads.AdMob().IsVideoAdLoaded());  // the others go on
}

}  // namespace
}  // namespace didud
