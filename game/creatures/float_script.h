#pragma once
// Bobs a screen element up and down without end: each swing goes to a new random height
// above where the element stood when the scene started, and back.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class FloatScript : public Component {
 public:
  static constexpr const char* kTypeName = "FloatScript";
  static void Describe(TypeBuilder<FloatScript>& type);

  /// Turns the target height into a swing's time: |target / speed| seconds. So the time
  /// follows where the element hangs, not how far it goes.
  float speed = 250;
  int min = -5;    ///< the random offset's lowest value
  int max = 10;    ///< one past its highest
  float yPos = 0;  ///< the element's anchored height at the scene's start

  void OnStart() override;

 private:
  void FloatAnimation();
};

}  // namespace didud
