#pragma once
// The scene events of level 8's fight, which the crocodile's own component leaves to the
// scene: the fight's banner as the crocodile sets off, and a bite (its "biteLow" clip)
// whenever the shark comes within reach of it, at most one every bitePause seconds, each
// taking biteDamage of the shark's health, so that the fight can be lost. The crocodile's bar in
// the fight panel follows the health the shark's bites take from it.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class CrocodileScript;
class LevelScript;

class CrocodileFight : public Component {
 public:
  static constexpr const char* kTypeName = "CrocodileFight";
  static void Describe(TypeBuilder<CrocodileFight>& type);

  Weak<CrocodileScript> crocodile;
  /// The level's tracker, which keeps both fighters' bars.
  Weak<LevelScript> level;
  float reach = 10;          ///< scene units from the snout to the shark
  float biteDamage = 0.05f;  ///< of the shark's full health, per bite
  float bitePause = 2.5f;    ///< seconds from one bite to the next
  // Run-time state.
  bool fightShown = false;
  double nextBite = 0;  ///< game time of the earliest next bite
  /// The crocodile's health its bar in the fight panel shows.
  float shownHealth = 1;

  void OnUpdate() override;

 private:
  void Bite(LevelScript& tracker);
  void SwimOn();
};

}  // namespace didud
