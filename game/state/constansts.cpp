/*
 * Puts the process-wide state back to its starting values, which must match the header's
 * initialisers field by field.
 */
#include "game/state/constansts.h"

namespace didud {

void Constansts::Reset() {
  levelNum = 1;
  selectedDidud = 0;
  levelObj.clear();
  isLevelComplete = false;
  isLevelFail = false;
  isGameOver = false;
  SceneToLoad.clear();
  isFromGamePlay = false;
  shownOnStart = false;
  adCount = 0;
  gamePlayAdCount = 1;
  isNeutral = false;
}

}  // namespace didud
