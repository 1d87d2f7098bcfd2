#pragma once
// The level-failed dialog. Its first activation slides its panel (the child "Dialog") in
// with the dialog-in sound, asks for an interstitial and reports the failure; its buttons
// restart the level or go to the main menu or level selection.

#include <string>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdsManager;
class AudioSource;
class Text;

class LevelFailScript : public Component {
 public:
  static constexpr const char* kTypeName = "LevelFailScript";
  static void Describe(TypeBuilder<LevelFailScript>& type);

  Weak<Text> levelText;
  // Looked up at the start.
  Weak<Object> menu;  ///< the panel's child "Menu"
  Weak<Object> sheet;
  Weak<AudioSource> buttonSound;
  Weak<AdsManager> adsManager;
  SoundRef dialogIn;
  SoundRef dialogOut;
  Weak<AudioSource> dialogSound;  ///< on the dialog's own object

  void RestartClicked();
  void MainMenuClicked();
  void LevelsClicked();
  /// A hook the scene may wire; it does nothing.
  void WatchAdClicked() {}

  void OnStart() override;

 private:
  /// What every button does first: the click, and the level no longer decided.
  void Leave();
};

}  // namespace didud
