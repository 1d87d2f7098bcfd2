#pragma once
// Level 9, the one with the most content, in play for the level's benchmarks: past its
// title card and briefing, its countdown held off for as long as any run lasts.

#include "engine/core/object.h"
#include "engine/runtime/headless_runtime.h"
#include "game/gameplay/objective_dialog_script.h"
#include "game/gameplay/time_script.h"
#include "game/state/constansts.h"

namespace didud::bench {

/// Loads level 9's scene into `rt` and plays it to where the player takes over; false when
/// the scene did not load.
inline bool IntoLevelNine(HeadlessRuntime& rt) {
  Constansts::Reset();
  Constansts::levelNum = 9;
  if (!rt.LoadSceneNow("Level")) return false;
  rt.Frames(200);  // past the title card and the briefing's slide
  rt.Find("ObjectiveDialog")->GetComponent<ObjectiveDialogScript>()->OkClicked();
  rt.Find("Time")->GetComponent<TimeScript>()->gameTime = 1e9f;
  return true;
}

}  // namespace didud::bench
