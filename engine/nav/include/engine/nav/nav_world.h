#pragma once
// Navigation meshes and the agents that walk them. At each scene load the mesh is built
// from the objects marked NavWalkable; NavMeshAgent components join a crowd on it and
// move their objects in the navigation step of every frame (after routines and delayed
// calls, before tweens).

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/frame_system.h"
#include "engine/core/fwd.h"

namespace didud {

class NavMeshAgent;

/// How the mesh is built from the walkable geometry; copied, never kept by reference.
struct NavMeshDef {
  float cellSize = 0.5f;     ///< units; the horizontal grain of the mesh (smaller: finer, slower)
  float cellHeight = 0.2f;   ///< units; the mesh surface may sit up to this much above the geometry
  float agentHeight = 2.0f;  ///< units of clear space a surface needs above it
  float agentRadius = 0.5f;  ///< units the mesh keeps away from walls and ledges
  float agentMaxClimb = 0.9f;   ///< units; the highest step the mesh climbs
  float agentMaxSlope = 45.0f;  ///< degrees; steeper triangles are not walkable
  int regionMinSize = 8;        ///< cells across; smaller islands are dropped
  int regionMergeSize = 20;     ///< cells across; smaller regions merge into their neighbours
  float edgeMaxLength = 12.0f;  ///< units; longest polygon edge along a border
  float edgeMaxError = 1.3f;    ///< cells a simplified border may stray from the voxels
  /// Units between the height samples of a detail mesh. 0 builds none: agents ride the
  /// polygons' planes, which cut across bumps smaller than a polygon: 0.8 units off the
  /// bench seabed on average, against 0.45 with samples 3 apart for a few percent more build.
  float detailSampleDistance = 0.0f;
  float detailSampleMaxError = 1.0f;  ///< units; only with detail samples
  int tileSize = 64;                  ///< cells per tile side; tiles are built in parallel
  int buildThreads = 0;               ///< 0: one per hardware thread, at most 4
};

/// How hard agents try to steer around one another.
enum class AvoidanceQuality { None, Low, Medium, High };

/// The crowd that moves the agents; copied, never kept by reference.
struct CrowdDef {
  /// Agents before the crowd grows; growing doubles it and re-seats every agent in place.
  int capacity = 128;
  float maxAgentRadius = 2.0f;  ///< units; a larger agent grows the crowd the same way
  AvoidanceQuality avoidance = AvoidanceQuality::Low;
  float avoidanceRangeInRadii = 4.0f;  ///< how far, in its own radii, an agent looks for others
  /// Half size (units) of the box searched for the mesh around an agent joining it and
  /// around a destination (after the agent's baseOffset is taken off).
  glm::vec3 searchExtents{2.0f, 8.0f, 2.0f};
};

class NavWorld : public FrameSystem {
 public:
  explicit NavWorld(Runtime& runtime);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  /// Takes effect at the next build (scene load or Rebuild).
  void SetMeshDef(const NavMeshDef& def);
  const NavMeshDef& GetMeshDef() const { return meshDef_; }
  /// Takes effect at once: the crowd is made again and every agent re-seated where it
  /// stands, keeping its destination.
  void SetCrowdDef(const CrowdDef& def);
  const CrowdDef& GetCrowdDef() const { return crowdDef_; }

  /// Builds the mesh now from the active, enabled NavWalkable objects (run at each scene
  /// load). Agents join the new mesh at the next navigation step, keeping their
  /// destinations. False when there is nothing walkable (no mesh, not logged) or the
  /// build fails (no mesh, logged).
  bool Rebuild();
  bool HasMesh() const;
  int TileCount() const;
  int PolygonCount() const;
  /// The nearest mesh point within the box of `halfExtents` (units) around `point`;
  /// empty off the mesh or without one.
  std::optional<glm::vec3> SamplePosition(glm::vec3 point, glm::vec3 halfExtents) const;
  /// Agents walking the mesh now: running, and seated in the crowd by a navigation step.
  int AgentCount() const;

  void Animate(double gameSeconds) override;
  void SceneLoaded() override;

 private:
  friend class NavMeshAgent;
  struct Detour;

  // Called by NavMeshAgent.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void SubmitDestination(NavMeshAgent& agent);
  bool PathPending(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;

  void MakeCrowd(int capacity, float maxRadius);
  void SeatWaitingAgents();
  void Seat(NavMeshAgent& agent);
  void PrepareStep(NavMeshAgent& agent, float dt);
  void FinishStep(NavMeshAgent& agent, float dt);

  Runtime& runtime_;
  NavMeshDef meshDef_;
  CrowdDef crowdDef_;
  std::unique_ptr<Detour> detour_;
  /// Running agents; each knows its index here, so leaving is a swap with the last.
  std::vector<NavMeshAgent*> agents_;
  uint64_t step_ = 0;  // navigation steps so far, to keep per-step caches honest
};

/// Registers this folder's component types.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace didud
