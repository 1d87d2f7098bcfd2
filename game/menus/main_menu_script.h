#pragma once
// The main menu. It slides in, makes sure the music and the ads facade exist (both outlive
// every scene), greets the player with the first-run reward or the day's bonus, and after
// a level shows an interstitial and later the rate prompt. Its buttons go on to mode
// selection, switch the sound effects and the music, fold the settings panels and open
// the four outside links; the back key closes a greeting or the rate prompt and asks
// whether to quit.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdsManager;
class AudioSource;
class Image;

class MainMenuScript : public Component {
 public:
  static constexpr const char* kTypeName = "MainMenuScript";
  static void Describe(TypeBuilder<MainMenuScript>& type);

  /// The balance a new player starts with, replacing whatever was stored.
  static constexpr int kFirstRunCoins = 500;
  static constexpr int kDailyBonusCoins = 10;

  /// Its parent is one of the two settings panels.
  Weak<Image> sfxBtn;
  /// Its parent is the other settings panel.
  Weak<Image> mfxBtn;
  PictureRef sfxEnabled;
  PictureRef sfxDisabled;
  PictureRef mfxEnabled;
  PictureRef mfxDisabled;
  Weak<Object> rateDialog;
  Weak<Object> exitDialog;
  Weak<Object> dailyBonusDialog;
  Weak<Object> rewardDialog;
  Weak<AudioSource> buttonSound;
  Weak<AudioSource> playButtonSound;
  /// The menu's ocean ambience; it follows the music switch.
  Weak<Object> oceanSound;
  /// The menu's shark, shown once no greeting is in the way.
  Weak<Object> didud;
  /// Found, or made on the first visit, when the menu starts.
  Weak<AdsManager> adsManager;

  void PlayClicked(Object* button);
  void SettingsClicked();
  void FBLikedClicked();
  void RateUsClicked(Object* button);
  void MoreAppsClicked();
  void PPClicked();
  void SfxClicked();
  void MfxClicked();
  void ShowDidud();

  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine ShowRateDialog();
  Routine ShowDailyBonusDialog();
  void ShowRewardDialog();
  /// The click, if effects are on.
  void Click(const Weak<AudioSource>& player) const;
  void FindOrCreateAdsManager();

  RoutineHandle rateRoutine_;
};

}  // namespace didud
