/*
 * Settles a won level and then presents the result. OnStart marks the level complete, rates the
 * win, saves it and fills in the texts at once, while the panel, its sound and the interstitial
 * wait in the ShowDialog routine. On even levels a second routine replaces the dialog with the
 * rating prompt. The button handlers all go through Leave, which clears the shared result flags,
 * before they request the next scene.
 */
#include "game/dialogs/level_complete_script.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/dialogs/dialog_support.h"
#include "game/gameplay/time_script.h"
#include "game/state/constansts.h"
#include "game/state/level_win.h"
#include "game/state/levels_data.h"
#include "game/state/saved_progress.h"
#include "game/state/scene_flow.h"

namespace didud {

namespace {

constexpr double kPanelDelay = 3.5;
// Half a second after kPanelDelay, so the panel is already on its way in when the prompt opens.
constexpr double kRateDelay = 4.0;
constexpr float kPanelY = -75;
// Where the menu's buttons wait before they come in from the left.
constexpr float kMenuButtonsX = -238;

// Lets the steps below run with some references unset: an empty handle is skipped.
void SetActive(const Weak<Object>& ref, bool active) {
  if (Object* object = ref.Get()) object->SetActive(active);
}

}  // namespace

void LevelCompleteScript::Describe(TypeBuilder<LevelCompleteScript>& type) {
  type.Field("timer", &LevelCompleteScript::timer)
      .Field("levelText", &LevelCompleteScript::levelText)
      .Field("coinsText", &LevelCompleteScript::coinsText)
      .Field("levelCompletePopup", &LevelCompleteScript::levelCompletePopup)
      .Field("gameUI", &LevelCompleteScript::gameUI)
      .Field("dialog", &LevelCompleteScript::dialog)
      .Field("bg", &LevelCompleteScript::bg)
      .Field("rateDialog", &LevelCompleteScript::rateDialog)
      .State("menu", &LevelCompleteScript::menu)
      .State("sheet", &LevelCompleteScript::sheet)
      .State("buttonSound", &LevelCompleteScript::buttonSound)
      .State("adsManager", &LevelCompleteScript::adsManager)
      .Field("dialogIn", &LevelCompleteScript::dialogIn)
      .Field("dialogOut", &LevelCompleteScript::dialogOut)
      .State("dialogSound", &LevelCompleteScript::dialogSound)
      .Method("NextLevelClicked", &LevelCompleteScript::NextLevelClicked)
      .Method("RestartClicked", &LevelCompleteScript::RestartClicked)
      .Method("MainMenuClicked", &LevelCompleteScript::MainMenuClicked)
      .Method("LevelsClicked", &LevelCompleteScript::LevelsClicked)
      .Method("DisMissAnimation", &LevelCompleteScript::DisMissAnimation);
}

// Compares whole seconds with one and two times levelTime. With levelTime 60, 59.9 left floors to
// 59 and gives 3 stars, 60 to 119 give 2, and 120 or more give 1.
int LevelCompleteScript::StarRating(float timeLeft, float levelTime) {
  // The time left, not the time used: only a win before the countdown has ticked at all
  // keeps the whole starting value and so rates lower.
  const float left = std::floor(timeLeft);
  if (left < levelTime) return 3;
  if (left < 2 * levelTime) return 2;
  return 1;
}

void LevelCompleteScript::OnStart() {
  Runtime& rt = GetRuntime();
  const int level = Constansts::levelNum;
  Constansts::isLevelComplete = true;

  dialogSound = OwnAudioMutedWithMusic(*this);
  buttonSound = FindButtonSound(*this);
  if (Object* panel = dialog.Get()) {
    menu = panel->FindChild("Menu");
    // The handle stays empty in this case, and DisMissAnimation then returns without moving
    // anything.
    if (!menu) ReportUnset(*this, "menu (the panel's child \"Menu\")");
  } else {
    ReportUnset(*this, "dialog");
  }

  if (Text* label = levelText.Get()) label->text = "Level " + std::to_string(level);

  const LevelsData levels;
  int stars = 0;  // no timer to rate by: the stored rating stays as it is
  // The tables count from 0 and levels from 1, hence level - 1 here and for the coins: level 1
  // reads entry 0.
  if (TimeScript* countdown = timer.Get())
    stars = StarRating(countdown->gameTime, levels.GetLevelBestTime(level - 1));
  else
    ReportUnset(*this, "timer");
  // Shows the value RecordLevelWon returns, not the table's figure directly. As the start does not
  // run again after the rating prompt, the win is recorded once per load of the scene.
  const int coins =
      saved::RecordLevelWon(rt.Prefs(), level, levels.GetLevelCoins(level - 1), stars);
  if (Text* label = coinsText.Get()) label->text = std::to_string(coins);

  StartRoutine(ShowDialog(kPanelDelay));
  // Must come before the LogEvent below, which does nothing while the handle is empty. ShowDialog
  // reads the handle only after its 3.5 s wait, so starting that routine first does no harm.
  adsManager = FindAds(*this);
  if (level % 2 == 0) StartRoutine(ShowRateDialog());
  LogEvent("Level " + std::to_string(level) + " Completed");
}

// Everything here is looked up after the wait, through weak handles, so an object destroyed in
// those seconds is simply passed over.
Routine LevelCompleteScript::ShowDialog(double delay) {
  co_await Wait(delay);
  SetActive(levelCompletePopup, false);
  SetActive(bg, true);
  SetActive(gameUI, false);
  if (Object* panel = dialog.Get()) SlidePanel(*panel, kPanelY);
  StartRoutine(PlayDialogSound(dialogSound, dialogIn));
  if (AdsManager* ads = adsManager.Get()) ads->ShowAdmobInterstitial();
}

// Started on even levels only: 2, 4, 6 and so on.
Routine LevelCompleteScript::ShowRateDialog() {
  co_await Wait(kRateDelay);
  SetActive(rateDialog, true);
  // The prompt brings this dialog back when it closes; the start does not run again.
  Owner().SetActive(false);
}

void LevelCompleteScript::LogEvent(const std::string& eventName) {
  if (AdsManager* ads = adsManager.Get()) ads->LogEvent(eventName);
}

// The flags are static and outlive the scene, so they are cleared before any load; otherwise the
// next level would begin marked as complete or failed.
void LevelCompleteScript::Leave() {
  PlayClick(buttonSound);
  Constansts::isLevelComplete = false;
  Constansts::isLevelFail = false;
}

void LevelCompleteScript::NextLevelClicked() {
  Leave();
  // No upper bound: after level 10 comes 11, the free mode.
  const int next = Constansts::levelNum + 1;
  // Stored before the load is requested, so the scene that opens finds the new number: after level
  // 3 it reads 4.
  Constansts::levelNum = next;
  LoadThroughLoadingScreen(GetRuntime(), scene::kSelection);
  LogEvent("Playing Level " + std::to_string(next));
}

void LevelCompleteScript::RestartClicked() {
  Leave();
  // Reloads the current scene with levelNum unchanged, so the same level is played again.
  LoadThroughLoadingScreen(GetRuntime(), GetRuntime().SceneName());
  LogEvent("Level " + std::to_string(Constansts::levelNum) + " Restart");
}

void LevelCompleteScript::MainMenuClicked() {
  Leave();
  LoadThroughLoadingScreen(GetRuntime(), scene::kMainMenu);
}

void LevelCompleteScript::LevelsClicked() {
  Leave();
  // Loads directly, without the loading screen the other buttons go through.
  GetRuntime().LoadScene(scene::kLevelSelection);
}

// Puts the buttons back at their starting x at once, with no slide out.
void LevelCompleteScript::DisMissAnimation() {
  Object* buttons = menu.Get();
  if (!buttons) return;
  for (size_t i = 0; i < buttons->ChildCount(); ++i) {
    Object& button = *buttons->Child(i);
    // A tween still running on the button would overwrite the position set below, so it is ended
    // first.
    GetRuntime().Tweens().KillAll(button);
    const glm::vec3 at = button.LocalPosition();
    button.SetLocalPosition({kMenuButtonsX, at.y, at.z});
  }
}

}  // namespace didud
