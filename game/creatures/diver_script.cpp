/*
 * Takes a swimmer through a delayed turn, a patrol and a death. OnStart only queues the turn; when
 * that completes, its callback finds the model's animator and RunSwim takes the agent, sets doSwim
 * and picks the first target. From then on OnUpdate polls the agent and asks the patrol helpers
 * for another waypoint whenever one is reached, with destPoint keeping the place in the route
 * between calls. Dead stops the agent and hands the model to the belly-up tweens.
 */
#include "game/creatures/diver_script.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_manager.h"
#include "game/audio/sound_script.h"
#include "game/creatures/patrol.h"

namespace didud {

namespace {
// The turn it makes before setting off, and when.
constexpr glm::vec3 kSetOffTurn{0, 85, 0};
constexpr float kTurnSeconds = 0.5f;
constexpr double kTurnDelay = 1.0;
}  // namespace

void DiverScript::Describe(TypeBuilder<DiverScript>& type) {
  type.Field("path", &DiverScript::path)
      .Field("objDialog", &DiverScript::objDialog)
      .Field("levelFailedDialog", &DiverScript::levelFailedDialog)
      .Field("points", &DiverScript::points)
      .State("destPoint", &DiverScript::destPoint)
      .State("doSwim", &DiverScript::doSwim)
      .State("agent", &DiverScript::agent)
      .State("_anim", &DiverScript::_anim)
      .Method("Dead", &DiverScript::Dead)
      .Method("ShowLevelFailed", &DiverScript::ShowLevelFailed);
}

// The swim begins 1.5 s after the start: 1.0 s of delay plus 0.5 s of turning.
void DiverScript::OnStart() {
  Weak<DiverScript> self(this);
  GetRuntime()
      .Tweens()
      .RotateLocal(Owner(), kSetOffTurn, kTurnSeconds)
      .Delay(kTurnDelay)
      .OnComplete([self] {
        // The callback runs long after OnStart has returned, so it holds a weak handle; a diver
        // destroyed in the meantime gives null and the rest is skipped.
        DiverScript* diver = self.Get();
        if (!diver) return;
        Object* model = diver->Owner().Child(0);
        diver->_anim = model ? model->GetComponent<Animator>() : nullptr;
        if (Animator* anim = diver->_anim.Get()) anim->SetBool("Swim", true);
        diver->RunSwim();
        diver->agent = diver->Owner().GetComponent<NavMeshAgent>();
      });
}

void DiverScript::RunSwim() {
  if (Object* dialog = objDialog.Get()) dialog->SetActive(true);
  doSwim = true;
  agent = patrol::SetOff(*this, path);
  // This also moves destPoint on, so it then names the waypoint after the one being swum to.
  if (NavMeshAgent* swimmer = agent.Get()) patrol::GotoNextPoint(path, destPoint, *swimmer);
}

void DiverScript::OnUpdate() {
  NavMeshAgent* swimmer = agent.Get();
  if (doSwim && swimmer && patrol::AtWaypoint(*swimmer))
    patrol::GotoNextPoint(path, destPoint, *swimmer);
}

void DiverScript::Dead() {
  // Killed before it set off, it has no agent of its own in hand yet.
  NavMeshAgent* swimmer = agent ? agent.Get() : Owner().GetComponent<NavMeshAgent>();
  if (swimmer) swimmer->SetStopped(true);
  // The handle is empty until the turn has completed, and stays so for a diver with no child.
  if (Animator* anim = _anim.Get()) anim->SetEnabled(false);
  if (auto* sound = Owner().GetComponent<SoundScript>()) sound->PlaySound();
  patrol::RollBellyUp(Owner());
}

void DiverScript::ShowLevelFailed() {
  if (Object* dialog = levelFailedDialog.Get()) dialog->SetActive(true);
}

}  // namespace didud
