#include "game/gameplay/level_manager_script.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/constansts.h"
#include "game/state/levels_data.h"
#include "game/state/saved_progress.h"

namespace didud {

void LevelManagerScript::Describe(TypeBuilder<LevelManagerScript>& type) {
  type.Field("sharks", &LevelManagerScript::sharks)
      .Field("sheet", &LevelManagerScript::sheet)
      .Field("levelText", &LevelManagerScript::levelText)
      .Field("levelTextImages", &LevelManagerScript::levelTextImages)
      .Field("objText", &LevelManagerScript::objText)
      .Field("objDialog", &LevelManagerScript::objDialog)
      .Field("pauseDialog", &LevelManagerScript::pauseDialog)
      .Field("gameUI", &LevelManagerScript::gameUI)
      .Field("joyStick", &LevelManagerScript::joyStick)
      .Field("timeUpImage", &LevelManagerScript::timeUpImage)
      .Field("levelFailDialog", &LevelManagerScript::levelFailDialog)
      .Field("progressBarObj", &LevelManagerScript::progressBarObj)
      .Field("freeMode", &LevelManagerScript::freeMode)
      .Field("oceanAmbientSound", &LevelManagerScript::oceanAmbientSound)
      .Field("timeObj", &LevelManagerScript::timeObj)
      .Field("cameraBtn", &LevelManagerScript::cameraBtn)
      .Field("swimButton", &LevelManagerScript::swimButton)
      .Field("attackButton", &LevelManagerScript::attackButton)
      .Method("LevelFailed", &LevelManagerScript::LevelFailed);
}

Object* LevelManagerScript::Need(const Weak<Object>& ref, const char* field) const {
  Object* object = ref.Get();
  if (!object)
    GetRuntime().Log().Error("{}: LevelManagerScript: field '{}' names no object", Owner().Path(),
                             field);
  return object;
}

namespace {

void SetActive(Object* object, bool active) {
  if (object) object->SetActive(active);
}

// The title picture for a level; an entry the scene left out keeps whatever the card had.
const PictureRef* TitleFor(const std::vector<PictureRef>& pictures, int level) {
  int index = level - 1;
  return index >= 0 && index < static_cast<int>(pictures.size()) ? &pictures[index] : nullptr;
}

}  // namespace

void LevelManagerScript::OnCreated() {
  Runtime& rt = GetRuntime();
  const int level = Constansts::levelNum;

  // Every shark starts switched off in the scene; only the chosen one swims.
  if (Object* container = Need(sharks, "sharks")) {
    if (Constansts::selectedDidud >= 0)
      SetActive(container->Child(static_cast<size_t>(Constansts::selectedDidud)), true);
  }

  if (saved::MusicOff(rt.Prefs())) {
    if (AudioSource* ocean = oceanAmbientSound.Get()) {
      ocean->Stop();
      // A player further down the scene wakes after this, and would start on awake.
      ocean->playOnAwake = false;
    }
  }
  // Only an exact 1 means "effects off"; the pause dialog lifts this pause again when it
  // closes with sound on.
  if (saved::SwitchedOff(rt.Prefs(), saved::kSfx)) rt.Audio().SetPaused(true);

  Image* title = levelText.Get();
  if (level == kFreeModeLevel) {
    SetActive(Need(freeMode, "freeMode"), true);
    // The free mode has no objective, so the card loses its whole objective line.
    if (Text* label = objText.Get()) SetActive(label->Owner().Parent(), false);
    if (const PictureRef* picture = TitleFor(levelTextImages, level); picture && title) {
      title->SetPicture(*picture);
      title->SetNativeSize();  // the free-mode title is wider than the level numbers
    }
    SetActive(Need(timeObj, "timeObj"), false);
    if (RectTransform* camera = cameraBtn.Get())
      camera->SetAnchoredPosition({camera->AnchoredPosition().x, -46.0f});
  } else {
    if (level == 1) {
      SetActive(Need(progressBarObj, "progressBarObj"), true);
      // Level 1 is played in the cage's camera only.
      if (RectTransform* camera = cameraBtn.Get()) camera->Owner().SetActive(false);
    }
    if (const PictureRef* picture = TitleFor(levelTextImages, level); picture && title)
      title->SetPicture(*picture);
    if (Text* label = objText.Get()) {
      label->text = LevelsData().GetLevelObjective(level);
      Constansts::levelObj = label->text;
    }
    if (level >= 1) SetActive(Owner().Child(static_cast<size_t>(level - 1)), true);
  }

  Constansts::isFromGamePlay = true;
  StartRoutine(HideSheet());
}

void LevelManagerScript::OnStart() {
  if (Constansts::levelNum == 1) SetActive(Need(joyStick, "joyStick"), false);
  // The controls wait behind the card (and, in challenges, behind the briefing).
  SetActive(Need(gameUI, "gameUI"), false);
}

void LevelManagerScript::OnUpdate() {
  if (!GetRuntime().Input().GetKeyDown("Escape")) return;
  Object* pause = Need(pauseDialog, "pauseDialog");
  if (!pause) return;
  // No pausing over the briefing, nor once the level is decided: its dialogs own the key.
  Object* briefing = objDialog.Get();
  const bool playing = !Constansts::isLevelFail && !Constansts::isLevelComplete &&
                       !(briefing && briefing->ActiveSelf());
  if (!playing) return;
  if (!pause->ActiveSelf()) {
    pause->SetActive(true);
    pause->SendMessage("PauseClicked");
  } else {
    pause->SendMessage("ResumeClicked");
  }
}

void LevelManagerScript::LevelFailed() {
  StartRoutine(ShowLevelFail());
}

Routine LevelManagerScript::HideSheet() {
  co_await Wait(2.0);
  SetActive(Need(sheet, "sheet"), false);
  if (Constansts::levelNum == kFreeModeLevel) {
    SetActive(Need(gameUI, "gameUI"), true);
  } else {
    // The briefing's OK brings up the controls.
    SetActive(Need(objDialog, "objDialog"), true);
  }
}

Routine LevelManagerScript::ShowLevelFail() {
  SetActive(Need(gameUI, "gameUI"), false);
  SetActive(Need(timeUpImage, "timeUpImage"), true);
  co_await Wait(1.25);
  SetActive(Need(timeUpImage, "timeUpImage"), false);
  SetActive(Need(levelFailDialog, "levelFailDialog"), true);
}

}  // namespace didud
