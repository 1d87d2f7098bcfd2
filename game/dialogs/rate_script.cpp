/*
 * Runs the rating prompt from its activation to either way of closing. The sounds are looked up
 * once on creation, while the slide in and its sound repeat with each activation. Rate closes the
 * prompt on the spot; Not now starts a slide whose end calls HideDialog. Both paths switch the
 * background object back on if one is set.
 */
#include "game/dialogs/rate_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tween/tween_manager.h"
#include "game/dialogs/dialog_support.h"
#include "game/menus/outside_link.h"
#include "game/state/saved_progress.h"

namespace didud {

namespace {
// The panel travels 590 units between these two heights, from -30 when shown to -620 when hidden.
constexpr float kShownY = -30;
constexpr float kHiddenY = -620;
constexpr const char* kStoreLink = "links.store";
}  // namespace

// "HideDialog" is also the name NotNowClicked gives to its tween, so the two strings have to be
// changed together.
void RateScript::Describe(TypeBuilder<RateScript>& type) {
  type.Field("dialog", &RateScript::dialog)
      .Field("backgroundDialog", &RateScript::backgroundDialog)
      .Field("dialogIn", &RateScript::dialogIn)
      .Field("dialogOut", &RateScript::dialogOut)
      .State("dialogSound", &RateScript::dialogSound)
      .State("buttonSound", &RateScript::buttonSound)
      .Method("RateClicked", &RateScript::RateClicked)
      .Method("NotNowClicked", &RateScript::NotNowClicked)
      .Method("QuitClicked", &RateScript::QuitClicked)
      .Method("HideDialog", &RateScript::HideDialog);
}

void RateScript::OnCreated() {
  buttonSound = FindButtonSound(*this);
  dialogSound = OwnAudio(*this);
  // A missing panel is reported but does not trap the player: NotNowClicked then closes the prompt
  // without a slide.
  if (!dialog) ReportUnset(*this, "dialog");
}

void RateScript::OnEnabled() {
  if (Object* panel = dialog.Get()) SlidePanel(*panel, kShownY);
  StartRoutine(PlayDialogSound(dialogSound, dialogIn));
}

void RateScript::RateClicked() {
  PlayClick(buttonSound);
  Runtime& rt = GetRuntime();
  saved::Write(rt.Prefs(), saved::kDidRate, 1);
  // Rate skips both the slide out and the dialogOut sound, so HideDialog is not involved and the
  // background has to be brought back here.
  Owner().SetActive(false);
  if (Object* background = backgroundDialog.Get()) background->SetActive(true);
  // Stored before the page opens: whether it opens is the platform's business, though a
  // link it refuses is logged.
  OpenSettingsLink(rt, kStoreLink);
}

void RateScript::NotNowClicked() {
  PlayClick(buttonSound);
  PlayOnce(dialogSound, dialogOut);
  // With no panel there is no tween to report its end, so HideDialog has to be called directly.
  if (Object* panel = dialog.Get())
    SlidePanel(*panel, kHiddenY).OnComplete(*this, "HideDialog");
  else
    HideDialog();
}

void RateScript::QuitClicked() {
  GetRuntime().Device().Quit();
}

void RateScript::HideDialog() {
  if (Object* background = backgroundDialog.Get()) background->SetActive(true);
  Owner().SetActive(false);
}

}  // namespace didud
