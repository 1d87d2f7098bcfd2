#include "game/gameplay/time_script.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/gameplay/level_manager_script.h"
#include "game/state/constansts.h"
#include "game/state/levels_data.h"

namespace didud {

void TimeScript::Describe(TypeBuilder<TimeScript>& type) {
  type.Field("timeText", &TimeScript::timeText)
      .State("gameTime", &TimeScript::gameTime)
      .Field("levelManager", &TimeScript::levelManager)
      .State("start", &TimeScript::start)
      .Method("StartTimer", &TimeScript::StartTimer);
}

void TimeScript::StartTimer() {
  start = true;
}

std::string TimeScript::FormatTime(float seconds) {
  const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
  return text;
}

void TimeScript::ShowTime() {
  if (Text* label = timeText.Get()) label->text = FormatTime(gameTime);
}

void TimeScript::OnStart() {
  gameTime = LevelsData().GetLevelTime(Constansts::levelNum - 1);
  ShowTime();
}

void TimeScript::OnUpdate() {
  if (Constansts::isLevelComplete || Constansts::isLevelFail || !start) return;
  // Game time, so the pause menu's near-zero time scale holds the countdown too.
  gameTime -= GetRuntime().Time().DeltaF();
  ShowTime();
  if (gameTime <= 0) {
    // Setting the flag first stops the shark, the back key and this countdown, so the
    // time-up sequence starts once.
    Constansts::isLevelFail = true;
    // Stopped as well: a dialog that clears the flag on its way out of the level must not
    // find the countdown failing the level again in the same frame.
    start = false;
    if (Text* label = timeText.Get()) label->text = "00:00";
    if (LevelManagerScript* manager = levelManager.Get()) manager->LevelFailed();
  }
}

}  // namespace didud
