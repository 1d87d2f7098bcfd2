// The ads facade: the reward hand-off, the interstitial alternation on "Ad Count", the
// banner fallback, the banner across scene loads and a network that never starts.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/ads_manager.h"
#include "game/ads/velmora_ads_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "support/ads_fixture.h"

namespace didud {
namespace {

using test::AdsFixture;

TEST(AdsManagerTest, TheRewardRunsTheActionOfTheRequestThatWasShown) {
  AdsFixture ads;
  AdsManager& facade = ads.Create();
  int first = 0, second = 0;
  // The network has started but not yet answered the first load: no video to show.
  ASSERT_FALSE(ads.AdMob().IsVideoAdLoaded());
  facade.ShowRewardedVideoAd([&] { ++first; });
  // The count goes up even though no video could be shown. It lives outside the fixture, so 1 is
  // right only if it stands at 0 when the test begins.
  EXPECT_EQ(Constansts::adCount, 1);

  ads.Frames(1);
  ASSERT_TRUE(ads.AdMob().IsVideoAdLoaded());
  facade.ShowRewardedVideoAd([&] { ++second; });
  ads.Frames(1);
  EXPECT_TRUE(ads.Showing(AdFormat::Rewarded));
  // The video stays on screen until an ending is set; the next frame then pays and closes it.
  ads.network.SetVideoEnd(ScriptedVideoEnd::Reward);
  ads.Frames(1);

  // The action of the unserved first request is not kept for later: the reward runs just the
  // second one's.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Constansts::adCount, 2);
  EXPECT_FALSE(ads.Showing(AdFormat::Rewarded));
}

TEST(AdsManagerTest, AOneActionRequestKeepsTheEarlierCancelAction) {
  AdsFixture ads;
  AdsManager& facade = ads.Create();
  int success = 0, cancel = 0;
  facade.ShowRewardedVideoAd([] {}, [&] { ++cancel; });
  facade.ShowRewardedVideoAd([&] { ++success; });
  // Called directly, with no video involved: false runs the stored cancel action, true the stored
  // success action. The one-action request replaced only the success action.
  facade.CallBackMethod(false);
  EXPECT_EQ(cancel, 1);
  facade.CallBackMethod(true);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(cancel, 1);
}

TEST(AdsManagerTest, ANetworkThatNeverStartsServesNothingAndEveryRequestStillCounts) {
  AdsFixture ads;
  ads.network.SetInitNever(true);
  AdsManager& facade = ads.Create();
  int ran = 0;
  ads.Seconds(5);
  facade.ShowBanner();
  facade.ShowAdmobInterstitial();
  facade.ShowInterstitialAd();
  // Success and cancel share one counter, so 0 at the end shows that neither ran.
  facade.ShowRewardedVideoAd([&] { ++ran; }, [&] { ++ran; });
  facade.ShowRewardedVideoAd([&] { ++ran; });
  ads.Seconds(5);

  EXPECT_TRUE(ads.network.Requests().empty());
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_FALSE(ads.Showing(format)) << AdFormatName(format);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Constansts::adCount, 2);
  // The rewarded requests ended at the Velmora adapter, which shows nothing.
  EXPECT_EQ(facade.velmoraAd->callSender.Get(), &facade.Owner());
}

TEST(AdsManagerTest, TheInterstitialAlternatesOnTheSavedAdCount) {
  struct Case {
    int stored;  // 0x7fff: never written
    bool shown;
    int after;
  };
  constexpr int kAbsent = 0x7fff;
  // A missing count acts as 1. Of these counts only 1 and 2 show an ad. The count then goes up by
  // one, or back to 1 when it would pass 2: 1 becomes 2, 2 becomes 1, -3 becomes -2 and 5 becomes
  // 1. So 0 shows nothing but leaves 1 for the next request.
  for (Case c : {Case{kAbsent, true, 2}, Case{1, true, 2}, Case{2, true, 1}, Case{0, false, 1},
                 Case{-3, false, -2}, Case{5, false, 1}}) {
    AdsFixture ads;
    if (c.stored != kAbsent) saved::Write(ads.rt.Prefs(), saved::kAdCount, c.stored);
    AdsManager& facade = ads.Create();
    // Gives the interstitial time to load, so that an ad not shown is down to the count.
    ads.Frames(2);
    facade.ShowInterstitialAd();
    ads.Frames(1);
    EXPECT_EQ(ads.Showing(AdFormat::Interstitial), c.shown) << c.stored;
    EXPECT_EQ(saved::Read(ads.rt.Prefs(), saved::kAdCount), c.after) << c.stored;
  }
}

TEST(AdsManagerTest, TheBannerFallbackAsksOncePerFailureUntilABannerLoads) {
  AdsFixture ads;
  ads.network.SetFill(ScriptedFill::NoFill);
  AdsManager& facade = ads.Create();
  ads.Frames(2);
  ASSERT_EQ(ads.Requests(AdFormat::Banner), 1);

  facade.OnFBBannerFailed();
  facade.OnFBBannerFailed();
  facade.OnAdMobBannerFailed();
  ads.Frames(1);
  // The request made at the start plus one for the three reports: the first sets the mark, and the
  // later ones add no request.
  EXPECT_EQ(ads.Requests(AdFormat::Banner), 2);
  EXPECT_TRUE(facade.isBannerFailed);

  ads.network.SetFill(ScriptedFill::Fill);
  facade.OnFBBannerFailed();  // still marked: ignored
  ads.Frames(1);
  EXPECT_EQ(ads.Requests(AdFormat::Banner), 2);
  // A direct request is not held back by the mark, and the load it brings clears it.
  facade.RequestBanner();
  ads.Frames(1);
  EXPECT_TRUE(facade.isBannerLoaded);  // "BannerLoaded" came from the adapter
  EXPECT_FALSE(facade.isBannerFailed);
  EXPECT_TRUE(ads.Showing(AdFormat::Banner));

  // The AdMob entry marks a failure without asking for a banner.
  facade.OnAdMobBannerFailed();
  EXPECT_TRUE(facade.isBannerFailed);
  EXPECT_FALSE(facade.isBannerLoaded);
  ads.Frames(1);
  EXPECT_EQ(ads.Requests(AdFormat::Banner), 3);
}

TEST(AdsManagerTest, TheBannerComesBackWithEverySceneLoad) {
  AdsFixture ads;
  AdsManager& facade = ads.Create();
  ads.Frames(2);
  ASSERT_TRUE(ads.Showing(AdFormat::Banner));
  facade.HideBanner();
  EXPECT_FALSE(ads.Showing(AdFormat::Banner));
  ASSERT_TRUE(ads.rt.LoadSceneFromJson("Next", R"({"objects": []})"));
  // The test runs no frame after the load, so the banner must be back as soon as LoadSceneFromJson
  // returns.
  EXPECT_TRUE(ads.Showing(AdFormat::Banner));
  // The new scene holds no objects, so the facade found is the one carried over.
  EXPECT_EQ(FindAdsManager(ads.rt), &facade);
}

}  // namespace
}  // namespace didud
