#pragma once
// The objective briefing of a challenge level: the panel slides in with the objective
// already written on it, the second tap on its empty area brings up OK, and OK hands over
// to the play controls.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/gameplay/auto_type.h"

namespace didud {

class AudioSource;
class Text;

class ObjectiveDialogScript : public Component {
 public:
  static constexpr const char* kTypeName = "ObjectiveDialogScript";
  static void Describe(TypeBuilder<ObjectiveDialogScript>& type);

  Weak<Object> dialog;  ///< the sliding panel
  Weak<Object> bg;
  Weak<Text> objText;
  Weak<Object> okButton;
  Weak<AutoType> autoType;
  Weak<Object> gameplayUI;
  Weak<AudioSource> buttonSound;
  /// Taps on the empty area since the dialog opened or was last closed.
  int tapCount = 0;

  void OkClicked();
  void EmptyAreaClicked();
  /// Called when the panel has arrived. The objective is already shown in full, so there
  /// is nothing left to type.
  void TypeObjectiveText();

  void OnStart() override;
  void OnDestroyed() override;

 private:
  void showOkButton();
  Routine ShowDialog(double delay);

  CompleteEvent::Id subscription_ = 0;
};

}  // namespace didud
