#include "game/dialogs/continue_script.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/control/didud_input_controller.h"
#include "game/gameplay/level_script.h"
#include "game/gameplay/time_script.h"
#include "game/state/constansts.h"

namespace didud {

void ContinueScript::Describe(TypeBuilder<ContinueScript>& type) {
  type.Field("timer", &ContinueScript::timer)
      .Field("gameUI", &ContinueScript::gameUI)
      .Field("timeUpImage", &ContinueScript::timeUpImage)
      .Field("extraTime", &ContinueScript::extraTime)
      .State("continued", &ContinueScript::continued)
      .Method("ContinueFromCrash", &ContinueScript::ContinueFromCrash);
}

void ContinueScript::ContinueFromCrash() {
  if (continued) return;
  continued = true;
  Constansts::isLevelFail = false;
  if (Object* picture = timeUpImage.Get()) picture->SetActive(false);
  // From what was left, never from below zero: a time-up overshoots by up to a frame.
  if (TimeScript* countdown = timer.Get()) {
    // A countdown that ran out stopped there; one that is still running runs on.
    if (countdown->gameTime <= 0) countdown->StartTimer();
    countdown->gameTime = std::max(countdown->gameTime, 0.0f) + extraTime;
  }
  if (Object* controls = gameUI.Get()) controls->SetActive(true);

  // A lost fight left the shark sinking belly up, out of physics and out of control.
  Object& shark = Owner();
  Runtime& rt = GetRuntime();
  rt.Tweens().KillAll(shark);
  const glm::vec3 angles = shark.LocalEulerAngles();
  shark.SetLocalEulerAngles({angles.x, angles.y, 0.0f});
  if (auto* body = shark.GetComponent<Rigidbody>()) body->SetKinematic(false);
  if (auto* controller = shark.GetComponent<DidudInputController>()) controller->SetEnabled(true);
  if (Object* tracked = rt.FindWithTag("Level"))
    if (auto* tracker = tracked->GetComponent<LevelScript>()) {
      if (Image* health = tracker->didudHealth.Get()) health->SetFillAmount(1);
      if (Object* lost = tracker->youLose.Get()) lost->SetActive(false);
    }
}

}  // namespace didud
