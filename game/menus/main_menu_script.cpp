/*
 * Starts up the main menu and decides which dialogs greet the player, then handles the buttons,
 * the two sound switches and the Escape key. OnStart makes the music and ads objects if they are
 * needed and missing, then sets timed steps going: the first-run reward or the daily check after
 * one second, the rate prompt after three. The order of those delays matters, because the daily
 * bonus cancels a rate prompt that is still waiting. Preferences hold the switches, the coins and
 * the bonus day, while Constansts tells whether the player has just left a level.
 */
#include "game/menus/main_menu_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/audio/music_object.h"
#include "game/audio/sound_switch.h"
#include "game/menus/outside_link.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "game/state/scene_flow.h"

namespace didud {

namespace {

void SetActive(const Weak<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}

bool IsActive(const Weak<Object>& ref) {
  Object* object = ref.Get();
  return object && object->ActiveSelf();
}

// The panel is found as the parent of the switch's image; an empty handle gives null.
Object* ParentOf(const Weak<Image>& image) {
  return image ? image->Owner().Parent() : nullptr;
}

}  // namespace

void MainMenuScript::Describe(TypeBuilder<MainMenuScript>& type) {
  type.Field("sfxBtn", &MainMenuScript::sfxBtn)
      .Field("mfxBtn", &MainMenuScript::mfxBtn)
      .Field("sfxEnabled", &MainMenuScript::sfxEnabled)
      .Field("sfxDisabled", &MainMenuScript::sfxDisabled)
      .Field("mfxEnabled", &MainMenuScript::mfxEnabled)
      .Field("mfxDisabled", &MainMenuScript::mfxDisabled)
      .Field("rateDialog", &MainMenuScript::rateDialog)
      .Field("exitDialog", &MainMenuScript::exitDialog)
      .Field("dailyBonusDialog", &MainMenuScript::dailyBonusDialog)
      .Field("rewardDialog", &MainMenuScript::rewardDialog)
      .Field("buttonSound", &MainMenuScript::buttonSound)
      .Field("playButtonSound", &MainMenuScript::playButtonSound)
      .Field("oceanSound", &MainMenuScript::oceanSound)
      .Field("didud", &MainMenuScript::didud)
      .State("adsManager", &MainMenuScript::adsManager)
      .Method("PlayClicked", &MainMenuScript::PlayClicked)
      .Method("SettingsClicked", &MainMenuScript::SettingsClicked)
      .Method("FBLikedClicked", &MainMenuScript::FBLikedClicked)
      .Method("RateUsClicked", &MainMenuScript::RateUsClicked)
      .Method("MoreAppsClicked", &MainMenuScript::MoreAppsClicked)
      .Method("PPClicked", &MainMenuScript::PPClicked)
      .Method("SfxClicked", &MainMenuScript::SfxClicked)
      .Method("MfxClicked", &MainMenuScript::MfxClicked)
      .Method("ShowDidud", &MainMenuScript::ShowDidud)
      .Method("ShowRewardDialog", &MainMenuScript::ShowRewardDialog);
}

void MainMenuScript::OnStart() {
  Runtime& rt = GetRuntime();
  PrefsStore& prefs = rt.Prefs();
  // The delay and the slide together bring this object to local y 0 at 1.55 s.
  rt.Tweens().MoveLocalAxis(Owner(), Axis::Y, 0.0f, 0.55f).Delay(1.0).Ease(Ease::OutExpo);

  ShowIfOff(prefs, saved::kSfx, {sfxBtn, sfxEnabled, sfxDisabled});
  ShowIfOff(prefs, saved::kMfx, {mfxBtn, mfxEnabled, mfxDisabled});

  if (!rt.FindWithTag(kMusicTag) && !saved::MusicOff(prefs)) CreateMusicObject(rt);
  // Has to come before the advert below, which uses the handle this fills.
  FindOrCreateAdsManager();

  if (Constansts::isFromGamePlay) {
    if (AdsManager* ads = adsManager.Get()) ads->ShowAdmobInterstitial();
    rateRoutine_ = StartRoutine(ShowRateDialog());
  }
  // Not 0 means the first-run reward has been paid, so only one of the two dialogs can be due on a
  // visit. The reward records no day, so the next visit still makes the daily check.
  if (saved::Read(prefs, saved::kNewUser) != 0) {
    StartRoutine(ShowDailyBonusDialog());
  } else {
    Invoke("ShowRewardDialog", 1.0);
  }
  saved::Write(prefs, saved::kFirstTime, 1);
  // Cleared after its last use above, so a later visit from another screen does not repeat the
  // advert and the prompt.
  Constansts::isFromGamePlay = false;
}

void MainMenuScript::FindOrCreateAdsManager() {
  Runtime& rt = GetRuntime();
  if (Object* existing = rt.Find(AdsManager::kObjectName)) {
    adsManager = existing->GetComponent<AdsManager>();
    if (AdsManager* ads = adsManager.Get()) ads->ShowBanner();
    return;
  }
  // The first visit after the game starts makes the facade; it lives until the game ends.
  Object* made = rt.Instantiate(AdsManager::kPrefab);
  if (!made) return;
  rt.KeepAlive(*made);
  // The lookup above goes by this name: without it, the next visit would make a second facade.
  made->SetName(AdsManager::kObjectName);
  adsManager = made->GetComponent<AdsManager>();
}

void MainMenuScript::ShowRewardDialog() {
  SetActive(rewardDialog, true);
  // One batch: the reward is never marked given without its coins, nor paid twice.
  GetRuntime().Prefs().Batch([](PrefsBatch& batch) {
    batch.SetInt(saved::kNewUser.name, 1);
    // Sets the balance outright instead of adding to it.
    batch.SetInt(saved::kCoins.name, kFirstRunCoins);
  });
}

Routine MainMenuScript::ShowDailyBonusDialog() {
  co_await Wait(1.0);
  Runtime& rt = GetRuntime();
  PrefsStore& prefs = rt.Prefs();
  // Only the day of the month counts: the 5th of March and the 5th of April look alike.
  const int today = rt.Device().Today().day;
  // The rate prompt is left waiting on this path, so it can still open two seconds later.
  if (today == saved::Read(prefs, saved::kDay)) {
    ShowDidud();
    co_return;
  }
  SetActive(dailyBonusDialog, true);
  // One batch: a bonus is never paid without its day being recorded, nor the reverse.
  const int coins = saved::AddCoins(saved::Read(prefs, saved::kCoins), kDailyBonusCoins);
  prefs.Batch([&](PrefsBatch& batch) {
    batch.SetInt(saved::kDay.name, today);
    batch.SetInt(saved::kCoins.name, coins);
  });
  // The rate prompt would open over the bonus.
  rateRoutine_.Stop();
}

Routine MainMenuScript::ShowRateDialog() {
  co_await Wait(3.0);
  // Tested once, when the wait ends: a prompt held back by the quit confirmation does not come
  // later in this visit.
  if (!IsActive(exitDialog)) SetActive(rateDialog, true);
}

// The setting is read at each click, so flipping the effects switch counts from the very next
// sound.
void MainMenuScript::Click(const Weak<AudioSource>& player) const {
  if (!saved::EffectsOn(GetRuntime().Prefs())) return;
  if (AudioSource* source = player.Get()) source->Play();
}

void MainMenuScript::PlayClicked(Object*) {
  Click(playButtonSound);
  LoadThroughLoadingScreen(GetRuntime(), scene::kModeSelection);
}

// The music panel's state decides for both, which keeps the two panels in step. With no music
// panel, each click takes the opening branch.
void MainMenuScript::SettingsClicked() {
  Click(buttonSound);
  Object* musicPanel = ParentOf(mfxBtn);
  Object* effectsPanel = ParentOf(sfxBtn);
  if (musicPanel && musicPanel->ActiveSelf()) {
    // Each panel slides out and switches itself off.
    musicPanel->SendMessage("AnimateOut");
    if (effectsPanel) effectsPanel->SendMessage("AnimateOut");
  } else {
    if (musicPanel) musicPanel->SetActive(true);
    if (effectsPanel) effectsPanel->SetActive(true);
  }
}

void MainMenuScript::FBLikedClicked() {
  Click(buttonSound);
  OpenSettingsLink(GetRuntime(), "links.social");
}

void MainMenuScript::RateUsClicked(Object*) {
  Click(buttonSound);
  OpenSettingsLink(GetRuntime(), "links.store");
}

void MainMenuScript::MoreAppsClicked() {
  Click(buttonSound);
  OpenSettingsLink(GetRuntime(), "links.moreGames");
}

void MainMenuScript::PPClicked() {
  Click(buttonSound);
  OpenSettingsLink(GetRuntime(), "links.privacyPolicy");
}

void MainMenuScript::SfxClicked() {
  // The click is heard only when switching the effects on.
  if (FlipSwitch(GetRuntime().Prefs(), saved::kSfx, {sfxBtn, sfxEnabled, sfxDisabled}))
    Click(buttonSound);
}

void MainMenuScript::MfxClicked() {
  Runtime& rt = GetRuntime();
  Object* music = rt.FindWithTag(kMusicTag);
  AudioSource* player = music ? music->GetComponent<AudioSource>() : nullptr;
  if (FlipSwitch(rt.Prefs(), saved::kMfx, {mfxBtn, mfxEnabled, mfxDisabled})) {
    // There may be no music object yet, as OnStart makes none while the music is off.
    if (music) {
      if (player) player->Play();
      SetActive(oceanSound, true);
    } else {
      CreateMusicObject(rt);  // it plays by itself
    }
  } else {
    // Stopped but kept, so the next switch-on finds the object and plays it again.
    if (player) player->Stop();
    SetActive(oceanSound, false);
  }
}

void MainMenuScript::ShowDidud() {
  SetActive(didud, true);
}

void MainMenuScript::OnUpdate() {
  if (!GetRuntime().Input().GetKeyDown("Escape")) return;
  // At most one of the three closes, then the quit confirmation opens over what is left.
  if (IsActive(rateDialog)) {
    SetActive(rateDialog, false);
  } else if (IsActive(dailyBonusDialog)) {
    SetActive(dailyBonusDialog, false);
    // The shark is held back while the bonus shows, so closing the dialog has to bring it out; the
    // rate prompt holds nothing back.
    ShowDidud();
  } else if (IsActive(rewardDialog)) {
    SetActive(rewardDialog, false);
    ShowDidud();
  }
  // Pressing Escape again does not close the confirmation.
  if (!IsActive(exitDialog)) SetActive(exitDialog, true);
}

}  // namespace didud
