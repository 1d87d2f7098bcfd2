/*
 * Fills the network identifiers from the settings and keeps the count of failed interstitial loads
 * that drives the retry delay. A failed load raises the count and schedules LoadInterstitial by
 * name, and a successful load resets it. The display and dismissal handlers only log.
 */
#include "game/ads/app_lovin_script.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "game/ads/retry_delay.h"

namespace didud {

void AppLovinScript::Describe(TypeBuilder<AppLovinScript>& type) {
  type.Field("MaxSdkKey", &AppLovinScript::MaxSdkKey)
      .Field("InterstitialAdUnitId", &AppLovinScript::InterstitialAdUnitId)
      .Field("RewardedAdUnitId", &AppLovinScript::RewardedAdUnitId)
      .State("interstitialRetryAttempt", &AppLovinScript::interstitialRetryAttempt)
      .Method("InitializeInterstitialAds", &AppLovinScript::InitializeInterstitialAds)
      .Method("LoadInterstitial", &AppLovinScript::LoadInterstitial)
      .Method("ShowInterstitial", &AppLovinScript::ShowInterstitial)
      .Method("InitializeRewardedAds", &AppLovinScript::InitializeRewardedAds)
      .Method("LoadRewardedAd", &AppLovinScript::LoadRewardedAd)
      .Method("ShowRewardedAd", &AppLovinScript::ShowRewardedAd)
      .Method("OnInterstitialLoadedEvent", &AppLovinScript::OnInterstitialLoadedEvent)
      .Method("OnInterstitialDismissedEvent", &AppLovinScript::OnInterstitialDismissedEvent);
}

// A setting that exists replaces the value from the prefab or the default; a missing one leaves
// the field as it is.
void AppLovinScript::OnCreated() {
  const Settings& settings = GetRuntime().GetSettings();
  // Pairs each field with its settings key, so one loop applies the same rule to the three
  // identifiers.
  struct Id {
    std::string* field;
    const char* key;
  };
  for (Id id : {Id{&MaxSdkKey, "ads.appLovinSdkKey"},
                Id{&InterstitialAdUnitId, "ads.appLovinInterstitialId"},
                Id{&RewardedAdUnitId, "ads.appLovinRewardedId"}})
    if (settings.Has(id.key)) *id.field = settings.Get(id.key);
}

void AppLovinScript::OnInterstitialLoadedEvent(const std::string&) {
  GetRuntime().Log().Info("Interstitial loaded");
  // The next failure counts as the first in a row again and waits 2 seconds.
  interstitialRetryAttempt = 0;
}

void AppLovinScript::OnInterstitialFailedEvent(const std::string&, int errorCode) {
  // Counted before the delay is computed, so the first failure gives 1 << 1 = 2 seconds; the sixth
  // gives 64, and later ones stay there.
  ++interstitialRetryAttempt;
  GetRuntime().Log().Info("Interstitial failed to load with error code: {}", errorCode);
  Invoke("LoadInterstitial", RetryDelaySeconds(interstitialRetryAttempt));
}

void AppLovinScript::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
  GetRuntime().Log().Info("Interstitial failed to display with error code: {}", errorCode);
}

void AppLovinScript::OnInterstitialDismissedEvent(const std::string&) {
  GetRuntime().Log().Info("Interstitial dismissed");
}

}  // namespace didud
