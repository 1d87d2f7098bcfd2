/*
 * Fills a fixed wait with a promotion, a tip and a progress bar, then loads the scene named in
 * Constansts. OnStart sets off the LoadLevel routine and the bar's tween, which run side by side
 * without waiting for each other. The ads handle is looked up first, since both the start and the
 * end of the wait use it. The banner's place in the list is kept in the preferences, which is how
 * it moves on between visits.
 */
#include "game/menus/loading_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/menus/outside_link.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "game/state/scene_flow.h"

namespace didud {

void LoadingScript::Describe(TypeBuilder<LoadingScript>& type) {
  type.Field("banner", &LoadingScript::banner)
      .Field("bannerSprites", &LoadingScript::bannerSprites)
      .Field("links", &LoadingScript::links)
      .Field("tipText", &LoadingScript::tipText)
      .Field("progressBar", &LoadingScript::progressBar)
      .State("adsManager", &LoadingScript::adsManager)
      .State("linkToAd", &LoadingScript::linkToAd)
      .State("tips", &LoadingScript::tips)
      .Method("BannerClicked", &LoadingScript::BannerClicked);
}

// The daily coins tip stands twice, so it holds two of the five places in the draw.
LoadingScript::LoadingScript()
    : tips{"Play Free Mode To Collet Extra Coins!",
           "Unlock Other Sharks To Complete Difficult Challenges!",
           "Each Didud Has Different Capabilities!", "Come Back Every Day To Get Coins!",
           "Come Back Every Day To Get Coins!"} {}

void LoadingScript::OnStart() {
  adsManager = FindAdsManager(GetRuntime());
  if (AdsManager* ads = adsManager.Get()) {
    ads->HideBanner();
    ads->ShowNativeAd();
  } else {
    // Only a loading screen opened on its own comes without the main menu's facade.
    GetRuntime().Log().Warning("{}: LoadingScript: no \"AdsManager\"; going on without ads",
                               Owner().Path());
  }
  RotateBanner();
  StartRoutine(LoadLevel());
  if (Text* tip = tipText.Get())
    tip->text = tips[static_cast<size_t>(GetRuntime().Random().Range(0, int(tips.size())))];
  if (Image* bar = progressBar.Get()) {
    bar->SetFillAmount(0);
    Weak<Image> fill(bar);
    // The tween lasts as long as LoadLevel's wait, so the bar is full as the scene changes; it
    // shows time passed, not work done.
    GetRuntime().Tweens().Value(
        0.0f, 1.0f, static_cast<float>(kWaitSeconds),
        [fill](float amount) {
          if (Image* image = fill.Get()) image->SetFillAmount(amount);
        },
        &Owner());
  }
}

// Shows the stored position and stores the one after it, going back to 0 at the end: with 3
// banners, a stored 2 shows the last one and saves 0. With none, linkToAd stays empty and a tap
// does nothing.
void LoadingScript::RotateBanner() {
  Runtime& rt = GetRuntime();
  // The shorter length keeps one index valid in both lists.
  const size_t count = std::min(links.size(), bannerSprites.size());
  if (links.size() != bannerSprites.size())
    rt.Log().Error("{}: LoadingScript: {} links but {} banner pictures; only the first {} rotate",
                   Owner().Path(), links.size(), bannerSprites.size(), count);
  if (count == 0) return;
  int shown = saved::Read(rt.Prefs(), saved::kLoadingBanner);
  // A list that shrank between versions leaves an index past its end: start again.
  if (shown < 0 || static_cast<size_t>(shown) >= count) shown = 0;
  const int next = static_cast<size_t>(shown) + 1 < count ? shown + 1 : 0;
  saved::Write(rt.Prefs(), saved::kLoadingBanner, next);
  linkToAd = links[static_cast<size_t>(shown)];
  if (Image* picture = banner.Get()) picture->SetPicture(bannerSprites[static_cast<size_t>(shown)]);
}

void LoadingScript::BannerClicked() {
  if (linkToAd.empty()) return;
  OpenOutsideLink(GetRuntime(), StorePage(linkToAd), Owner().Path() + ": LoadingScript.links");
}

Routine LoadingScript::LoadLevel() {
  co_await Wait(kWaitSeconds);
  Runtime& rt = GetRuntime();
  if (Image* picture = banner.Get()) picture->Owner().SetActive(false);
  if (AdsManager* ads = adsManager.Get()) ads->DismissNativeAd();
  // Read after the wait, so the value that counts is the one set when the wait ends.
  std::string destination = Constansts::SceneToLoad;
  if (destination.empty()) {
    // Only a loading screen opened on its own (for development) has nowhere to go.
    rt.Log().Warning("{}: LoadingScript: no scene to load was set; opening the main menu",
                     Owner().Path());
    destination = scene::kMainMenu;
  }
  rt.LoadScene(destination);
}

}  // namespace didud
