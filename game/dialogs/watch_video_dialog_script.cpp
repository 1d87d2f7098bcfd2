/*
 * Decides what a lost level shows, using two flags that last for this play. The first activation
 * slides the offer in, and later ones skip it. Declining and a video that did not pay out both end
 * in HideDialog, which opens the failed dialog. A watched video ends in CallBackMethod, which
 * leaves failedShown false so that the next loss can still reach the failed dialog.
 */
#include "game/dialogs/watch_video_dialog_script.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "game/ads/ads_manager.h"
#include "game/dialogs/dialog_support.h"

namespace didud {

namespace {
constexpr float kShownY = -30;
constexpr float kHiddenY = -650;
constexpr const char* kPlayerTag = "Car";
}  // namespace

void WatchVideoDialogScript::Describe(TypeBuilder<WatchVideoDialogScript>& type) {
  type.Field("dialog", &WatchVideoDialogScript::dialog)
      .Field("levelFailedDialog", &WatchVideoDialogScript::levelFailedDialog)
      .State("adsManager", &WatchVideoDialogScript::adsManager)
      .State("offered", &WatchVideoDialogScript::offered)
      .State("failedShown", &WatchVideoDialogScript::failedShown)
      .Method("YesClicked", &WatchVideoDialogScript::YesClicked)
      .Method("NotNowClicked", &WatchVideoDialogScript::NotNowClicked)
      .Method("HideDialog", &WatchVideoDialogScript::HideDialog)
      .Method("CallBackMethod", &WatchVideoDialogScript::CallBackMethod);
}

void WatchVideoDialogScript::OnEnabled() {
  // On a second loss offered is true and failedShown false, so HideDialog opens the failed dialog;
  // on a third both are true and the object just switches itself off again.
  if (offered) {
    // A loss after the player carried on goes straight to the failed dialog; one after
    // that dialog has shown (the countdown running out behind it) opens nothing.
    Owner().SetActive(false);
    if (!failedShown) HideDialog();
    return;
  }
  offered = true;
  if (Object* panel = dialog.Get()) SlidePanel(*panel, kShownY);
}

void WatchVideoDialogScript::OnStart() {
  adsManager = FindAds(*this);
}

void WatchVideoDialogScript::YesClicked() {
  AdsManager* ads = adsManager.Get();
  // Without an ads manager Yes has no effect and the offer stays up, leaving Not now as the way
  // on.
  if (!ads) return;
  // The facade outlives this dialog and may call back after it is gone.
  Weak<WatchVideoDialogScript> self(this);
  // The first callback is for a video watched to the end, the second for one that did not pay out;
  // swapping them would reward the wrong outcome.
  ads->ShowRewardedVideoAd(
      [self] {
        if (WatchVideoDialogScript* offer = self.Get()) offer->CallBackMethod();
      },
      [self] {
        if (WatchVideoDialogScript* offer = self.Get()) offer->NotNowClicked();
      });
}

void WatchVideoDialogScript::NotNowClicked() {
  if (Object* panel = dialog.Get())
    SlidePanel(*panel, kHiddenY).OnComplete(*this, "HideDialog");
  else
    HideDialog();
}

void WatchVideoDialogScript::HideDialog() {
  // Set on every route to the failed dialog, including a loss that skipped the offer, so OnEnabled
  // does not open that dialog twice.
  failedShown = true;
  Owner().SetActive(false);
  if (Object* failed = levelFailedDialog.Get()) failed->SetActive(true);
}

void WatchVideoDialogScript::CallBackMethod() {
  // The player is reached by tag and message name, so this dialog needs no knowledge of its class.
  // If no object has the tag, the offer still closes.
  if (Object* player = GetRuntime().FindWithTag(kPlayerTag))
    player->SendMessage("ContinueFromCrash");
  Owner().SetActive(false);
}

}  // namespace didud
