#pragma once
// The level-complete dialog. Its first activation does a won level's bookkeeping at once:
// the level is marked complete, its coin reward paid, its star rating and the next level's
// unlock stored (one write, all or nothing). 3.5 s later the pop-up gives way to the result
// panel, which slides in with the dialog-in sound, and an interstitial is asked for; on
// even levels the rate prompt takes over the screen 4 s after the activation. Next,
// Restart, Main menu and Levels leave the level.

#include <string>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace didud {

class AdsManager;
class AudioSource;
class Text;
class TimeScript;

class LevelCompleteScript : public Component {
 public:
  static constexpr const char* kTypeName = "LevelCompleteScript";
  static void Describe(TypeBuilder<LevelCompleteScript>& type);

  Weak<TimeScript> timer;  ///< its time left rates the win
  Weak<Text> levelText;
  Weak<Text> coinsText;  ///< the balance after the reward
  Weak<Object> levelCompletePopup;
  Weak<Object> gameUI;  ///< the play controls, hidden once the panel comes in
  Weak<Object> dialog;  ///< the sliding result panel
  Weak<Object> bg;
  Weak<Object> rateDialog;
  // Looked up at the start.
  Weak<Object> menu;  ///< the child "Menu" of the panel, holding the buttons
  Weak<Object> sheet;
  Weak<AudioSource> buttonSound;
  Weak<AdsManager> adsManager;
  SoundRef dialogIn;
  SoundRef dialogOut;
  Weak<AudioSource> dialogSound;  ///< on the dialog's own object

  /// The rating of a win with `timeLeft` seconds on a countdown that started at
  /// `levelTime`: the whole seconds left, compared with the level's time.
  static int StarRating(float timeLeft, float levelTime);

  void NextLevelClicked();
  void RestartClicked();
  void MainMenuClicked();
  void LevelsClicked();
  /// Stops each button of the menu and puts it back at its start on the left.
  void DisMissAnimation();

  void OnStart() override;

 private:
  Routine ShowDialog(double delay);
  Routine ShowRateDialog();
  /// What every button does first: the click, and the level no longer decided.
  void Leave();
  void LogEvent(const std::string& eventName);
};

}  // namespace didud
