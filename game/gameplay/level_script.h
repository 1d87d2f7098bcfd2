#pragma once
// The score of the level being played: fish eaten, coins collected, oil barrels thrown out,
// the opponent's health and, in the crocodile fight, both fighters' bars. Each level's
// content group carries its own tracker, set up for that level, on the object tagged
// "Level"; the shark's contact rules and coin pickups call it on every contact that counts.
// Meeting an objective switches on the level-complete dialog, whose own component takes
// over; losing the fight switches on the level-failed dialog.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class CrocodileScript;
class Image;
class Text;

class LevelScript : public Component {
 public:
  static constexpr const char* kTypeName = "LevelScript";
  static void Describe(TypeBuilder<LevelScript>& type);

  bool isFishEatLevel = false;
  Weak<Object> fishBar;
  Weak<Text> fishText;
  int numOfFish = 0;
  /// Optional: the ambient fish, switched off where fish are counted.
  Weak<Object> envFish;
  /// The fish-removing trigger, switched off where fish are counted.
  Weak<Object> whaleFishDetector;
  int fishCount = 0;
  bool isCoinsCollectLevel = false;
  Weak<Object> coinsBar;
  Weak<Text> coinsText;
  int numOfCoins = 0;
  int coinsCount = 0;
  bool isBarrelCollectLevel = false;
  Weak<Object> barrelsBar;
  Weak<Text> barrelsText;  ///< barrels still to throw
  int numOfBarrels = 0;
  int barrelsCount = 0;  ///< barrels still to throw; numOfBarrels from scene start
  /// Optional: the opponent's health panel; set only on the diver's and crocodile's levels.
  Weak<Object> diverHealthObj;
  Weak<Text> diverHealthText;
  /// 0..1, the diver's or the crocodile's: a level has one opponent.
  float diverHealth = 1;
  /// Its horizontal scale is the health.
  Weak<Object> diverHealthBar;
  Weak<Object> healths;  ///< the fight panel with both bars
  Weak<Image> didudHealth;
  Weak<Image> bloodEffect;
  /// Optional: set only where the shark fights the crocodile.
  Weak<Image> crocodileHealth;
  Weak<CrocodileScript> crocodileScript;
  Weak<Object> youWin;   ///< optional
  Weak<Object> youLose;  ///< optional
  Weak<Object> fightText;
  /// The scene's "Didud", found at scene start.
  Weak<Object> didud;
  Weak<Object> mapCamera;
  Weak<Object> levelCompleteDialog;
  Weak<Object> levelFailedDialog;

  void UpdateFishCount();
  void UpdateCoinsCount();
  void UpdateBarrelCount();
  /// `health` is the damage, a fraction of full health; "Dead" goes to "Diver" at 0.
  void UpdateDiverHealth(float health);
  /// The same health as the diver's; "Dead" goes to "Croc" at 0.
  void UpdateCrocHealth(float health);
  /// One exchange of the crocodile fight; both arguments are damage fractions.
  void UpdateHealths(float _didudHealth, float _crocodileHealth);
  /// The fight's opening banner: in after 0.25 s, a pulse, out 1.5 s later.
  void ShowFight();

  void OnStart() override;

 private:
  void ShowLevelComplete();
  void ShowLevelFailed();
  void CheckForLevelComplete();
  void HitOpponent(float health, const char* opponent);
};

}  // namespace didud
