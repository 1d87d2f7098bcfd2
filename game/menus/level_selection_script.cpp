/*
 * Builds the level list from the saved progress and turns a choice of level into a scene change.
 * On start it opens the unlocked entries, lights their stars, makes the music object if it is
 * missing and wanted, and counts the visit. The chosen level travels in Constansts::levelNum,
 * which has to be set before the level scene loads.
 */
#include "game/menus/level_selection_script.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "game/ads/ads_manager.h"
#include "game/audio/music_object.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "game/state/scene_flow.h"

namespace didud {

void LevelSelectionScript::Describe(TypeBuilder<LevelSelectionScript>& type) {
  type.Field("levels", &LevelSelectionScript::levels)
      .Field("rateDialog", &LevelSelectionScript::rateDialog)
      .Field("buttonSound", &LevelSelectionScript::buttonSound)
      .State("adsManager", &LevelSelectionScript::adsManager)
      .Method("LevelClicked", &LevelSelectionScript::LevelClicked)
      .Method("PlayClicked", &LevelSelectionScript::PlayClicked)
      .Method("BackClicked", &LevelSelectionScript::BackClicked)
      .Method("CancelClicked", &LevelSelectionScript::CancelClicked);
}

void LevelSelectionScript::OnCreated() {
  adsManager = FindAdsManager(GetRuntime());
  if (AdsManager* ads = adsManager.Get()) ads->ShowBanner();
}

void LevelSelectionScript::OnStart() {
  Runtime& rt = GetRuntime();
  PrefsStore& prefs = rt.Prefs();
  SetLevelStats();
  adsManager = FindAdsManager(rt);
  // Has to come before the flag is cleared below, so the prompt comes once per return from a
  // level.
  if (Constansts::isFromGamePlay) StartRoutine(ShowRateDialog());
  if (!rt.FindWithTag(kMusicTag) && !saved::MusicOff(prefs)) CreateMusicObject(rt);
  saved::Write(prefs, saved::kRateCount, saved::Read(prefs, saved::kRateCount) + 1);
  Constansts::isFromGamePlay = false;
}

// Locks are only switched off here and stars only on, so an entry shows right only if the scene
// starts with its lock on and its stars off.
void LevelSelectionScript::SetLevelStats() {
  Runtime& rt = GetRuntime();
  Object* entries = levels.Get();
  if (!entries) {
    rt.Log().Error("{}: LevelSelectionScript: field 'levels' names no object", Owner().Path());
    return;
  }
  const PrefsStore& prefs = rt.Prefs();
  // An upper bound of at least 1 keeps the clamp below valid for an empty list. With 10 entries, a
  // saved 0 becomes 1 and a saved 25 becomes 10.
  const int count = static_cast<int>(entries->ChildCount());
  // A damaged save shows as the nearest sensible value: level 1 is always open.
  const int unlocked =
      std::clamp(saved::Read(prefs, saved::kUnlockedLevels), 1, std::max(count, 1));
  for (int i = 0; i < count; ++i) {
    Object* entry = entries->Child(static_cast<size_t>(i));
    const int stars = std::clamp(
        prefs.GetInt(saved::LevelStarsKey(i + 1), saved::kLevelStarsFallback), 0, kMaxStars);
    // The save counts levels from 1 and i counts from 0: with 3 unlocked, i = 0, 1 and 2 are open
    // and i = 3 is not.
    const bool open = unlocked - 1 >= i;
    if (Object* lock = entry->FindChild("Lock"); lock && open) lock->SetActive(false);
    // The lock keeps taps off a locked level; the keys and the gamepad must not reach it
    // either.
    if (Button* button = entry->GetComponentInChildren<Button>(true)) button->interactable = open;
    Object* row = entry->FindChild("Stars");
    if (!row) {
      rt.Log().Error("{}: level entry {} has no \"Stars\"", entries->Path(), i + 1);
      continue;
    }
    // An entry with fewer star children than its rating lights those it has.
    for (int k = 0; k < stars && k < static_cast<int>(row->ChildCount()); ++k)
      row->Child(static_cast<size_t>(k))->SetActive(true);
  }
}

Routine LevelSelectionScript::ShowRateDialog() {
  co_await Wait(0.5);
  if (Object* prompt = rateDialog.Get()) prompt->SetActive(true);
}

void LevelSelectionScript::Click() const {
  if (!saved::EffectsOn(GetRuntime().Prefs())) return;
  if (AudioSource* player = buttonSound.Get()) player->Play();
}

void LevelSelectionScript::LevelClicked(int levelNum) {
  Click();
  // Stored first, because PlayClicked starts whichever level is stored.
  Constansts::levelNum = levelNum;
  // PlayClicked starts the same click again: one click is heard.
  PlayClicked();
}

// Both ways into a level end here, so adCount rises by one per start.
void LevelSelectionScript::PlayClicked() {
  Click();
  ++Constansts::adCount;
  LoadThroughLoadingScreen(GetRuntime(), scene::kLevel);
}

void LevelSelectionScript::BackClicked() {
  Click();
  GetRuntime().LoadScene(scene::kMainMenu);
}

void LevelSelectionScript::CancelClicked() {
  Click();
}

}  // namespace didud
