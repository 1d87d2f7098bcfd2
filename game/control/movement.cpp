/*
 * Moves an object along its own axes in two ways: one component reads the key axes directly, the
 * other acts on flags and signs that its button methods set between updates. The first also takes
 * numbered screenshots, with the counter kept in the preferences.
 */
#include "game/control/movement.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "game/state/saved_progress.h"

namespace didud {

void Movement::Describe(TypeBuilder<Movement>& type) {
  type.Field("speed", &Movement::speed);
}

void Movement::OnUpdate() {
  Runtime& runtime = GetRuntime();
  InputState& input = runtime.Input();
  Object& viewer = Owner();
  // A step per frame, not per second: the viewer's pace follows the frame rate.
  viewer.Translate({0, 0, speed * input.GetAxis("Vertical")}, Space::Self);
  viewer.Translate({speed * input.GetAxis("Horizontal"), 0, 0}, Space::Self);
  if (!input.GetKeyDown("p")) return;
  int n = saved::Read(runtime.Prefs(), saved::kImgNum);
  std::string name = "Screenshot" + std::to_string(n) + ".png";
  runtime.Device().CaptureScreenshot(name);
  runtime.Log().Info("{}", name);
  // The number goes up only after it has been used: a stored 7 saves Screenshot7.png and leaves 8
  // for the next press.
  saved::Write(runtime.Prefs(), saved::kImgNum, n + 1);
}

void ButtonsMovement::Describe(TypeBuilder<ButtonsMovement>& type) {
  type.Field("speed", &ButtonsMovement::speed)
      .Field("canMove", &ButtonsMovement::canMove)
      .Field("canRotate", &ButtonsMovement::canRotate)
      .Field("moveVal", &ButtonsMovement::moveVal)
      .Field("rotationVal", &ButtonsMovement::rotationVal)
      .Method("ForwardButtonPressed", &ButtonsMovement::ForwardButtonPressed)
      .Method("ForwardButtonReleased", &ButtonsMovement::ForwardButtonReleased)
      .Method("ReverseButtonPressed", &ButtonsMovement::ReverseButtonPressed)
      .Method("ReverseButtonReleased", &ButtonsMovement::ReverseButtonReleased)
      .Method("RightButtonPressed", &ButtonsMovement::RightButtonPressed)
      .Method("RightButtonReleased", &ButtonsMovement::RightButtonReleased)
      .Method("LeftButtonPressed", &ButtonsMovement::LeftButtonPressed)
      .Method("LeftButtonReleased", &ButtonsMovement::LeftButtonReleased);
}

void ButtonsMovement::OnUpdate() {
  Object& mover = Owner();
  // The flags alone decide whether anything moves, since moveVal and rotationVal keep their last
  // sign after a release. The move comes before the turn, so a frame with both travels along the
  // old heading and the new one counts from the next frame.
  if (canMove) mover.Translate({0, 0, moveVal * speed}, Space::Self);
  if (canRotate) mover.Rotate({0, rotationVal * speed, 0}, Space::Self);
}

}  // namespace didud
