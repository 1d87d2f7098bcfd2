#pragma once
// The AppLovin adapter: it holds the network's configuration and the back-off for failed
// interstitial loads, and connects to nothing, so none of its handlers is ever called by
// a network today.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class AppLovinScript : public Component {
 public:
  static constexpr const char* kTypeName = "AppLovinScript";
  static void Describe(TypeBuilder<AppLovinScript>& type);

  // Placeholders until the prefab or the settings ("ads.appLovinSdkKey",
  // "ads.appLovinInterstitialId", "ads.appLovinRewardedId") give the real ones.
  std::string MaxSdkKey = "ENTER_MAX_SDK_KEY_HERE";
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  /// Interstitial loads that failed in a row.
  int interstitialRetryAttempt = 0;

  void InitializeInterstitialAds() {}
  void LoadInterstitial() {}
  void ShowInterstitial() {}
  void InitializeRewardedAds() {}
  void LoadRewardedAd() {}
  void ShowRewardedAd(Object*) {}
  bool IsVideoAdLoaded() const { return false; }

  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  /// Loads again ("LoadInterstitial" by name) after 2^min(6, failures in a row) seconds.
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);

  void OnCreated() override;
};

}  // namespace didud
