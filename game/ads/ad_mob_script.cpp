/*
 * Drives three ad slots, each an id that is 0 while empty. A request creates an ad, attaches its
 * handlers and only then loads it; the interstitial and rewarded handlers in turn start the next
 * request, which keeps those slots filled. Rewarded handlers compare the reporting ad with
 * rewardBasedVideo and shownVideo_, because a replaced video can still be on screen and still
 * report. The callbacks hold the adapter weakly, so an event that comes after its end does
 * nothing.
 */
#include "game/ads/ad_mob_script.h"

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/device/device.h"
#include "game/ads/native_ad_script.h"
#include "game/ads/retry_delay.h"

namespace didud {

namespace {

// Joins a unit id's field to its settings key and its name in the log, so one loop can fill all
// three.
struct UnitSetting {
  std::string AdMobScript::*field;
  const char* key;
  const char* what;
};
constexpr UnitSetting kUnitSettings[] = {
    {&AdMobScript::bannerID, "ads.bannerId", "banner"},
    {&AdMobScript::interID, "ads.interstitialId", "interstitial"},
    {&AdMobScript::videoID, "ads.rewardedId", "rewarded video"},
};

}  // namespace

void AdMobScript::Describe(TypeBuilder<AdMobScript>& type) {
  type.Field("bannerID", &AdMobScript::bannerID)
      .Field("interID", &AdMobScript::interID)
      .Field("videoID", &AdMobScript::videoID)
      .State("nativeAd", &AdMobScript::nativeAd)
      .State("isBannerLoaded", &AdMobScript::isBannerLoaded)
      .State("isRewarded", &AdMobScript::isRewarded)
      .State("callSender", &AdMobScript::callSender)
      .State("rewardedRetryAttempt", &AdMobScript::rewardedRetryAttempt)
      .Method("RequestBanner", &AdMobScript::RequestBanner)
      .Method("ShowBanner", &AdMobScript::ShowBanner)
      .Method("HideBanner", &AdMobScript::HideBanner)
      .Method("DestroyBanner", &AdMobScript::DestroyBanner)
      .Method("RequestInterstitial", &AdMobScript::RequestInterstitial)
      .Method("ShowInterstitial", &AdMobScript::ShowInterstitial)
      .Method("RequestRewardBasedVideo", &AdMobScript::RequestRewardBasedVideo)
      .Method("ShowVideoAd", &AdMobScript::ShowVideoAd)
      .Method("ShowRewardBasedVideo", &AdMobScript::ShowRewardBasedVideo)
      .Method("RequestNativeAd", &AdMobScript::RequestNativeAd)
      .Method("ShowNativeAd", &AdMobScript::ShowNativeAd)
      .Method("DismissNativeAd", &AdMobScript::DismissNativeAd)
      .Method("HandleAdClosing", &AdMobScript::HandleAdClosing)
      .Method("HandleAdLeftApplication", &AdMobScript::HandleAdLeftApplication)
      .Method("HandleInterstitialClosing", &AdMobScript::HandleInterstitialClosing)
      .Method("HandleInterstitialLeftApplication", &AdMobScript::HandleInterstitialLeftApplication);
}

AdNetwork& AdMobScript::Network() const {
  return GetRuntime().Ads();
}

void AdMobScript::Log(std::string_view line) const {
  GetRuntime().Log().Info("{}", line);
}

AdRequest AdMobScript::MakeRequest() const {
  // The npa extra set to 1 asks for non-personalised ads; the banner, interstitial and rewarded
  // loads all use this request.
  return AdRequest{.extras = {{"npa", "1"}}};
}

// The handler receives the adapter as an argument instead of capturing it, so the weak reference
// is checked at each event and a handler never runs on a destroyed adapter.
template <class Handler>
void AdMobScript::Attach(AdId ad, AdEventKind event, Handler handler) {
  Network().On(ad, event, [self = Weak<AdMobScript>(this), handler](const AdEvent& e) {
    if (AdMobScript* adapter = self.Get()) handler(*adapter, e);
  });
}

void AdMobScript::OnCreated() {
  Runtime& rt = GetRuntime();
  for (const UnitSetting& unit : kUnitSettings) {
    std::string& id = this->*unit.field;
    // An id set on the component wins over the settings. One still empty after this is logged, and
    // the request methods then create no ad for it.
    if (id.empty()) id = rt.GetSettings().Get(unit.key);
    if (id.empty())
      rt.Log().Error("settings.json: \"{}\" is missing: no {} ad is ever filled", unit.key,
                     unit.what);
  }
}

void AdMobScript::OnStart() {
  AdNetwork& network = Network();
  network.SetRequestConfiguration(RequestConfiguration{.testDeviceIds = {}});
  nativeAd = Owner().GetComponent<NativeAdScript>();
  // The completion may come on the network's own thread: it touches nothing but the
  // hand-over to the main thread, where the adapter is looked up again.
  network.Initialize([&network, self = Weak<AdMobScript>(this)](const InitStatus&) {
    network.RunOnMainThread([self] {
      if (AdMobScript* adapter = self.Get()) {
        adapter->RequestBanner();
        adapter->RequestInterstitial();
        adapter->RequestRewardBasedVideo();
      }
    });
  });
}

void AdMobScript::OnDestroyed() {
  AdNetwork& network = Network();
  // The last two ids are equal while the current video is on screen, and an id may be 0, so
  // Destroy has to accept repeats and zeros.
  for (AdId ad : {bannerView, interstitial, rewardBasedVideo, shownVideo_}) network.Destroy(ad);
}

void AdMobScript::RequestBanner() {
  // A loaded banner is kept. DestroyBanner or a failed load clears the flag and lets the next
  // request through.
  if (isBannerLoaded || bannerID.empty()) return;
  AdNetwork& network = Network();
  // One banner at a time: a view that never loaded is replaced, not left behind.
  network.Destroy(bannerView);
  AdSize size =
      network.AnchoredAdaptiveBannerSize(GetRuntime().Device().Orientation(), AdSize::kFullWidth);
  bannerView = network.CreateBanner(bannerID, size, AdPosition::Top);
  Attach(bannerView, AdEventKind::Loaded,
         [](AdMobScript& a, const AdEvent&) { a.HandleAdLoaded(); });
  // A second handler on the same event: one loaded banner runs both, and this one only logs.
  Attach(bannerView, AdEventKind::Loaded,
         [](AdMobScript& a, const AdEvent&) { a.HandleAdOpened(); });
  Attach(bannerView, AdEventKind::FailedToLoad,
         [](AdMobScript& a, const AdEvent& e) { a.HandleAdFailedToLoad(e.Message()); });
  Attach(bannerView, AdEventKind::Closed,
         [](AdMobScript& a, const AdEvent&) { a.HandleAdClosed(); });
  // Loading comes last, so that even an early result finds its handlers attached.
  network.Load(bannerView, MakeRequest());
}

void AdMobScript::ShowBanner() {
  if (bannerView) Network().Show(bannerView);
}

void AdMobScript::HideBanner() {
  if (bannerView) Network().Hide(bannerView);
}

void AdMobScript::DestroyBanner() {
  isBannerLoaded = false;
  Network().Destroy(bannerView);
  // With the id at 0, showing and hiding do nothing until the next request creates a view.
  bannerView = 0;
}

void AdMobScript::RequestInterstitial() {
  AdNetwork& network = Network();
  // The old ad goes before the unit id is tested, so an empty id leaves the slot at 0 rather than
  // holding a stale ad.
  if (interstitial) {
    network.Destroy(interstitial);
    interstitial = 0;
  }
  if (interID.empty()) return;
  interstitial = network.CreateInterstitial(interID);
  Attach(interstitial, AdEventKind::Loaded,
         [](AdMobScript& a, const AdEvent&) { a.HandleInterstitialLoaded(); });
  Attach(interstitial, AdEventKind::FailedToLoad,
         [](AdMobScript& a, const AdEvent& e) { a.HandleInterstitialFailedToLoad(e.Message()); });
  Attach(interstitial, AdEventKind::Opening,
         [](AdMobScript& a, const AdEvent&) { a.HandleInterstitialOpened(); });
  Attach(interstitial, AdEventKind::Closed,
         [](AdMobScript& a, const AdEvent&) { a.HandleInterstitialClosed(); });
  network.Load(interstitial, MakeRequest());
}

void AdMobScript::ShowInterstitial() {
  // An empty slot is left alone, without even a request. An ad that is not loaded is replaced
  // below, and nothing is shown by this call.
  if (!interstitial) return;
  if (IsInterLoaded()) {
    Network().Show(interstitial);
    return;
  }
  RequestInterstitial();
  Log("Interstitial is not ready yet.");
}

bool AdMobScript::IsInterLoaded() const {
  return interstitial && Network().IsLoaded(interstitial);
}

// Replaces the current video. If video 7 is on screen and pays, both ids are 7, so 7 is spared
// while 8 is created and loaded; when 7 closes it is no longer the current one, and
// HandleRewardedAdClosed destroys it.
void AdMobScript::RequestRewardBasedVideo() {
  AdNetwork& network = Network();
  // A video on screen is left to finish; it is destroyed once it reports its end.
  if (rewardBasedVideo != shownVideo_) network.Destroy(rewardBasedVideo);
  // Stays 0 when the unit id is empty, and IsVideoAdLoaded is then false.
  rewardBasedVideo = 0;
  if (!videoID.empty()) {
    rewardBasedVideo = network.CreateRewarded(videoID);
    Attach(rewardBasedVideo, AdEventKind::Loaded,
           [](AdMobScript& a, const AdEvent& e) { a.HandleRewardedAdLoaded(e.ad); });
    Attach(rewardBasedVideo, AdEventKind::FailedToLoad, [](AdMobScript& a, const AdEvent& e) {
      a.HandleRewardedAdFailedToLoad(e.ad, e.Message());
    });
    Attach(rewardBasedVideo, AdEventKind::Opening,
           [](AdMobScript& a, const AdEvent&) { a.HandleRewardedAdOpening(); });
    Attach(rewardBasedVideo, AdEventKind::FailedToShow, [](AdMobScript& a, const AdEvent& e) {
      a.HandleRewardedAdFailedToShow(e.ad, e.Message());
    });
    Attach(rewardBasedVideo, AdEventKind::EarnedReward,
           [](AdMobScript& a, const AdEvent& e) { a.HandleUserEarnedReward(e.ad); });
    Attach(rewardBasedVideo, AdEventKind::Closed,
           [](AdMobScript& a, const AdEvent& e) { a.HandleRewardedAdClosed(e.ad); });
    network.Load(rewardBasedVideo, MakeRequest());
  }
  // HandleUserEarnedReward sets this flag and then calls here, so it is false again before the
  // receiver gets its message.
  isRewarded = false;
}

void AdMobScript::ShowVideoAd(Object* sender) {
  // Stored even if no video is ready, and kept until the next call; ShowRewardBasedVideo does not
  // change it.
  callSender = sender;
  if (!IsVideoAdLoaded()) return;
  // Marked before showing, so a request made while the video plays does not destroy it.
  shownVideo_ = rewardBasedVideo;
  Network().Show(rewardBasedVideo);
}

void AdMobScript::ShowRewardBasedVideo() {
  if (!IsVideoAdLoaded()) {
    Log("Reward based video ad is not ready yet.");
    return;
  }
  isRewarded = false;
  shownVideo_ = rewardBasedVideo;
  Network().Show(rewardBasedVideo);
}

bool AdMobScript::IsVideoAdLoaded() const {
  return rewardBasedVideo && Network().IsLoaded(rewardBasedVideo);
}

void AdMobScript::HandleAdLoaded() {
  Owner().SendMessage("BannerLoaded");
  isBannerLoaded = true;
  Log("HandleAdLoaded event received.");
}

void AdMobScript::HandleAdOpened() {
  Log("HandleAdOpened event received");
}

// Nothing is retried here; the cleared flag lets a later RequestBanner replace the failed view.
void AdMobScript::HandleAdFailedToLoad(std::string_view message) {
  isBannerLoaded = false;
  GetRuntime().Log().Info("HandleFailedToReceiveAd event received with message: {}", message);
}

void AdMobScript::HandleAdClosed() {
  Log("HandleAdClosed event received");
}

void AdMobScript::HandleInterstitialLoaded() {
  Log("HandleInterstitialLoaded event received.");
}

// Only logs. The next ShowInterstitial finds the ad not loaded and requests another.
void AdMobScript::HandleInterstitialFailedToLoad(std::string_view message) {
  GetRuntime().Log().Info("HandleInterstitialFailedToLoad event received with message: {}",
                          message);
}

void AdMobScript::HandleInterstitialOpened() {
  Log("HandleInterstitialOpened event received");
}

void AdMobScript::HandleInterstitialClosed() {
  // Destroys the interstitial just closed and starts loading its successor, so one can be ready
  // for the next show.
  RequestInterstitial();
  Log("HandleInterstitialClosed event received");
}

void AdMobScript::HandleRewardedAdLoaded(AdId ad) {
  // A late report from a replaced video must not reset the count of the current one.
  if (ad == rewardBasedVideo) rewardedRetryAttempt = 0;
  Log("HandleRewardedAdLoaded event received");
}

void AdMobScript::HandleRewardedAdFailedToLoad(AdId ad, std::string_view message) {
  GetRuntime().Log().Info("HandleRewardedAdFailedToLoad event received with message: {}", message);
  // A replaced video's failure starts no retry, since its successor has a request of its own.
  if (ad != rewardBasedVideo) return;
  ++rewardedRetryAttempt;
  // Cancelled first so that repeated failures leave one pending retry, not several. The count is
  // raised before the delay is computed, so the first failure passes 1.
  CancelInvoke("RequestRewardBasedVideo");
  Invoke("RequestRewardBasedVideo", RetryDelaySeconds(rewardedRetryAttempt));
}

void AdMobScript::HandleRewardedAdOpening() {
  Log("HandleRewardedAdOpening event received");
}

void AdMobScript::HandleRewardedAdFailedToShow(AdId ad, std::string_view message) {
  GetRuntime().Log().Info("HandleRewardedAdFailedToShow event received with message: {}", message);
  // Cleared before the request below, which spares the video named here; left set, the failed
  // video would not be destroyed by it.
  if (ad == shownVideo_) shownVideo_ = 0;
  if (ad == rewardBasedVideo)
    RequestRewardBasedVideo();
  else
    Network().Destroy(ad);
}

void AdMobScript::HandleUserEarnedReward(AdId ad) {
  // The video that paid has been replaced already: a second report for it pays nothing.
  if (ad != rewardBasedVideo) return;
  // Turns away a repeat that arrives while the ad is still the current one; the test above covers
  // those that come after the replacement.
  if (isRewarded) return;
  isRewarded = true;
  RequestRewardBasedVideo();
  // Sent after the request, so a receiver that asks for another video meets the new one. If the
  // sender has been destroyed, no message goes out.
  if (Object* receiver = callSender.Get()) receiver->SendMessage("CallBackMethod", true);
}

void AdMobScript::HandleRewardedAdClosed(AdId ad) {
  Log("HandleRewardedAdClosed event received");
  // As after a failed show, this must come before the request, or the closed video would be taken
  // for one still on screen and kept.
  if (ad == shownVideo_) shownVideo_ = 0;
  // Still the current video: it closed without paying, so a fresh one is wanted now.
  if (ad == rewardBasedVideo)
    RequestRewardBasedVideo();
  else
    Network().Destroy(ad);
}

// This handler and the three after it only write a log line, and Describe lists them as methods.
void AdMobScript::HandleAdClosing() {
  Log("HandleAdClosing event received");
}

void AdMobScript::HandleAdLeftApplication() {
  Log("HandleAdLeftApplication event received");
}

void AdMobScript::HandleInterstitialClosing() {
  Log("HandleInterstitialClosing event received");
}

void AdMobScript::HandleInterstitialLeftApplication() {
  Log("HandleInterstitialLeftApplication event received");
}

}  // namespace didud
