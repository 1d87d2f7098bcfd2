#pragma once
// A turntable: while it is on, its object turns about its own up axis at a steady rate.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class RotateScript : public Component {
 public:
  static constexpr const char* kTypeName = "RotateScript";
  static void Describe(TypeBuilder<RotateScript>& type);

  float speed = 1.0f;  ///< degrees per second of game time
  bool canRotate = false;

  void RotateCar(bool flag) { canRotate = flag; }

  void OnUpdate() override;
};

}  // namespace didud
