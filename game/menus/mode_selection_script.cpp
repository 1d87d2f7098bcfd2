/*
 * Both buttons meet in Choose, which stores the level number in the static Constansts::levelNum
 * before it asks for the scene change. SelectionScene::PlayClicked later compares that number with
 * kFreeModeLevel to decide which scene follows.
 */
#include "game/menus/mode_selection_script.h"

#include "game/audio/sfx.h"
#include "game/gameplay/level_manager_script.h"
#include "game/state/constansts.h"
#include "game/state/scene_flow.h"

namespace didud {

void ModeSelectionScript::Describe(TypeBuilder<ModeSelectionScript>& type) {
  type.Field("sfx", &ModeSelectionScript::sfx)
      .Method("ChallengesClicked", &ModeSelectionScript::ChallengesClicked)
      .Method("FreeModeClicked", &ModeSelectionScript::FreeModeClicked);
}

void ModeSelectionScript::ChallengesClicked() {
  Choose(1);
}

void ModeSelectionScript::FreeModeClicked() {
  Choose(kFreeModeLevel);
}

void ModeSelectionScript::Choose(int level) {
  if (Sfx* service = sfx.Get()) service->PlayButtonSound();
  Constansts::levelNum = level;
  LoadThroughLoadingScreen(GetRuntime(), scene::kSelection);
}

}  // namespace didud
