/*
 * Takes the crocodile through a timed opening and then round a looping route. Start schedules a
 * bite and a delayed turn; the end of the turn calls RunSwim, which sets doSwim and obtains the
 * agent, and only then do updates ask for the next waypoint on each arrival. The route itself and
 * the death roll are left to the patrol helpers.
 */
#include "game/creatures/crocodile_script.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/tween/tween_manager.h"
#include "game/creatures/patrol.h"

namespace didud {

namespace {
constexpr double kSnapDelay = 0.6;
constexpr glm::vec3 kSetOffTurn{0, 85, 0};
constexpr float kTurnSeconds = 0.5f;
constexpr double kTurnDelay = 1.5;
}  // namespace

void CrocodileScript::Describe(TypeBuilder<CrocodileScript>& type) {
  type.Field("path", &CrocodileScript::path)
      .Field("objDialog", &CrocodileScript::objDialog)
      .Field("levelFailedDialog", &CrocodileScript::levelFailedDialog)
      .Field("points", &CrocodileScript::points)
      .State("destPoint", &CrocodileScript::destPoint)
      .State("doSwim", &CrocodileScript::doSwim)
      .State("agent", &CrocodileScript::agent)
      .State("_anim", &CrocodileScript::_anim)
      .Method("Dead", &CrocodileScript::Dead)
      .Method("Snap", &CrocodileScript::Snap)
      .Method("ShowLevelFailed", &CrocodileScript::ShowLevelFailed);
}

void CrocodileScript::OnStart() {
  Object* model = Owner().Child(0);
  _anim = model ? model->GetComponent<ClipPlayer>() : nullptr;
  // With these constants the bite comes at 0.6 s, the turn runs from 1.5 to 2.0 s, and the swim
  // clip starts as the turn ends.
  Invoke("Snap", kSnapDelay);
  // The tween may outlast this component, so its callback holds a weak handle and gives up if that
  // is empty; a captured raw pointer could dangle by then.
  Weak<CrocodileScript> self(this);
  GetRuntime()
      .Tweens()
      .RotateLocal(Owner(), kSetOffTurn, kTurnSeconds)
      .Delay(kTurnDelay)
      .OnComplete([self] {
        CrocodileScript* croc = self.Get();
        if (!croc) return;
        if (ClipPlayer* anim = croc->_anim.Get()) anim->Play("swim");
        croc->RunSwim();
        croc->agent = croc->Owner().GetComponent<NavMeshAgent>();
      });
}

void CrocodileScript::Snap() {
  if (ClipPlayer* anim = _anim.Get()) anim->Play("biteLow");
  if (auto* audio = Owner().GetComponent<AudioSource>()) audio->Play();
}

void CrocodileScript::RunSwim() {
  if (Object* dialog = objDialog.Get()) dialog->SetActive(true);
  doSwim = true;
  agent = patrol::SetOff(*this, path);
  // The first destination has to be set here, as OnUpdate only reacts to an arrival.
  if (NavMeshAgent* swimmer = agent.Get()) patrol::GotoNextPoint(path, destPoint, *swimmer);
}

void CrocodileScript::OnUpdate() {
  NavMeshAgent* swimmer = agent.Get();
  if (doSwim && swimmer && patrol::AtWaypoint(*swimmer))
    patrol::GotoNextPoint(path, destPoint, *swimmer);
}

void CrocodileScript::Dead() {
  // The agent handle stays empty until the crocodile sets off, so a death before that takes the
  // agent from the owner instead.
  NavMeshAgent* swimmer = agent ? agent.Get() : Owner().GetComponent<NavMeshAgent>();
  if (swimmer) swimmer->SetStopped(true);
  // CrocodileFight::SwimOn tests this switch, so a return to swimming still pending from a bite
  // does not restart the clip on a dead crocodile.
  if (ClipPlayer* anim = _anim.Get()) anim->SetEnabled(false);
  patrol::RollBellyUp(Owner());
}

void CrocodileScript::ShowLevelFailed() {
  if (Object* dialog = levelFailedDialog.Get()) dialog->SetActive(true);
}

}  // namespace didud
