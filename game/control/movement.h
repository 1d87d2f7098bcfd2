#pragma once
// A free-moving viewer for making screenshots: the keys move it along its own axes, a
// fixed step per frame, and the key "p" saves "Screenshot" + N + ".png" in the data
// folder, counting on under "Img Num" from one run to the next.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class Movement : public Component {
 public:
  static constexpr const char* kTypeName = "Movement";
  static void Describe(TypeBuilder<Movement>& type);

  float speed = 0.1f;  ///< scene units per frame at full deflection

  void OnUpdate() override;
};

/// Moves along its own forward axis and turns about its own up axis while one of its four
/// on-screen buttons is held: a fixed step per frame, speed units or degrees.
class ButtonsMovement : public Component {
 public:
  static constexpr const char* kTypeName = "ButtonsMovement";
  static void Describe(TypeBuilder<ButtonsMovement>& type);

  float speed = 0.1f;
  bool canMove = false;
  bool canRotate = false;
  float moveVal = 1;      ///< 1 forward, -1 back
  float rotationVal = 1;  ///< 1 right, -1 left

  // One flag for both directions: releasing either stops the move, whatever is still held.
  void ForwardButtonPressed() { Drive(canMove, moveVal, 1); }
  void ForwardButtonReleased() { canMove = false; }
  void ReverseButtonPressed() { Drive(canMove, moveVal, -1); }
  void ReverseButtonReleased() { canMove = false; }
  void RightButtonPressed() { Drive(canRotate, rotationVal, 1); }
  void RightButtonReleased() { canRotate = false; }
  void LeftButtonPressed() { Drive(canRotate, rotationVal, -1); }
  void LeftButtonReleased() { canRotate = false; }

  void OnUpdate() override;

 private:
  static void Drive(bool& on, float& value, float direction) {
    on = true;
    value = direction;
  }
};

}  // namespace didud
