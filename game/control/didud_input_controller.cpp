#include "game/control/didud_input_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sfx.h"
#include "game/control/swim_steering.h"
#include "game/state/constansts.h"

namespace didud {

namespace {

// The bite trigger is cleared this long after the press, entered or not, so a press that
// comes while the controller cannot bite yet is not kept for later.
constexpr double kAttackRelease = 0.1;

float Wrap360(float x) {
  x = x - std::floor(x / 360.0f) * 360.0f;
  return std::clamp(x, 0.0f, 360.0f);
}

// Adds the run-time handler to the Button on `target`; false when there is none to add to.
template <class F>
bool OnButton(const Weak<Object>& target, F&& add) {
  Object* object = target.Get();
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return false;
  add(*button);
  return true;
}

}  // namespace

void DidudInputController::Describe(TypeBuilder<DidudInputController>& type) {
  type.Field("rotationSpeed", &DidudInputController::rotationSpeed)
      .Field("moveSpeed", &DidudInputController::moveSpeed)
      .Field("strength", &DidudInputController::strength)
      .Field("swimButton", &DidudInputController::swimButton)
      .Field("attackButton", &DidudInputController::attackButton)
      .Field("attackSound", &DidudInputController::attackSound)
      .Field("sfx", &DidudInputController::sfx)
      .State("_animator", &DidudInputController::_animator)
      .State("moveInput", &DidudInputController::moveInput)
      .State("isSwimPressed", &DidudInputController::isSwimPressed)
      .State("moveValue", &DidudInputController::moveValue)
      .State("_rigidBody", &DidudInputController::_rigidBody)
      .State("isTimerStarted", &DidudInputController::isTimerStarted)
      .State("attack", &DidudInputController::attack)
      .Method("SwimPressed", &DidudInputController::SwimPressed)
      .Method("SwimReleased", &DidudInputController::SwimReleased)
      .Method("AttackPressed", &DidudInputController::AttackPressed)
      .Method("AttackReleased", &DidudInputController::AttackReleased);
}

DidudInputController::DidudInputController() : attack(Animator::StringToHash("Attack")) {}

void DidudInputController::OnStart() {
  _animator = Owner().GetComponent<Animator>();
  _rigidBody = Owner().GetComponent<Rigidbody>();
  AppLog& log = GetRuntime().Log();
  if (!_animator) log.Error("{}: DidudInputController: no Animator on the shark", Owner().Path());
  if (!_rigidBody) log.Error("{}: DidudInputController: no Rigidbody on the shark", Owner().Path());
  if (!sfx) log.Error("{}: DidudInputController: field 'sfx' names no Sfx", Owner().Path());

  // Every shark of the level shares these buttons and they may outlive this one, so the
  // handlers hold the controller weakly.
  Weak<DidudInputController> self(this);
  bool swim = OnButton(swimButton, [&](Button& b) {
    b.AddPointerDownHandler([self] {
      if (DidudInputController* c = self.Get()) c->SwimPressed();
    });
    b.AddPointerUpHandler([self] {
      if (DidudInputController* c = self.Get()) c->SwimReleased();
    });
  });
  if (!swim)
    log.Error("{}: DidudInputController: field 'swimButton' names no object with a Button",
              Owner().Path());
  // A bite is one press: nothing listens for the attack button going up.
  bool bite = OnButton(attackButton, [&](Button& b) {
    b.AddPointerDownHandler([self] {
      if (DidudInputController* c = self.Get()) c->AttackPressed();
    });
  });
  if (!bite)
    log.Error("{}: DidudInputController: field 'attackButton' names no object with a Button",
              Owner().Path());
}

void DidudInputController::OnUpdate() {
  Rigidbody* body = _rigidBody.Get();
  if (Constansts::isLevelFail || Constansts::isLevelComplete) {
    // Every frame, not once: whatever ends the level, the shark must not drift on.
    if (body) body->SetKinematic(true);
    return;
  }

  Runtime& rt = GetRuntime();
  InputState& input = rt.Input();
  float dt = rt.Time().DeltaF();
  Object& shark = Owner();

  moveInput = rt.Ui().JoystickAxes();
  swim::Steer(shark, moveInput, rotationSpeed, rt.Ui().JoystickHeld(), dt);

  Animator* animator = _animator.Get();
  if (!isSwimPressed) {
    // The keys and the trigger drive the shark only while the swim button shows, as the
    // button itself does: not under the title card or the briefing.
    Object* button = swimButton.Get();
    moveValue = button && button->ActiveInHierarchy() ? input.GetAxis("Vertical") : 0;
    // Only full forward deflection counts as swimming for the animation.
    if (animator) animator->SetBool("Swim", static_cast<int>(moveValue) > 0);
    if (moveValue != 0) StartTimerOnce();
  }

  if (body) body->SetVelocity(swim::Velocity(shark, moveInput, moveValue, moveSpeed));

  if (input.GetKeyDown("Space")) AttackPressed();
}

void DidudInputController::SwimPressed() {
  isSwimPressed = true;
  moveValue = 1;
  if (Animator* animator = _animator.Get()) animator->SetBool("Swim", true);
  StartTimerOnce();
}

void DidudInputController::StartTimerOnce() {
  if (isTimerStarted) return;
  // Set even when there is no timer to tell: a level without one never asks again.
  isTimerStarted = true;
  if (Object* time = GetRuntime().Find("Time")) time->SendMessage("StartTimer");
}

void DidudInputController::SwimReleased() {
  isSwimPressed = false;
  moveValue = 0;
  if (Animator* animator = _animator.Get()) animator->SetBool("Swim", false);
}

void DidudInputController::AttackPressed() {
  Animator* animator = _animator.Get();
  // Mid-bite presses are dropped, sound and all, so mashing the button does not stack bites.
  if (animator && animator->CurrentStateName(0) == "Attack") return;
  if (animator) animator->SetTrigger(attack);
  Invoke("AttackReleased", kAttackRelease);
  if (Sfx* service = sfx.Get()) service->PlaySound(attackSound);
}

void DidudInputController::AttackReleased() {
  if (Animator* animator = _animator.Get()) animator->SetBool(attack, false);
}

float DidudInputController::ClampAngle(float angle, float min, float max) {
  angle = Wrap360(angle);
  min = Wrap360(min);
  max = Wrap360(max);

  // Folding both sides of 180 onto 0..180 lets one strict comparison tell which side of
  // the bound the angle is on, whichever half of the circle each of them lies in.
  float tmin = min > 180 ? min - 180 : min;
  float tangle = angle > 180 ? angle - 180 : angle;
  bool inverse = (min > 180) != (angle > 180);
  bool passes = inverse ? tangle < tmin : tangle > tmin;
  if (!passes) angle = min;

  tangle = angle > 180 ? angle - 180 : angle;
  float tmax = max > 180 ? max - 180 : max;
  inverse = (angle > 180) != (max > 180);
  passes = inverse ? tangle > tmax : tangle < tmax;
  if (!passes) angle = max;

  return angle;
}

}  // namespace didud
