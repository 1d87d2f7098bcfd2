#pragma once
// The shark screen: the seven sharks one at a time on their stand, with the shown shark's
// name, abilities, and for one not yet owned its price and the unlock button. Next and
// previous swap the shark on the stand; a purchase takes the coins and gives the shark in
// one write; a rewarded video adds coins; Play goes on with the shown shark, to the free
// mode's level or to level selection. The back key leaves for the main menu whatever is
// open.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;
class Image;
class Sfx;
class Text;

class SelectionScene : public Component {
 public:
  static constexpr const char* kTypeName = "SelectionScene";
  static void Describe(TypeBuilder<SelectionScene>& type);

  static constexpr int kRewardCoins = 100;

  SelectionScene();

  /// Parent of the seven shark models; put in the selection order by name at start.
  Weak<Object> sharks;
  Weak<Object> nextButton;
  Weak<Object> prevButton;
  /// Shown only for an owned shark.
  Weak<Object> playButton;
  /// The lock overlay of a shark not yet owned: its price and the unlock button.
  Weak<Object> didudLockedUI;
  /// The badge that pops up on a purchase.
  Weak<Object> didudUnlocked;
  Weak<Text> coins;
  Weak<Image> name;
  std::vector<PictureRef> nameSprites;
  Weak<Image> price;
  std::vector<PictureRef> pricesSprites;
  Weak<Image> stats;
  std::vector<PictureRef> statsSprites;
  /// The video offer for a player short of coins.
  Weak<Object> watchVideoDialog;
  /// The video offer of the free-coins button.
  Weak<Object> getFreeCoinsDialog;
  /// The purchase confirmation.
  Weak<Object> unlockDialog;
  Weak<AudioSource> oceanAmbientSound;
  /// Takes every tap while the sharks move.
  Weak<Object> blocker;
  SoundRef navBtnSound;
  SoundRef unlockSound;
  Weak<Sfx> sfx;
  SoundRef chimeSound;
  // Run-time state.
  glm::vec3 initialPos{0.0f};
  int selectedDidudNum = 0;
  std::vector<int> prices;

  void NextButtonClicked();
  void PreviousButtonClicked();
  void PlayClicked();
  void UnlockDidudClicked();
  /// The confirmed purchase; it changes nothing while the coins do not cover the price.
  void UnlockDidud();
  void FreeCoinsClicked();
  void GetFreeCoinsBtnClicked();
  void WatchVideoClicked();
  void GetFreeCoinsClicked();
  /// A rewarded video was watched to its end: +100 coins.
  void GiveReward();
  /// The on-screen back button: what the back key does.
  void BackClicked();

  void OnStart() override;
  void OnUpdate() override;

 private:
  /// Refreshes the lock, price, name and abilities of the shown shark.
  void CheckForLock();
  void ShowCoins();
  Object* SharkAt(int index) const;
  int SharkCount() const;
  /// Moves the shown shark to `leaveTo` and brings in shark `next` from where it waits.
  void Swap(int next, glm::vec3 leaveTo);
  /// A rewarded video from the facade, paying GiveReward when watched to its end.
  void AskForVideo();
};

}  // namespace didud
