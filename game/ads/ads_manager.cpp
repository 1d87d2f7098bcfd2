/*
 * Forwards banner, interstitial and rewarded-video requests to the ad adapters on the same object.
 * The adapters are looked up once at creation and held weakly, so each call checks that its
 * adapter is still there. A rewarded request stores its actions first and then shows; the outcome
 * returns as a separate call to CallBackMethod, which picks the action to run. The general
 * interstitial request steps a saved counter, while the banner failure handlers share one flag
 * that limits how often a replacement is requested.
 */
#include "game/ads/ads_manager.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "game/ads/ad_mob_script.h"
#include "game/ads/app_lovin_script.h"
#include "game/ads/velmora_ads_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"

namespace didud {

// Registration by name is what lets a message such as "CallBackMethod" reach its handler. The cast
// on ShowChartboost selects the overload without a parameter, because the bare name would be
// ambiguous.
void AdsManager::Describe(TypeBuilder<AdsManager>& type) {
  type.State("admob", &AdsManager::admob)
      .State("velmoraAd", &AdsManager::velmoraAd)
      .State("appLovin", &AdsManager::appLovin)
      .State("isBannerFailed", &AdsManager::isBannerFailed)
      .State("isBannerLoaded", &AdsManager::isBannerLoaded)
      .State("callSender", &AdsManager::callSender)
      .Method("ShowBanner", &AdsManager::ShowBanner)
      .Method("HideBanner", &AdsManager::HideBanner)
      .Method("RequestBanner", &AdsManager::RequestBanner)
      .Method("DestroyBanner", &AdsManager::DestroyBanner)
      .Method("BannerLoaded", &AdsManager::BannerLoaded)
      .Method("OnAdMobBannerFailed", &AdsManager::OnAdMobBannerFailed)
      .Method("OnFBBannerFailed", &AdsManager::OnFBBannerFailed)
      .Method("DestroyFBBanner", &AdsManager::DestroyFBBanner)
      .Method("RequestAdmobInterstitial", &AdsManager::RequestAdmobInterstitial)
      .Method("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial)
      .Method("ShowFBInterstitial", &AdsManager::ShowFBInterstitial)
      .Method("ShowChartboost", static_cast<void (AdsManager::*)()>(&AdsManager::ShowChartboost))
      .Method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
      .Method("OnInterstitialFailed", &AdsManager::OnInterstitialFailed)
      .Method("ShowVideoAd", &AdsManager::ShowVideoAd)
      .Method("CallBackMethod", &AdsManager::CallBackMethod)
      .Method("LogEvent", &AdsManager::LogEvent)
      .Method("LoadFBBanner", &AdsManager::LoadFBBanner)
      .Method("RequestFBInterstitial", &AdsManager::RequestFBInterstitial)
      .Method("ShowAppLovinInterstitial", &AdsManager::ShowAppLovinInterstitial)
      .Method("ShowHZInterstitial", &AdsManager::ShowHZInterstitial)
      .Method("RequestChartboost", &AdsManager::RequestChartboost)
      .Method("RequestNativeAd", &AdsManager::RequestNativeAd)
      .Method("ShowNativeAd", &AdsManager::ShowNativeAd)
      .Method("DismissNativeAd", &AdsManager::DismissNativeAd);
}

// Null also comes back when an object of that name exists but carries no AdsManager, so callers
// must test the result either way.
AdsManager* FindAdsManager(Runtime& runtime) {
  Object* object = runtime.Find(AdsManager::kObjectName);
  return object ? object->GetComponent<AdsManager>() : nullptr;
}

// An adapter that is not on the object leaves its handle empty, and the requests that need it then
// do nothing.
void AdsManager::OnCreated() {
  admob = Owner().GetComponent<AdMobScript>();
  velmoraAd = Owner().GetComponent<VelmoraAdsScript>();
  appLovin = Owner().GetComponent<AppLovinScript>();
  // The facade outlives the scenes: each new one gets the banner back (the loading
  // screen hides it again at its start).
  sceneListener_ =
      GetRuntime().AddSceneLoadedListener([self = Weak<AdsManager>(this)](const std::string&) {
        // The listener holds the facade weakly, so a scene load that arrives after its destruction
        // is ignored instead of reaching a dead object.
        if (AdsManager* facade = self.Get()) facade->ShowBanner();
      });
}

void AdsManager::OnDestroyed() {
  GetRuntime().RemoveSceneLoadedListener(sceneListener_);
}

void AdsManager::ShowBanner() {
  // Showing never requests a banner: with none held by the adapter this does nothing, which makes
  // it harmless to run on each scene load.
  if (AdMobScript* adapter = admob.Get(); adapter && adapter->HoldsBanner()) adapter->ShowBanner();
}

void AdsManager::HideBanner() {
  if (AdMobScript* adapter = admob.Get(); adapter && adapter->HoldsBanner()) adapter->HideBanner();
}

void AdsManager::RequestBanner() {
  if (AdMobScript* adapter = admob.Get()) adapter->RequestBanner();
}

void AdsManager::DestroyBanner() {
  // The flag is cleared even when the adapter is gone, so it never claims a banner that was given
  // up.
  isBannerLoaded = false;
  if (AdMobScript* adapter = admob.Get()) adapter->DestroyBanner();
}

void AdsManager::BannerLoaded() {
  isBannerFailed = false;
  isBannerLoaded = true;
}

void AdsManager::OnAdMobBannerFailed() {
  if (isBannerFailed) return;
  isBannerFailed = true;
  isBannerLoaded = false;
}

void AdsManager::OnFBBannerFailed() {
  // The flag is set before AdMob is asked, so if that request fails too, its report stops at the
  // guard and cannot start a chain of requests. BannerLoaded clears the flag, and the next failure
  // may then ask again.
  if (isBannerFailed) return;
  isBannerFailed = true;
  isBannerLoaded = false;
  if (AdMobScript* adapter = admob.Get()) adapter->RequestBanner();
}

void AdsManager::DestroyFBBanner() {
  // Only the flag changes here; a banner held by the AdMob adapter is left alone.
  isBannerLoaded = false;
}

void AdsManager::RequestAdmobInterstitial() {
  if (AdMobScript* adapter = admob.Get()) adapter->RequestInterstitial();
}

void AdsManager::ShowAdmobInterstitial() {
  if (AdMobScript* adapter = admob.Get(); adapter && adapter->IsInterLoaded())
    adapter->ShowInterstitial();
}

void AdsManager::ShowFBInterstitial() {
  ShowAdmobInterstitial();
}

void AdsManager::ShowChartboost() {
  ShowAdmobInterstitial();
}

void AdsManager::ShowChartboost(bool) {
  ShowAdmobInterstitial();
}

// Example from a saved count of 0: the first call shows nothing and stores 1, the second shows and
// stores 2, the third shows and stores 1, and from then on it alternates. Both entries end in
// ShowAdmobInterstitial, and the count moves on even if no ad was loaded.
void AdsManager::ShowInterstitialAd() {
  PrefsStore& prefs = GetRuntime().Prefs();
  int count = saved::Read(prefs, saved::kAdCount);
  if (count == 2) {
    ShowFBInterstitial();
    count = 1;
  } else if (count == 1) {
    ShowAdmobInterstitial();
    count = 2;
  } else if (count < 1) {
    ++count;
  } else {
    // A count above 2 is outside the cycle; it is brought back to 1 without showing an ad this
    // time.
    count = 1;
  }
  saved::Write(prefs, saved::kAdCount, count);
}

void AdsManager::OnInterstitialFailed() {
  // The retry steps the counter like any other request: if the failed show left 2 stored, this one
  // goes through ShowFBInterstitial and stores 1.
  if (GetRuntime().Device().Reachability() != NetworkReachability::NotReachable)
    ShowInterstitialAd();
}

void AdsManager::ShowRewardedVideoAd(std::function<void()> onSuccess) {
  // The action is stored before the show, so a result that arrives while the show call is still
  // running already finds it.
  onVideoSuccessEvent = std::move(onSuccess);
  ShowRewarded();
  ++Constansts::adCount;
}

void AdsManager::ShowRewardedVideoAd(std::function<void()> onSuccess,
                                     std::function<void()> onCancel) {
  onVideoSuccessEvent = std::move(onSuccess);
  onVideoCancelEvent = std::move(onCancel);
  ShowRewarded();
  ++Constansts::adCount;
}

void AdsManager::ShowAppLovinVideoAd(std::function<void()> onSuccess) {
  onVideoSuccessEvent = std::move(onSuccess);
  ShowRewarded();
}

// AdMob is used only when it has a video ready. The fallback merely records the sender, so on that
// path no result follows and no stored action runs.
void AdsManager::ShowRewarded() {
  AdMobScript* adapter = admob.Get();
  if (adapter && adapter->IsVideoAdLoaded()) {
    adapter->ShowVideoAd(&Owner());
  } else if (VelmoraAdsScript* fallback = velmoraAd.Get()) {
    fallback->ShowAd(&Owner(), true);
  }
}

void AdsManager::ShowVideoAd() {
  if (AdMobScript* adapter = admob.Get()) adapter->ShowVideoAd(&Owner());
}

void AdsManager::ShowVelmoraAd(Object* caller, bool isRewarded) {
  // The caller is only remembered here; the adapter is given this object as the sender.
  callSender = caller;
  if (VelmoraAdsScript* adapter = velmoraAd.Get()) adapter->ShowAd(&Owner(), isRewarded);
}

void AdsManager::ShowVelmoraAd(std::function<void()> onSuccess, bool isRewarded) {
  onVideoSuccessEvent = std::move(onSuccess);
  if (VelmoraAdsScript* adapter = velmoraAd.Get()) adapter->ShowAd(&Owner(), isRewarded);
}

void AdsManager::CallBackMethod(bool isSuccess) {
  // A copy runs: the action may ask for the next video, which replaces the stored one.
  std::function<void()> action = isSuccess ? onVideoSuccessEvent : onVideoCancelEvent;
  // Calling an empty std::function throws, and a request without a cancel action is normal, hence
  // the test. The stored action is not cleared, so a further success message runs it again.
  if (action) action();
}

void AdsManager::LogEvent(const std::string&) {}

}  // namespace didud
