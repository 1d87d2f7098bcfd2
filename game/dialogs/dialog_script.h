#pragma once
// The yes/no confirmation the pause dialog opens: it takes the pause dialog's place, its
// yes buttons restore the game's speed and go to the main menu or restart the level, and
// Not now hands back to the pause dialog.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;

class DialogScript : public Component {
 public:
  static constexpr const char* kTypeName = "DialogScript";
  static void Describe(TypeBuilder<DialogScript>& type);

  Weak<Object> dialog;  ///< the sliding panel
  Weak<Object> pauseDialog;
  SoundRef dialogIn;
  SoundRef dialogOut;  ///< played on Not now
  // Looked up at the first activation.
  Weak<AudioSource> dialogSound;  ///< on the confirmation's own object
  Weak<AudioSource> buttonSound;

  void MainMenuClicked();
  void RestartClicked();
  void NotNowClicked();
  void HideDialog();

  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace didud
