/*
 * Steers a swimmer with the joystick and drives it forward from a button or the vertical axis.
 * Each update turns the body first and then derives the velocity from its new heading, so the
 * steering has to precede the velocity. The button methods and the update share isMovePressed and
 * moveValue: while the button is down its 1 stands, otherwise the axis overwrites the value.
 */
#include "game/control/whale_input_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"
#include "game/control/didud_input_controller.h"
#include "game/control/swim_steering.h"
#include "game/state/constansts.h"

namespace didud {

void WhaleInputController::Describe(TypeBuilder<WhaleInputController>& type) {
  type.Field("rotationSpeed", &WhaleInputController::rotationSpeed)
      .Field("moveSpeed", &WhaleInputController::moveSpeed)
      .State("_animator", &WhaleInputController::_animator)
      .State("moveInput", &WhaleInputController::moveInput)
      .State("isMovePressed", &WhaleInputController::isMovePressed)
      .State("moveValue", &WhaleInputController::moveValue)
      .State("_rigidBody", &WhaleInputController::_rigidBody)
      .State("isTimerStarted", &WhaleInputController::isTimerStarted)
      .Method("MovePressed", &WhaleInputController::MovePressed)
      .Method("MoveReleased", &WhaleInputController::MoveReleased);
}

float WhaleInputController::ClampAngle(float angle, float min, float max) {
  return DidudInputController::ClampAngle(angle, min, max);
}

void WhaleInputController::OnStart() {
  _animator = Owner().GetComponent<Animator>();
  _rigidBody = Owner().GetComponent<Rigidbody>();
}

void WhaleInputController::OnUpdate() {
  Rigidbody* body = _rigidBody.Get();
  if (Constansts::isLevelFail || Constansts::isLevelComplete) {
    // From here on input is ignored, and nothing in this class makes the body non-kinematic again.
    if (body) body->SetKinematic(true);
    return;
  }
  Runtime& rt = GetRuntime();
  moveInput = rt.Ui().JoystickAxes();
  swim::Steer(Owner(), moveInput, rotationSpeed, rt.Ui().JoystickHeld(), rt.Time().DeltaF());
  if (!isMovePressed) {
    moveValue = rt.Input().GetAxis("Vertical");
    // The cast cuts toward zero, so the flag turns on only at full deflection: an axis of 0.9
    // gives 0, though the whale already moves at 0.9 of moveSpeed.
    if (Animator* animator = _animator.Get())
      animator->SetBool("Swim", static_cast<int>(moveValue) > 0);
  }
  if (body) body->SetVelocity(swim::Velocity(Owner(), moveInput, moveValue, moveSpeed));
}

void WhaleInputController::MovePressed() {
  isMovePressed = true;
  moveValue = 1;
  if (Animator* animator = _animator.Get()) animator->SetBool("Swim", true);
  if (isTimerStarted) return;
  // Never cleared in this class, so later presses send nothing. Driving with the keys does not
  // pass through here and leaves the timer alone.
  isTimerStarted = true;
  if (Object* time = GetRuntime().Find("Time")) time->SendMessage("StartTimer");
}

void WhaleInputController::MoveReleased() {
  isMovePressed = false;
  // The next update replaces this 0 with the axis value, so a key still held keeps the whale
  // moving.
  moveValue = 0;
  if (Animator* animator = _animator.Get()) animator->SetBool("Swim", false);
}

}  // namespace didud
