/*
 * Answers every request on the calling thread, following the outcomes chosen with SetFill,
 * SetInitNever and SetVideoEnd. Loads and shows only queue their events, so handlers see them when
 * the base class next drains the queue. The ids of the interstitial and video on screen link
 * OnShow to what ends them: Advance for the first, EndVideo for the second.
 */
#include "engine/ads/scripted_ad_network.h"

#include "engine/core/bounded_log.h"

namespace didud {

namespace {
// Error codes as mobile ads libraries number them.
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
constexpr int kAlreadyShown = 1;
}  // namespace

void ScriptedAdNetwork::Initialize(std::function<void(const InitStatus&)> onComplete) {
  // Counts attempts, including those that never complete. The callback runs before Initialize
  // returns, so the caller's state must be ready for it.
  ++initializeCount_;
  if (initNever_ || !onComplete) return;
  onComplete(InitStatus{.ready = true, .description = "scripted network ready"});
}

AdSize ScriptedAdNetwork::AnchoredAdaptiveBannerSize(ScreenOrientation orientation,
                                                     int width) const {
  // Landscape banners are lower: they must not take a fifth of a short screen.
  bool portrait = orientation == ScreenOrientation::Portrait;
  // The width passes through unchanged, kFullWidth included.
  return AdSize{.width = width, .height = portrait ? 60 : 50};
}

int ScriptedAdNetwork::RequestCount(AdFormat format) const {
  return requestCounts_[static_cast<int>(format)];
}

void ScriptedAdNetwork::SetVideoEnd(ScriptedVideoEnd end) {
  // Stored first, because EndVideo reads it to choose the events.
  videoEnd_ = end;
  if (shownVideo_ && end != ScriptedVideoEnd::Stay) EndVideo(shownVideo_);
}

void ScriptedAdNetwork::OnLoad(const Ad& ad, const AdRequest& request) {
  PushBounded(requests_, {ad.format, ad.unitId, request}, kKeptRequests);
  // Counted apart from the list, which is bounded and may have dropped older requests.
  ++requestCounts_[static_cast<int>(ad.format)];
  switch (fill_) {
    case ScriptedFill::Fill:
      Emit(AdEvent::Make(ad.id, AdEventKind::Loaded));
      break;
    case ScriptedFill::NoFill:
      Emit(AdEvent::Make(ad.id, AdEventKind::FailedToLoad, kNoFill, "No fill."));
      break;
    case ScriptedFill::Offline:
      Emit(AdEvent::Make(ad.id, AdEventKind::FailedToLoad, kNetworkError,
                         "Network error: the device is offline."));
      break;
  }
}

void ScriptedAdNetwork::OnShow(const Ad& ad) {
  switch (ad.format) {
    case AdFormat::Banner:
      break;
    case AdFormat::Interstitial:
      Emit(AdEvent::Make(ad.id, AdEventKind::Opening));
      shownInterstitial_ = ad.id;
      // Shown when Now is 5.0, it closes in the first frame whose time is 6.0 or later.
      interstitialClosesAt_ = Now() + kInterstitialSeconds;
      break;
    case AdFormat::Rewarded:
      // Only under Stay can a video still be on screen here. The refused ad has already lost its
      // loaded flag in Show, so it needs a new load.
      if (shownVideo_) {
        Emit(AdEvent::Make(ad.id, AdEventKind::FailedToShow, kAlreadyShown,
                           "Another rewarded ad is on screen."));
        break;
      }
      // A video that fails to show never reports Opening, so it never counts as showing.
      if (videoEnd_ != ScriptedVideoEnd::FailShow) Emit(AdEvent::Make(ad.id, AdEventKind::Opening));
      shownVideo_ = ad.id;
      // Under Reward the queue now holds Opening, EarnedReward and Closed, delivered in that order
      // in one frame.
      if (videoEnd_ != ScriptedVideoEnd::Stay) EndVideo(ad.id);
      break;
  }
}

void ScriptedAdNetwork::EndVideo(AdId video) {
  switch (videoEnd_) {
    case ScriptedVideoEnd::Stay:
      return;
    case ScriptedVideoEnd::Reward:
      Emit(AdEvent::Make(video, AdEventKind::EarnedReward, 1, "coins"));
      Emit(AdEvent::Make(video, AdEventKind::Closed));
      break;
    case ScriptedVideoEnd::CloseEarly:
      Emit(AdEvent::Make(video, AdEventKind::Closed));
      break;
    case ScriptedVideoEnd::FailShow:
      Emit(AdEvent::Make(video, AdEventKind::FailedToShow, kNetworkError,
                         "The video could not be played."));
      break;
  }
  // Lets the next rewarded ad be shown.
  shownVideo_ = 0;
}

void ScriptedAdNetwork::OnDestroy(const Ad& ad) {
  // Otherwise a destroyed video would block all later ones.
  if (ad.id == shownVideo_) shownVideo_ = 0;
  if (ad.id == shownInterstitial_) shownInterstitial_ = 0;
}

void ScriptedAdNetwork::Advance() {
  if (shownInterstitial_ && Now() >= interstitialClosesAt_) {
    Emit(AdEvent::Make(shownInterstitial_, AdEventKind::Closed));
    // Cleared so that Closed is sent once, not again each frame.
    shownInterstitial_ = 0;
  }
}

}  // namespace didud
