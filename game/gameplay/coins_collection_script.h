#pragma once
// Takes the coins the shark swims through. In a challenge level a coin is gone for good
// and the tracker counts it. In the free mode each coin pays 100 into the saved balance
// at once and comes back: the coins stand in two parallel sets, "Coins" and "Free Coins",
// and taking one brings back its partner (same child index) in the other set 8 s later.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;
class LevelScript;

class CoinsCollectionScript : public Component {
 public:
  static constexpr const char* kTypeName = "CoinsCollectionScript";
  static void Describe(TypeBuilder<CoinsCollectionScript>& type);

  SoundRef coinAudio;
  Weak<AudioSource> _audioSource;
  // Run-time state, found at scene start.
  /// The tracker on the object tagged "Level".
  Weak<LevelScript> levelScript;
  /// Free mode only: the set "Coins", beside "Free Coins" under one parent.
  Weak<Object> coins;
  Weak<Object> freeCoins;

  void OnStart() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  /// After 8 s of game time shows child `coinNum` of `coinsContainer`.
  Routine GenerateCoin(Weak<Object> coinsContainer, int coinNum);
};

}  // namespace didud
