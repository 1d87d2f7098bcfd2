#pragma once
// Keeps the shark in the water it can play in: the seabed is a floor everywhere, past its edge
// too; the surface is a ceiling; and the seabed's square edge is a soft wall, which takes the
// outward part of the swim away bit by bit and turns the shark back toward the middle. A shark
// that is outside (a script put it above the water) is brought back in gently, straight to the
// nearest point inside, where no content stands. It acts after the controller has set the
// frame's velocity, on the shark's own rigid body.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class Rigidbody;

class WaterBoundsScript : public Component {
 public:
  static constexpr const char* kTypeName = "WaterBoundsScript";
  static void Describe(TypeBuilder<WaterBoundsScript>& type);

  float floorY = -67.5f;      ///< lowest height of the shark's centre: the seabed, and its plane
  float ceilingY = 78.0f;     ///< highest: just under the surface
  float halfSize = 495.0f;    ///< the edge, this far from the middle along x and z
  float softWall = 40.0f;     ///< how far inside the edge the wall starts to act
  float turnRate = 120.0f;    ///< degrees per second the wall turns the shark at the edge
  float returnSpeed = 30.0f;  ///< units per second a shark outside comes back in

  void OnStart() override;
  void OnAfterUpdate() override;

 private:
  Weak<Rigidbody> body_;
};

}  // namespace didud
