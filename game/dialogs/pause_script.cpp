#include "game/dialogs/pause_script.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_switch.h"
#include "game/dialogs/dialog_support.h"
#include "game/state/constansts.h"
#include "game/state/saved_progress.h"
#include "game/state/scene_flow.h"

namespace didud {

namespace {

constexpr float kShownY = -75;
constexpr float kHiddenY = -750;

void SetActive(const Weak<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}

bool ActiveSelf(const Weak<Object>& ref) {
  const Object* object = ref.Get();
  return object && object->ActiveSelf();
}

}  // namespace

void PauseScript::SwitchAmbience(bool on) {
  Object* ambience = oceanAmbience.Get();
  if (!ambience) return;
  ambience->SetActive(on);
  // Switched off, its player stopped, and a player starts by itself only the first time.
  if (auto* player = ambience->GetComponent<AudioSource>(); on && player && !player->IsPlaying())
    player->Play();
}

void PauseScript::Describe(TypeBuilder<PauseScript>& type) {
  type.Field("dialog", &PauseScript::dialog)
      .Field("levelText", &PauseScript::levelText)
      .Field("sfxBtn", &PauseScript::sfxBtn)
      .Field("mfxBtn", &PauseScript::mfxBtn)
      .Field("sfxEnabled", &PauseScript::sfxEnabled)
      .Field("sfxDisabled", &PauseScript::sfxDisabled)
      .Field("mfxEnabled", &PauseScript::mfxEnabled)
      .Field("mfxDisabled", &PauseScript::mfxDisabled)
      .Field("buttonSound", &PauseScript::buttonSound)
      .Field("MainMenuDialog", &PauseScript::MainMenuDialog)
      .Field("RestartDialog", &PauseScript::RestartDialog)
      .Field("dialogIn", &PauseScript::dialogIn)
      .Field("dialogOut", &PauseScript::dialogOut)
      .State("dialogSound", &PauseScript::dialogSound)
      .State("adsManager", &PauseScript::adsManager)
      .State("music", &PauseScript::music)
      .State("oceanAmbience", &PauseScript::oceanAmbience)
      .Method("PauseClicked", &PauseScript::PauseClicked)
      .Method("ResumeClicked", &PauseScript::ResumeClicked)
      .Method("RestartClicked", &PauseScript::RestartClicked)
      .Method("MainMenuClicked", &PauseScript::MainMenuClicked)
      .Method("LevelsClicked", &PauseScript::LevelsClicked)
      .Method("SfxClicked", &PauseScript::SfxClicked)
      .Method("MfxClicked", &PauseScript::MfxClicked)
      .Method("PauseEverything", &PauseScript::PauseEverything)
      .Method("HideDialog", &PauseScript::HideDialog);
}

bool PauseScript::Confirming() const {
  return ActiveSelf(MainMenuDialog) || ActiveSelf(RestartDialog);
}

void PauseScript::OnCreated() {
  Runtime& rt = GetRuntime();
  adsManager = FindAds(*this);
  dialogSound = OwnAudio(*this);
  if (Text* label = levelText.Get()) label->text = "Level " + std::to_string(Constansts::levelNum);
  music = rt.Find("Music");
  oceanAmbience = rt.Find("Underwater_Audio");
  if (!buttonSound) ReportUnset(*this, "buttonSound");
  if (!dialog) ReportUnset(*this, "dialog");
}

void PauseScript::OnEnabled() {
  PrefsStore& prefs = GetRuntime().Prefs();
  SwitchAmbience(false);
  ShowIfOff(prefs, saved::kSfx, {sfxBtn, sfxEnabled, sfxDisabled});
  ShowIfOff(prefs, saved::kMfx, {mfxBtn, mfxEnabled, mfxDisabled});
  if (Object* panel = dialog.Get())
    slideIn_ = SlidePanel(*panel, kShownY).OnComplete(*this, "PauseEverything");
  else
    PauseEverything();
  StartRoutine(PlayDialogSound(dialogSound, dialogIn));
}

void PauseScript::PauseClicked() {
  // Nor once the level is won or lost, as for the back key: the pause button still shows
  // while the level-complete pop-up plays, and a pause then would outlast the level.
  if (Confirming() || Constansts::isLevelComplete || Constansts::isLevelFail) return;
  PlayClick(buttonSound);
  Owner().SetActive(true);
}

void PauseScript::ResumeClicked() {
  if (Confirming()) return;
  PlayClick(buttonSound);
  PlayOnce(dialogSound, dialogOut);
  if (!saved::MusicOff(GetRuntime().Prefs())) SwitchAmbience(true);
  GetRuntime().Time().SetScale(1);
  // The slide out replaces the slide in only once its own wait is over; the slide in must
  // not end in between and freeze the game again.
  slideIn_.Kill();
  if (Object* panel = dialog.Get())
    SlidePanel(*panel, kHiddenY).OnComplete(*this, "HideDialog");
  else
    HideDialog();
}

void PauseScript::RestartClicked() {
  PlayClick(buttonSound);
  SetActive(RestartDialog, true);
}

void PauseScript::MainMenuClicked() {
  PlayClick(buttonSound);
  // As for Resume: a slide in that ends before the scene goes must not slow the next one.
  slideIn_.Kill();
  GetRuntime().Time().SetScale(1);
  LoadThroughLoadingScreen(GetRuntime(), scene::kMainMenu);
}

void PauseScript::LevelsClicked() {
  PlayClick(buttonSound);
  slideIn_.Kill();
  GetRuntime().Time().SetScale(1);
  LoadThroughLoadingScreen(GetRuntime(), scene::kLevelSelection);
}

void PauseScript::SfxClicked() {
  // Switched on: the click is the first sound of the effects coming back.
  if (FlipSwitch(GetRuntime().Prefs(), saved::kSfx, {sfxBtn, sfxEnabled, sfxDisabled}))
    if (AudioSource* click = buttonSound.Get()) click->Play();
}

void PauseScript::MfxClicked() {
  PlayClick(buttonSound);
  SwitchAmbience(FlipSwitch(GetRuntime().Prefs(), saved::kMfx, {mfxBtn, mfxEnabled, mfxDisabled}));
}

void PauseScript::PauseEverything() {
  GetRuntime().Time().SetScale(kPausedTimeScale);
}

void PauseScript::HideDialog() {
  Owner().SetActive(false);
  // The level starts with all its audio paused when effects are off; switched on here,
  // this is where that pause ends.
  if (saved::EffectsOn(GetRuntime().Prefs())) GetRuntime().Audio().SetPaused(false);
}

}  // namespace didud
