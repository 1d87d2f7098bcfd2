#pragma once
// The working ads adapter: it starts the ad network when the facade's object starts, loads
// one banner at the top of the screen, keeps an interstitial and a rewarded video loaded,
// and reports a loaded banner ("BannerLoaded") and an earned reward ("CallBackMethod")
// back to the facade by message. The network's events reach its handlers on the main
// thread. Every network failure is a plain log line; none reaches the player.
//
// The rewarded video is requested afresh after each earned reward, and also after a
// video closed without reward or failed to show (at once) and after a failed load (after
// 2, 4, ... 64 s): otherwise one such video would leave the game without videos for the
// rest of the run. A reward reported twice for one video pays out once.

#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdNetwork;
class NativeAdScript;

class AdMobScript : public Component {
 public:
  static constexpr const char* kTypeName = "AdMobScript";
  static void Describe(TypeBuilder<AdMobScript>& type);

  /// Ad unit identifiers; left empty, each is read from the settings ("ads.bannerId",
  /// "ads.interstitialId", "ads.rewardedId") when the component is created.
  std::string bannerID;
  std::string interID;
  std::string videoID;
  // Run-time state. The ads are the network's; these name them (0: none yet).
  AdId bannerView = 0;
  AdId interstitial = 0;
  Weak<NativeAdScript> nativeAd;
  AdId rewardBasedVideo = 0;
  bool isBannerLoaded = false;
  /// An earned-reward event is being handled.
  bool isRewarded = false;
  /// Receives "CallBackMethod" for the rewarded video being shown.
  Weak<Object> callSender;
  /// Rewarded loads that failed in a row; sets the wait before the next one.
  int rewardedRetryAttempt = 0;

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool IsBannerLoaded() const { return isBannerLoaded; }
  /// The adapter holds a banner once it has created its banner view.
  bool HoldsBanner() const { return bannerView != 0; }

  void RequestInterstitial();
  /// Shows a loaded interstitial; one that is not ready yet is requested again.
  void ShowInterstitial();
  bool IsInterLoaded() const;

  void RequestRewardBasedVideo();
  /// `sender` receives "CallBackMethod" when the reward is earned; shows the rewarded video
  /// if one is loaded, otherwise nothing.
  void ShowVideoAd(Object* sender);
  void ShowRewardBasedVideo();
  bool IsVideoAdLoaded() const;

  void RequestNativeAd() {}
  void ShowNativeAd() {}
  void DismissNativeAd() {}

  // Banner events.
  void HandleAdLoaded();
  void HandleAdOpened();
  void HandleAdFailedToLoad(std::string_view message);
  void HandleAdClosed();
  // Interstitial events.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(std::string_view message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  // Rewarded video events; the ad says which video reported.
  void HandleRewardedAdLoaded(AdId ad);
  void HandleRewardedAdFailedToLoad(AdId ad, std::string_view message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(AdId ad, std::string_view message);
  void HandleUserEarnedReward(AdId ad);
  void HandleRewardedAdClosed(AdId ad);
  // The network attaches nothing to these.
  void HandleAdClosing();
  void HandleAdLeftApplication();
  void HandleInterstitialClosing();
  void HandleInterstitialLeftApplication();

  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  AdNetwork& Network() const;
  AdRequest MakeRequest() const;
  /// Attaches `handler` to `event` of `ad`; it runs while this adapter lives.
  template <class Handler>
  void Attach(AdId ad, AdEventKind event, Handler handler);
  void Log(std::string_view line) const;

  AdId shownVideo_ = 0;  // a replaced video still on screen, destroyed once it leaves
};

}  // namespace didud
