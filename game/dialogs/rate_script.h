#pragma once
// The prompt that asks the player to rate the game, on every screen that asks: activating
// its object slides its panel in with the dialog-in sound. Rate records that the player
// rated, closes the prompt at once and opens the game's store page; Not now slides the
// panel out; Quit ends the application. Closing brings back the object it was shown over.

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AudioSource;

class RateScript : public Component {
 public:
  static constexpr const char* kTypeName = "RateScript";
  static void Describe(TypeBuilder<RateScript>& type);

  Weak<Object> dialog;  ///< the sliding panel
  /// Optional: activated again when the prompt closes (a host that hid itself for it).
  Weak<Object> backgroundDialog;
  SoundRef dialogIn;
  SoundRef dialogOut;  ///< played on Not now
  // Looked up at the first activation.
  Weak<AudioSource> dialogSound;  ///< on the prompt's own object
  Weak<AudioSource> buttonSound;  ///< of the scene object "ButtonSound"

  void RateClicked();
  void NotNowClicked();
  void QuitClicked();
  /// The end of the Not now slide.
  void HideDialog();

  void OnCreated() override;
  void OnEnabled() override;
};

}  // namespace didud
