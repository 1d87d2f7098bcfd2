/*
 * The walking character's input is read every frame and kept in v and h, which the physics step
 * passes on to the animator. Separately, the spawner waits in a routine, places the shark and then
 * retires.
 */
#include "game/control/character_control_script.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace didud {

namespace {
constexpr double kSpawnDelay = 0.05;
}  // namespace

void CharacterControlScript::Describe(TypeBuilder<CharacterControlScript>& type) {
  type.State("m_Animator", &CharacterControlScript::m_Animator)
      .State("v", &CharacterControlScript::v)
      .State("h", &CharacterControlScript::h);
}

void CharacterControlScript::OnStart() {
  m_Animator = Owner().GetComponent<Animator>();
}

void CharacterControlScript::OnUpdate() {
  Runtime& runtime = GetRuntime();
  v = runtime.Input().GetAxis("Vertical");
  h = runtime.Input().GetAxis("Horizontal");
  // Any key masks the stick completely for the frame.
  if (v == 0 && h == 0) {
    glm::vec2 stick = runtime.Ui().JoystickAxes();
    h = stick.x;
    v = stick.y;
  }
}

// Steps and frames need not match one to one, so a step uses whatever input the latest frame left.
void CharacterControlScript::OnPhysicsStep() {
  if (Animator* animator = m_Animator.Get()) {
    animator->SetFloat("Walk", v);
    animator->SetFloat("Turn", h);
  }
}

void PlayerSpawnerScript::OnStart() {
  StartRoutine(Spawn());
}

Routine PlayerSpawnerScript::Spawn() {
  co_await Wait(kSpawnDelay);
  if (Object* shark = GetRuntime().Find("Didud")) {
    shark->SetPosition(Owner().Position());
    shark->SetRotation(Owner().Rotation());
  }
  // Comes last, once the place and heading have been read, and happens even when no shark was
  // found.
  Owner().SetActive(false);
}

}  // namespace didud
