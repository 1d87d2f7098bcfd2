#pragma once
// The victory camera: when it is switched on it takes its place behind the shark, plays
// the victory sound a second later and circles the shark once, then opens the
// level-complete dialog and stays where it is. In the level it hangs under that dialog, so
// it circles during the dialog's wait; it is the camera drawn while it is active.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class LevelCompleteCameraOrbitScript : public Component {
 public:
  static constexpr const char* kTypeName = "LevelCompleteCameraOrbitScript";
  static void Describe(TypeBuilder<LevelCompleteCameraOrbitScript>& type);

  float x = 0;        ///< yaw, degrees; the circle is done at 359
  float xspeed = 90;  ///< degrees of yaw per second
  float distance = 10;
  /// The "CenterOfMass" child of the object tagged "Car", found at each enabling.
  Weak<Object> target;
  bool stopCamera = false;  ///< the circle is done; never reset
  Weak<Object> levelCompleteDialog;
  /// The circle keeps between these heights, so it never dips into the sand nor rises out
  /// of the water, wherever the shark won.
  float floorY = -1e9f;
  float ceilingY = 1e9f;

  void OnEnabled() override;
  void OnUpdate() override;

 private:
  Routine PlayVictorySound();
  Routine TakeSnapshot(double wait);
};

}  // namespace didud
