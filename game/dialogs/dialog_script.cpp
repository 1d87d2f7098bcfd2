/*
 * Runs a confirmation panel that swaps places with the pause dialog. Creation looks up the sound
 * players, and each opening hides the pause dialog, slides the panel in and queues its sound. The
 * two yes handlers leave the scene through the loading screen, whereas Not now reverses the
 * opening by showing the pause dialog and switching this object off.
 */
#include "game/dialogs/dialog_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/dialogs/dialog_support.h"
#include "game/state/scene_flow.h"

namespace didud {

namespace {
constexpr float kShownY = -30;
}  // namespace

void DialogScript::Describe(TypeBuilder<DialogScript>& type) {
  type.Field("dialog", &DialogScript::dialog)
      .Field("pauseDialog", &DialogScript::pauseDialog)
      .Field("dialogIn", &DialogScript::dialogIn)
      .Field("dialogOut", &DialogScript::dialogOut)
      .State("dialogSound", &DialogScript::dialogSound)
      .State("buttonSound", &DialogScript::buttonSound)
      .Method("MainMenuClicked", &DialogScript::MainMenuClicked)
      .Method("RestartClicked", &DialogScript::RestartClicked)
      .Method("NotNowClicked", &DialogScript::NotNowClicked)
      .Method("HideDialog", &DialogScript::HideDialog);
}

void DialogScript::OnCreated() {
  buttonSound = FindButtonSound(*this);
  dialogSound = OwnAudio(*this);
  // Reported once here; the later uses test the handle and skip without a word.
  if (!pauseDialog) ReportUnset(*this, "pauseDialog");
}

void DialogScript::OnEnabled() {
  if (Object* pause = pauseDialog.Get()) pause->SetActive(false);
  // Opened from the pause, this runs at its near-zero time scale: the panel is best laid
  // out where it slides to.
  if (Object* panel = dialog.Get()) SlidePanel(*panel, kShownY);
  StartRoutine(PlayDialogSound(dialogSound, dialogIn));
}

void DialogScript::MainMenuClicked() {
  PlayClick(buttonSound);
  // The pause left time almost standing still, so the scale goes back to 1 before the next scene
  // is requested.
  GetRuntime().Time().SetScale(1);
  LoadThroughLoadingScreen(GetRuntime(), scene::kMainMenu);
}

void DialogScript::RestartClicked() {
  PlayClick(buttonSound);
  GetRuntime().Time().SetScale(1);
  LoadThroughLoadingScreen(GetRuntime(), GetRuntime().SceneName());
}

void DialogScript::NotNowClicked() {
  PlayClick(buttonSound);
  PlayOnce(dialogSound, dialogOut);
  if (Object* pause = pauseDialog.Get()) pause->SetActive(true);
  Owner().SetActive(false);
}

// Closes without bringing the pause dialog back, unlike NotNowClicked, and plays no sound.
void DialogScript::HideDialog() {
  Owner().SetActive(false);
}

}  // namespace didud
