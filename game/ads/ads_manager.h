#pragma once
// The one ads facade every screen calls. It lives on the long-lived object "AdsManager"
// beside the network adapters and routes each request to one of them; every ad a player
// sees comes from the AdMob adapter, the Velmora adapter is the inert fallback for
// rewarded videos, and the other networks' entry points do nothing or fall back to AdMob.
// It also holds the reward hand-off: a screen gives it a success action (and optionally a
// cancel action), the adapter sends "CallBackMethod" to this object, and the stored action
// runs. Every show operation returns at once and does nothing when no ad is loaded.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdMobScript;
class AppLovinScript;
class VelmoraAdsScript;

class AdsManager : public Component {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static constexpr const char* kObjectName = "AdsManager";
  static constexpr const char* kPrefab = "Prefabs/AdsManager";
  static void Describe(TypeBuilder<AdsManager>& type);

  // Found on this object when the component is created.
  Weak<AdMobScript> admob;
  Weak<VelmoraAdsScript> velmoraAd;
  Weak<AppLovinScript> appLovin;
  /// A banner failure has been reported and no banner has loaded since.
  bool isBannerFailed = false;
  /// A banner is loaded and not destroyed.
  bool isBannerLoaded = false;
  /// The caller handed to ShowVelmoraAd(caller, isRewarded).
  Weak<Object> callSender;
  /// The actions of the latest rewarded request; they refer to the requesting screen,
  /// which may be gone by the time they run, so callers capture it weakly.
  std::function<void()> onVideoSuccessEvent;
  std::function<void()> onVideoCancelEvent;

  // Banners.
  void ShowBanner();
  void HideBanner();
  void RequestBanner();
  void DestroyBanner();
  /// The message "BannerLoaded" from the AdMob adapter.
  void BannerLoaded();
  void OnAdMobBannerFailed();
  /// The first failure since the last loaded banner asks AdMob for a banner instead.
  void OnFBBannerFailed();
  void DestroyFBBanner();

  // Interstitials.
  void RequestAdmobInterstitial();
  /// Shows the AdMob interstitial if one is loaded; otherwise nothing.
  void ShowAdmobInterstitial();
  void ShowFBInterstitial();
  void ShowChartboost();
  /// The flag is not used.
  void ShowChartboost(bool showAlternateOnFail);
  /// Alternates between the two interstitial entries on the saved "Ad Count".
  void ShowInterstitialAd();
  /// Tries ShowInterstitialAd again when the device has any network access.
  void OnInterstitialFailed();

  // Rewarded videos. Each request replaces the success action and counts in
  // Constansts::adCount whether or not a video is shown; only the two-action form
  // replaces the cancel action. The success action runs once per earned reward.
  void ShowRewardedVideoAd(std::function<void()> onSuccess);
  void ShowRewardedVideoAd(std::function<void()> onSuccess, std::function<void()> onCancel);
  /// Like the one-action ShowRewardedVideoAd, without counting the request.
  void ShowAppLovinVideoAd(std::function<void()> onSuccess);
  /// Shows the AdMob rewarded video if one is loaded; stores no action.
  void ShowVideoAd();
  void ShowVelmoraAd(Object* caller, bool isRewarded);
  void ShowVelmoraAd(std::function<void()> onSuccess, bool isRewarded);
  /// The message "CallBackMethod": runs the success action when `isSuccess`, else the
  /// cancel action; an absent action is skipped.
  void CallBackMethod(bool isSuccess);
  bool IsVelmoraAdAvailabe() const { return false; }

  /// The analytics hook of the in-level dialogs; we send no analytics.
  void LogEvent(const std::string& eventName);

  // Entry points of networks that are not connected: they do nothing.
  void LoadFBBanner() {}
  void RequestFBInterstitial() {}
  void ShowAppLovinInterstitial() {}
  void ShowHZInterstitial() {}
  void RequestChartboost() {}
  void RequestNativeAd() {}
  void ShowNativeAd() {}
  void DismissNativeAd() {}

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void ShowRewarded();

  int sceneListener_ = 0;
};

/// The facade of the scene object "AdsManager", or null when there is none (a level
/// scene opened on its own).
AdsManager* FindAdsManager(Runtime& runtime);

}  // namespace didud
