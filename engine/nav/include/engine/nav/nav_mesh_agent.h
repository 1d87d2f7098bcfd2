#pragma once
// An object that walks the navigation mesh toward a destination. While it runs, the
// agent owns its object's scene position and heading: each navigation step puts the
// object on the mesh (raised by baseOffset) and turns it toward where it is going.
// The fields are read at every step, so changing one takes effect at the next.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class NavMeshAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";
  static void Describe(TypeBuilder<NavMeshAgent>& type);

  float speed = 3.5f;             ///< units/s at full pace
  float acceleration = 8.0f;      ///< units/s²; also the deceleration when braking
  float angularSpeed = 120.0f;    ///< degrees/s the object turns toward its travel
  float stoppingDistance = 0.0f;  ///< units short of the destination where it stops
  /// On: slows down so as to stop at the destination. Off: full speed into it.
  bool autoBraking = true;
  float baseOffset = 0.0f;  ///< units the object is held above the mesh surface
  float radius = 0.5f;      ///< units kept from other agents (walls keep NavMeshDef's radius)
  float height = 2.0f;      ///< units; agents overlap only if their heights do

  /// Scene position to go to; the mesh point under it (baseOffset taken off) becomes the
  /// goal. The path is computed at the next navigation step or later; until then
  /// PathPending() is true. A point away from the mesh is ignored (and logged, once per
  /// agent).
  void SetDestination(glm::vec3 point);
  /// The last point given to SetDestination, as given.
  glm::vec3 Destination() const { return destination_; }
  bool HasDestination() const { return hasDestination_; }
  /// Stopped: stands still at once, keeping its path and destination; released, it
  /// accelerates along the path again.
  void SetStopped(bool stopped);
  bool IsStopped() const { return stopped_; }
  /// True from SetDestination until the path to it is known.
  bool PathPending() const;
  /// Units along the path to the goal; 0 without a destination (or off the mesh), the
  /// distance left once arrived, and infinity while the path is pending.
  float RemainingDistance() const;
  /// Units/s as of the last navigation step; zero when standing.
  glm::vec3 Velocity() const { return velocity_; }
  /// Seated on the mesh: it has joined the crowd and moves.
  bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavWorld;

  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool destinationSent_ = false;  // handed to the crowd, which computes the path
  bool arrived_ = false;
  bool stopped_ = false;
  bool warned_ = false;             // the log has heard why this agent stands still
  bool destinationWarned_ = false;  // ... and of a destination away from the mesh
  bool registered_ = false;
  int registryIndex_ = -1;  // in NavWorld::agents_
  int crowdIndex_ = -1;     // in the Detour crowd; -1 until seated
  glm::vec3 velocity_{0.0f};
  glm::vec3 stepStart_{0.0f};  // mesh position before this step's move
  float arrivedRemaining_ = 0.0f;
  mutable uint64_t remainingStep_ = ~uint64_t{0};  // the step remainingCache_ belongs to
  mutable float remainingCache_ = 0.0f;
};

}  // namespace didud
