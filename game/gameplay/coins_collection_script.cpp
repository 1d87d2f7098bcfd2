/*
 * Turns the shark's trigger contacts into coin pickups. The start-up step looks up the level
 * tracker and, in the free mode, the two coin sets; the trigger handler depends on those handles
 * and skips whatever could not be found. A pickup then takes one of two paths by level number:
 * pay, hide and schedule the partner's return, or destroy the coin. Both end up telling the
 * tracker, which keeps the count and decides on completion.
 */
#include "game/gameplay/coins_collection_script.h"

#include <cstddef>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/gameplay/level_script.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"

namespace didud {

namespace {

constexpr int kFreeCoinValue = 100;
constexpr double kCoinReturnSeconds = 8.0;

// Lower case on purpose: the sets are named "Coins", and they are no coins.
bool IsCoin(const Object& object) {
  return object.Name().find("coin") != std::string::npos;
}

}  // namespace

void CoinsCollectionScript::Describe(TypeBuilder<CoinsCollectionScript>& type) {
  type.Field("coinAudio", &CoinsCollectionScript::coinAudio)
      .Field("_audioSource", &CoinsCollectionScript::_audioSource)
      .State("levelScript", &CoinsCollectionScript::levelScript)
      .State("coins", &CoinsCollectionScript::coins)
      .State("freeCoins", &CoinsCollectionScript::freeCoins);
}

void CoinsCollectionScript::OnStart() {
  Runtime& runtime = GetRuntime();
  Object* level = runtime.FindWithTag("Level");
  levelScript = level ? level->GetComponent<LevelScript>() : nullptr;
  if (Constansts::levelNum != kFreeModeLevel) return;
  Object* freeSet = runtime.Find("Free Coins");
  freeCoins = freeSet;
  Object* parent = freeSet ? freeSet->Parent() : nullptr;
  // Without "Free Coins" there is no parent to search, so both handles stay empty: pickups still
  // pay, but no coin comes back.
  coins = parent ? parent->FindChild("Coins") : nullptr;
  if (!coins) {
    runtime.Log().Error("{}: the free mode needs \"Free Coins\" and \"Coins\" under one parent",
                        Owner().Path());
  }
}

void CoinsCollectionScript::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !IsCoin(*contact.other)) return;
  Object& coin = *contact.other;
  Runtime& runtime = GetRuntime();
  if (Constansts::levelNum == kFreeModeLevel) {
    // Paid into the balance the moment it is taken: leaving the level keeps it.
    saved::AddCoins(runtime.Prefs(), kFreeCoinValue);
    if (AudioSource* audio = _audioSource.Get()) audio->PlayOneShot(coinAudio);
    // Hidden, not destroyed: its partner's pickup brings it back.
    coin.SetActive(false);
    if (LevelScript* level = levelScript.Get()) level->UpdateCoinsCount();
    if (Object* set = coin.Parent()) {
      // The index is the only link between partners, and hiding keeps it stable where destroying
      // would shift later siblings. Taking child 3 of "Coins" schedules child 3 of "Free Coins".
      int index = static_cast<int>(coin.SiblingIndex());
      if (set->Name() == "Coins") StartRoutine(GenerateCoin(freeCoins, index));
      if (set->Name() == "Free Coins") StartRoutine(GenerateCoin(coins, index));
    }
    return;
  }
  if (AudioSource* audio = _audioSource.Get()) audio->PlayOneShot(coinAudio);
  runtime.Destroy(coin);
  if (LevelScript* level = levelScript.Get()) level->UpdateCoinsCount();
}

Routine CoinsCollectionScript::GenerateCoin(Weak<Object> coinsContainer, int coinNum) {
  co_await Wait(kCoinReturnSeconds);
  // Looked up only after the wait, since the set may be gone by then.
  Object* set = coinsContainer.Get();
  // A negative number must stop here: cast to size_t, -1 would become a huge index.
  if (!set || coinNum < 0) co_return;
  if (Object* coin = set->Child(static_cast<size_t>(coinNum))) coin->SetActive(true);
}

}  // namespace didud
