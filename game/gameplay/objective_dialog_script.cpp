#include "game/gameplay/objective_dialog_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/state/constansts.h"
#include "game/state/levels_data.h"
#include "game/state/saved_progress.h"

namespace didud {

void ObjectiveDialogScript::Describe(TypeBuilder<ObjectiveDialogScript>& type) {
  type.Field("dialog", &ObjectiveDialogScript::dialog)
      .Field("bg", &ObjectiveDialogScript::bg)
      .Field("objText", &ObjectiveDialogScript::objText)
      .Field("okButton", &ObjectiveDialogScript::okButton)
      .Field("autoType", &ObjectiveDialogScript::autoType)
      .Field("gameplayUI", &ObjectiveDialogScript::gameplayUI)
      .Field("buttonSound", &ObjectiveDialogScript::buttonSound)
      .State("tapCount", &ObjectiveDialogScript::tapCount)
      .Method("OkClicked", &ObjectiveDialogScript::OkClicked)
      .Method("EmptyAreaClicked", &ObjectiveDialogScript::EmptyAreaClicked)
      .Method("TypeObjectiveText", &ObjectiveDialogScript::TypeObjectiveText);
}

namespace {
void SetActive(const Weak<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}
}  // namespace

void ObjectiveDialogScript::OnStart() {
  // The diver and the crocodile open this dialog too, in scenes where the level manager
  // may not have written the objective.
  if (Constansts::levelObj.empty())
    Constansts::levelObj = LevelsData().GetLevelObjective(Constansts::levelNum);
  if (Text* label = objText.Get()) label->text = Constansts::levelObj;
  if (AutoType* typer = autoType.Get()) {
    // Through a handle: the typer may outlive this dialog, and a finished run must not call
    // into a destroyed one.
    Weak<ObjectiveDialogScript> self(this);
    subscription_ = typer->OnComplete.Add([self] {
      if (ObjectiveDialogScript* dialogScript = self.Get()) dialogScript->showOkButton();
    });
  }
  StartRoutine(ShowDialog(0.5));
}

void ObjectiveDialogScript::OnDestroyed() {
  if (AutoType* typer = autoType.Get()) typer->OnComplete.Remove(subscription_);
}

Routine ObjectiveDialogScript::ShowDialog(double delay) {
  co_await Wait(delay);
  // The level's intro camera would otherwise keep drawing over the briefing.
  if (Object* introCamera = GetRuntime().Find("Objec Camera")) introCamera->SetActive(false);
  SetActive(bg, true);
  SetActive(dialog, true);
  if (Object* panel = dialog.Get()) {
    GetRuntime()
        .Tweens()
        .MoveLocal(*panel, {0.0f, 0.0f, 0.0f}, 0.55f)
        .Delay(0.2)
        .Ease(Ease::OutExpo)
        .OnComplete(*this, "TypeObjectiveText");
  }
}

void ObjectiveDialogScript::TypeObjectiveText() {}

void ObjectiveDialogScript::showOkButton() {
  SetActive(okButton, true);
}

void ObjectiveDialogScript::EmptyAreaClicked() {
  ++tapCount;
  // The first tap is taken as the player still reading; the second means "done".
  if (tapCount != 2) return;
  if (AutoType* typer = autoType.Get()) typer->StopTyping();
  if (Text* label = objText.Get()) label->text = Constansts::levelObj;
  SetActive(okButton, true);
}

void ObjectiveDialogScript::OkClicked() {
  if (saved::EffectsOn(GetRuntime().Prefs()))
    if (AudioSource* click = buttonSound.Get()) click->Play();
  tapCount = 0;
  SetActive(gameplayUI, true);
  Owner().SetActive(false);
}

}  // namespace didud
