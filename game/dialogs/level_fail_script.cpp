/*
 * Shows a lost level once, at the first start: label, panel, sound, then an interstitial request
 * and a "Failed" event if an ads manager was found. From then on only the button handlers do
 * anything. Each of the three that leave the level calls Leave before asking for a scene, so the
 * shared won and lost flags are already cleared when the load is requested. Restart goes through
 * the loading screen; the other two load their scene directly.
 */
#include "game/dialogs/level_fail_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/dialogs/dialog_support.h"
#include "game/state/constansts.h"
#include "game/state/scene_flow.h"

namespace didud {

namespace {
constexpr float kPanelY = -75;
}  // namespace

void LevelFailScript::Describe(TypeBuilder<LevelFailScript>& type) {
  type.Field("levelText", &LevelFailScript::levelText)
      .State("menu", &LevelFailScript::menu)
      .State("sheet", &LevelFailScript::sheet)
      .State("buttonSound", &LevelFailScript::buttonSound)
      .State("adsManager", &LevelFailScript::adsManager)
      .Field("dialogIn", &LevelFailScript::dialogIn)
      .Field("dialogOut", &LevelFailScript::dialogOut)
      .State("dialogSound", &LevelFailScript::dialogSound)
      .Method("RestartClicked", &LevelFailScript::RestartClicked)
      .Method("MainMenuClicked", &LevelFailScript::MainMenuClicked)
      .Method("LevelsClicked", &LevelFailScript::LevelsClicked)
      .Method("WatchAdClicked", &LevelFailScript::WatchAdClicked);
}

void LevelFailScript::OnStart() {
  // Built once for two texts: level 7 gives the label "Level 7" and the event "Level 7 Failed".
  const std::string level = std::to_string(Constansts::levelNum);
  dialogSound = OwnAudioMutedWithMusic(*this);
  buttonSound = FindButtonSound(*this);
  if (Text* label = levelText.Get()) label->text = "Level " + level;

  // The menu is looked up through the panel, so without a panel it stays empty too. The sound, the
  // ad and the event below still go ahead.
  if (Object* panel = Owner().FindChild("Dialog")) {
    menu = panel->FindChild("Menu");
    SlidePanel(*panel, kPanelY);
  } else {
    ReportUnset(*this, "its panel (the child \"Dialog\")");
  }
  adsManager = FindAds(*this);
  StartRoutine(PlayDialogSound(dialogSound, dialogIn));
  if (AdsManager* ads = adsManager.Get()) {
    ads->ShowAdmobInterstitial();
    ads->LogEvent("Level " + level + " Failed");
  }
}

void LevelFailScript::Leave() {
  PlayClick(buttonSound);
  // PauseScript::PauseClicked refuses to open while either flag is set, so one left on would block
  // the pause button in the next level.
  Constansts::isLevelComplete = false;
  Constansts::isLevelFail = false;
}

void LevelFailScript::RestartClicked() {
  Leave();
  // No "Level " in front of this one.
  if (AdsManager* ads = adsManager.Get())
    ads->LogEvent(std::to_string(Constansts::levelNum) + " Retry");
  // The current scene's own name is passed, so the same level is loaded again.
  LoadThroughLoadingScreen(GetRuntime(), GetRuntime().SceneName());
}

void LevelFailScript::MainMenuClicked() {
  Leave();
  GetRuntime().LoadScene(scene::kMainMenu);
}

void LevelFailScript::LevelsClicked() {
  Leave();
  GetRuntime().LoadScene(scene::kLevelSelection);
}

}  // namespace didud
