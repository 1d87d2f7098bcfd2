#pragma once
// The pause dialog of a level. The pause button and the back key open it; once its panel
// has slid in the game runs at a time scale of 0.00005 (not 0) and the ocean ambience is
// off. It offers Resume, Restart (through a confirmation), Main menu, Levels and the
// level's two sound switches; every way out puts the time scale back to 1 before the
// scene changes.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween.h"

namespace didud {

class AdsManager;
class AudioSource;
class Image;
class Text;

class PauseScript : public Component {
 public:
  static constexpr const char* kTypeName = "PauseScript";
  static void Describe(TypeBuilder<PauseScript>& type);

  /// While the dialog is up.
  static constexpr double kPausedTimeScale = 0.00005;

  Weak<Object> dialog;  ///< the sliding panel
  Weak<Text> levelText;
  Weak<Image> sfxBtn;
  Weak<Image> mfxBtn;
  PictureRef sfxEnabled;
  PictureRef sfxDisabled;
  PictureRef mfxEnabled;
  PictureRef mfxDisabled;
  Weak<AudioSource> buttonSound;
  Weak<Object> MainMenuDialog;  ///< a confirmation; while one is up the dialog ignores
  Weak<Object> RestartDialog;   ///< PauseClicked and ResumeClicked
  SoundRef dialogIn;
  SoundRef dialogOut;  ///< played on Resume
  // Looked up when the dialog is first shown.
  Weak<AudioSource> dialogSound;
  Weak<AdsManager> adsManager;
  Weak<Object> music;
  Weak<Object> oceanAmbience;  ///< "Underwater_Audio", when the level has one

  void PauseClicked();
  void ResumeClicked();
  void RestartClicked();
  void MainMenuClicked();
  void LevelsClicked();
  void SfxClicked();
  void MfxClicked();
  /// The end of the slide in.
  void PauseEverything();
  /// The end of the slide out.
  void HideDialog();

  void OnCreated() override;
  void OnEnabled() override;

 private:
  bool Confirming() const;
  void SwitchAmbience(bool on);

  Tween slideIn_;
};

}  // namespace didud
