#include "engine/nav/nav_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_walkable.h"
#include "nav_mesh_builder.h"

namespace didud {

namespace {

struct QueryFree {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdFree {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightPath = 256;
// How near (units, beyond the stopping distance) counts as there; below what a frame's
// step covers even at crawling speed, above float noise on a 400-unit seabed.
constexpr float kArrivalSlack = 0.01f;

glm::vec3 Vec(const float* p) {
  return glm::make_vec3(p);
}

float Distance2D(glm::vec3 a, glm::vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The way ahead of an agent as far as the corners it steers by: their length from its
// position, and whether they run to the end of its path (then `end` is that end).
struct CornerPath {
  float length = 0;
  bool reachesEnd = false;
  glm::vec3 end{0.0f};
};

CornerPath Corners(const dtCrowdAgent& ag) {
  CornerPath out;
  glm::vec3 at = Vec(ag.npos);
  if (ag.ncorners == 0) {
    // Detour drops an end corner within 0.01 of the agent, so nothing but that is left.
    out.end = Vec(ag.corridor.getTarget());
    out.length = glm::distance(at, out.end);
    out.reachesEnd = true;
    return out;
  }
  for (int i = 0; i < ag.ncorners; ++i) {
    glm::vec3 corner = Vec(&ag.cornerVerts[i * 3]);
    out.length += glm::distance(at, corner);
    at = corner;
  }
  out.reachesEnd = ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END;
  out.end = at;
  return out;
}

// The point of segment a-b nearest to p, on the ground plane; `t` is how far along it is.
glm::vec3 NearestOnSegment2D(glm::vec3 a, glm::vec3 b, glm::vec3 p, float& t) {
  glm::vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
  float len2 = glm::dot(ab, ab);
  t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 1.0f;
  return a + (b - a) * t;
}

dtObstacleAvoidanceParams AvoidanceParams(AvoidanceQuality quality) {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = quality == AvoidanceQuality::High ? 7 : 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = quality == AvoidanceQuality::High     ? 3
                    : quality == AvoidanceQuality::Medium ? 2
                                                          : 1;
  return p;
}

void AppendBox(const NavWalkable& walkable, const glm::mat4& toWorld, NavGeometry& out) {
  NavBox box;
  box.centre = glm::vec3(toWorld[3]);
  for (int i = 0; i < 3; ++i) {
    glm::vec3 axis = glm::vec3(toWorld[i]);
    float length = glm::length(axis);
    if (length <= 0) return;  // scaled flat: nothing to stand on
    box.axes[i] = axis / length;
    box.half[i] = std::abs(walkable.size[i]) * 0.5f * length;
  }
  out.boxes.push_back(box);
}

void AppendTriangles(const NavWalkable& walkable, const glm::mat4& toWorld, NavGeometry& out,
                     AppLog& log) {
  const auto& vertices = walkable.Vertices();
  const auto& indices = walkable.Indices();
  if (indices.size() % 3 != 0) {
    log.Error("{}: NavWalkable: {} triangle indices are not whole triangles; left out of the mesh",
              walkable.Owner().Path(), indices.size());
    return;
  }
  for (uint32_t index : indices) {
    if (index >= vertices.size()) {
      log.Error("{}: NavWalkable: triangle index {} is past its {} vertices; left out of the mesh",
                walkable.Owner().Path(), index, vertices.size());
      return;
    }
  }
  int first = static_cast<int>(out.vertices.size() / 3);
  for (glm::vec3 v : vertices) {
    glm::vec3 w = glm::vec3(toWorld * glm::vec4(v, 1.0f));
    out.vertices.insert(out.vertices.end(), {w.x, w.y, w.z});
  }
  const float* world = out.vertices.data() + static_cast<size_t>(first) * 3;
  for (size_t i = 0; i < indices.size(); i += 3) {
    int a = static_cast<int>(indices[i]), b = static_cast<int>(indices[i + 1]),
        c = static_cast<int>(indices[i + 2]);
    glm::vec3 va = Vec(world + a * 3), vb = Vec(world + b * 3), vc = Vec(world + c * 3);
    // Either winding is accepted: a ground triangle is walked on from above.
    if (glm::cross(vb - va, vc - va).y < 0) std::swap(b, c);
    out.triangles.insert(out.triangles.end(), {first + a, first + b, first + c});
  }
}

// The mesh point nearest to `point` inside the box of `halfExtents` around it. Detour
// answers with the nearest polygon whose bounds meet the box, and the point it gives may
// lie well outside the box (a large polygon's bounds reach far); that is no hit here.
dtPolyRef FindOnMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec3 point,
                     glm::vec3 halfExtents, glm::vec3& onMesh) {
  dtPolyRef ref = 0;
  query.findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &onMesh.x);
  glm::vec3 off = glm::abs(onMesh - point);
  if (!ref || off.x > halfExtents.x || off.y > halfExtents.y || off.z > halfExtents.z) return 0;
  return ref;
}

}  // namespace

struct NavWorld::Detour {
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  dtQueryFilter filter;
  int capacity = 0;
  float maxRadius = 0;
  unsigned char flags = 0;  // the crowd's steering options for every agent
  // For the exact remaining distance of paths longer than the corners an agent steers by.
  float straight[kMaxStraightPath * 3];
  unsigned char straightFlags[kMaxStraightPath];
  dtPolyRef straightRefs[kMaxStraightPath];
};

NavWorld::NavWorld(Runtime& runtime) : runtime_(runtime), detour_(std::make_unique<Detour>()) {}

NavWorld::~NavWorld() = default;

void NavWorld::SetMeshDef(const NavMeshDef& def) {
  meshDef_ = def;
}

void NavWorld::SetCrowdDef(const CrowdDef& def) {
  crowdDef_ = def;
  if (detour_->mesh) MakeCrowd(std::max(def.capacity, static_cast<int>(agents_.size())), 0);
}

bool NavWorld::Rebuild() {
  NavGeometry geometry;
  const NavMeshSettings* settings = nullptr;
  runtime_.GetWorld().ForEach([&](Object& object) {
    if (!object.ActiveInHierarchy()) return true;
    for (const auto& component : object.Components()) {
      if (auto* grain = dynamic_cast<NavMeshSettings*>(component.get()))
        if (!settings && grain->IsActiveAndEnabled()) settings = grain;
      auto* walkable = dynamic_cast<NavWalkable*>(component.get());
      if (!walkable || !walkable->IsActiveAndEnabled()) continue;
      glm::mat4 toWorld = object.LocalToWorld();
      if (walkable->HasTriangles())
        AppendTriangles(*walkable, toWorld, geometry, runtime_.Log());
      else
        AppendBox(*walkable, toWorld, geometry);
    }
    return true;
  });

  // The crowd and the query point into the mesh, so they go first.
  detour_->crowd.reset();
  detour_->query.reset();
  detour_->mesh.reset();
  for (NavMeshAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    agent->warned_ = false;
  }
  if (geometry.Empty()) return false;

  std::string error;
  detour_->mesh = BuildNavMesh(geometry, settings ? settings->Applied(meshDef_) : meshDef_, error);
  if (!detour_->mesh) {
    runtime_.Log().Error("scene \"{}\": the navigation mesh did not build: {}",
                         runtime_.SceneName(), error);
    return false;
  }
  detour_->query.reset(dtAllocNavMeshQuery());
  if (!detour_->query || dtStatusFailed(detour_->query->init(detour_->mesh.get(), kQueryNodes))) {
    runtime_.Log().Error("scene \"{}\": the navigation mesh cannot be searched",
                         runtime_.SceneName());
    detour_->query.reset();
    detour_->mesh.reset();
    return false;
  }
  MakeCrowd(std::max(crowdDef_.capacity, static_cast<int>(agents_.size())), 0);
  return detour_->crowd != nullptr;
}

bool NavWorld::HasMesh() const {
  return detour_->crowd != nullptr;
}

int NavWorld::TileCount() const {
  int count = 0;
  if (const dtNavMesh* mesh = detour_->mesh.get())
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
      if (const dtMeshTile* tile = mesh->getTile(i); tile->header) ++count;
  return count;
}

int NavWorld::PolygonCount() const {
  int count = 0;
  if (const dtNavMesh* mesh = detour_->mesh.get())
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
      if (const dtMeshTile* tile = mesh->getTile(i); tile->header) count += tile->header->polyCount;
  return count;
}

std::optional<glm::vec3> NavWorld::SamplePosition(glm::vec3 point, glm::vec3 halfExtents) const {
  if (!detour_->query) return std::nullopt;
  glm::vec3 nearest;
  if (!FindOnMesh(*detour_->query, detour_->filter, point, halfExtents, nearest))
    return std::nullopt;
  return nearest;
}

int NavWorld::AgentCount() const {
  // Counted in the crowd itself, so an agent that left but lingers there shows.
  int count = 0;
  if (dtCrowd* crowd = detour_->crowd.get())
    for (int i = 0; i < crowd->getAgentCount(); ++i) count += crowd->getAgent(i)->active;
  return count;
}

void NavWorld::SceneLoaded() {
  Rebuild();
}

void NavWorld::MakeCrowd(int capacity, float maxRadius) {
  Detour& d = *detour_;
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
  d.crowd.reset(dtAllocCrowd());
  float radius = std::max(maxRadius, crowdDef_.maxAgentRadius);
  capacity = std::max(capacity, 1);
  if (!d.crowd || !d.crowd->init(capacity, radius, d.mesh.get())) {
    runtime_.Log().Error("scene \"{}\": no crowd of {} agents could be made on the mesh",
                         runtime_.SceneName(), capacity);
    d.crowd.reset();
    return;
  }
  d.capacity = capacity;
  d.maxRadius = radius;
  d.flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
  if (crowdDef_.avoidance != AvoidanceQuality::None) {
    d.flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    dtObstacleAvoidanceParams params = AvoidanceParams(crowdDef_.avoidance);
    d.crowd->setObstacleAvoidanceParams(0, &params);
  }
}

void NavWorld::Register(NavMeshAgent& agent) {
  agent.registered_ = true;
  agent.registryIndex_ = static_cast<int>(agents_.size());
  agent.crowdIndex_ = -1;
  agents_.push_back(&agent);
}

void NavWorld::Unregister(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  if (agent.crowdIndex_ >= 0 && detour_->crowd) detour_->crowd->removeAgent(agent.crowdIndex_);
  NavMeshAgent* last = agents_.back();
  agents_[static_cast<size_t>(agent.registryIndex_)] = last;
  last->registryIndex_ = agent.registryIndex_;
  agents_.pop_back();
  agent.registered_ = false;
  agent.registryIndex_ = -1;
  agent.crowdIndex_ = -1;
  agent.hasDestination_ = false;
  agent.destinationSent_ = false;
  agent.arrived_ = false;
  agent.velocity_ = glm::vec3(0.0f);
}

void NavWorld::SeatWaitingAgents() {
  int waiting = 0, seated = 0;
  float largest = 0;
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ >= 0) {
      ++seated;
    } else if (!agent->warned_) {
      ++waiting;
    }
    largest = std::max(largest, agent->radius);
  }
  if (waiting == 0) return;
  if (!detour_->crowd) {
    for (NavMeshAgent* agent : agents_) {
      if (agent->warned_) continue;
      agent->warned_ = true;
      runtime_.Log().Warning(
          "{}: NavMeshAgent: scene \"{}\" has no navigation mesh; it stands still",
          agent->Owner().Path(), runtime_.SceneName());
    }
    return;
  }
  int needed = seated + waiting;
  if (needed > detour_->capacity || largest > detour_->maxRadius) {
    int capacity = detour_->capacity;
    while (capacity < needed) capacity *= 2;
    MakeCrowd(capacity, largest);
    if (!detour_->crowd) return;
  }
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ < 0 && !agent->warned_) Seat(*agent);
}

void NavWorld::Seat(NavMeshAgent& agent) {
  Detour& d = *detour_;
  glm::vec3 at = agent.Owner().Position() - glm::vec3(0, agent.baseOffset, 0);
  glm::vec3 onMesh;
  if (!FindOnMesh(*d.query, d.filter, at, crowdDef_.searchExtents, onMesh)) {
    agent.warned_ = true;
    runtime_.Log().Warning(
        "{}: NavMeshAgent: no navigation mesh near ({}, {}, {}) in scene \"{}\"; it stands still",
        agent.Owner().Path(), at.x, at.y, at.z, runtime_.SceneName());
    return;
  }
  dtCrowdAgentParams params{};
  params.radius = std::max(agent.radius, 0.01f);
  params.height = std::max(agent.height, 0.01f);
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = agent.speed;
  params.collisionQueryRange = params.radius * crowdDef_.avoidanceRangeInRadii;
  params.pathOptimizationRange = params.radius * 30;
  params.updateFlags = d.flags;
  int index = d.crowd->addAgent(&onMesh.x, &params);
  if (index < 0) {
    agent.warned_ = true;
    runtime_.Log().Error("{}: NavMeshAgent: the crowd refused it; it stands still",
                         agent.Owner().Path());
    return;
  }
  agent.crowdIndex_ = index;
  // A re-seated agent (the crowd grew or the mesh was rebuilt) keeps its pace.
  dtCrowdAgent* ag = d.crowd->getEditableAgent(index);
  std::copy_n(&agent.velocity_.x, 3, ag->vel);
  agent.destinationSent_ = false;
  if (agent.hasDestination_ && !agent.arrived_) SubmitDestination(agent);
}

void NavWorld::SubmitDestination(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  Detour& d = *detour_;
  glm::vec3 goal = agent.destination_ - glm::vec3(0, agent.baseOffset, 0);
  glm::vec3 onMesh;
  dtPolyRef ref = FindOnMesh(*d.query, d.filter, goal, crowdDef_.searchExtents, onMesh);
  if (!ref) {
    if (!agent.destinationWarned_)
      runtime_.Log().Warning("{}: NavMeshAgent: destination ({}, {}, {}) is not near the mesh",
                             agent.Owner().Path(), goal.x, goal.y, goal.z);
    agent.destinationWarned_ = true;
    agent.hasDestination_ = false;
    agent.destinationSent_ = false;
    d.crowd->resetMoveTarget(agent.crowdIndex_);
    return;
  }
  d.crowd->requestMoveTarget(agent.crowdIndex_, ref, &onMesh.x);
  agent.destinationSent_ = true;
}

bool NavWorld::PathPending(const NavMeshAgent& agent) const {
  if (!agent.registered_ || !agent.hasDestination_ || agent.arrived_) return false;
  // Not seated yet: the next navigation step seats it and sends the destination.
  if (agent.crowdIndex_ < 0) return detour_->crowd && !agent.warned_;
  if (!agent.destinationSent_) return true;
  unsigned char state = detour_->crowd->getAgent(agent.crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavWorld::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent.registered_ || !agent.hasDestination_) return 0;
  if (agent.arrived_) return agent.arrivedRemaining_;
  if (PathPending(agent)) return std::numeric_limits<float>::infinity();
  if (agent.crowdIndex_ < 0) return 0;
  if (agent.remainingStep_ == step_) return agent.remainingCache_;
  Detour& d = *detour_;
  const dtCrowdAgent& ag = *d.crowd->getAgent(agent.crowdIndex_);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  CornerPath ahead = Corners(ag);
  float length = ahead.length;
  if (!ahead.reachesEnd) {
    // The corners stop short of the end: walk the whole corridor once for this step.
    int count = 0;
    d.query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                              ag.corridor.getPathCount(), d.straight, d.straightFlags,
                              d.straightRefs, &count, kMaxStraightPath);
    length = 0;
    for (int i = 1; i < count; ++i)
      length += glm::distance(Vec(&d.straight[(i - 1) * 3]), Vec(&d.straight[i * 3]));
    if (count > 0 && !(d.straightFlags[count - 1] & DT_STRAIGHTPATH_END))
      length += glm::distance(Vec(&d.straight[(count - 1) * 3]), Vec(ag.corridor.getTarget()));
  }
  agent.remainingStep_ = step_;
  agent.remainingCache_ = length;
  return length;
}

void NavWorld::Animate(double gameSeconds) {
  SeatWaitingAgents();
  if (!detour_->crowd || gameSeconds <= 0) return;
  float dt = static_cast<float>(gameSeconds);
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) PrepareStep(*agent, dt);
  detour_->crowd->update(dt, nullptr);
  ++step_;
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) FinishStep(*agent, dt);
}

void NavWorld::PrepareStep(NavMeshAgent& agent, float dt) {
  dtCrowdAgent& ag = *detour_->crowd->getEditableAgent(agent.crowdIndex_);
  dtCrowdAgentParams& p = ag.params;
  p.radius = std::max(agent.radius, 0.01f);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.collisionQueryRange = p.radius * crowdDef_.avoidanceRangeInRadii;
  p.pathOptimizationRange = p.radius * 30;
  unsigned char flags = detour_->flags;
  float maxSpeed = std::max(agent.speed, 0.0f);
  agent.stepStart_ = Vec(ag.npos);

  if (agent.stopped_) {
    maxSpeed = 0;
    std::fill_n(ag.vel, 3, 0.0f);
    flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  } else if (ag.targetState != DT_CROWDAGENT_TARGET_NONE) {
    CornerPath ahead = Corners(ag);
    // Braking: the pace v from which `acceleration` a stops the agent at the stopping
    // distance after this step's move, v dt + v² / 2a = left. Leaving out the step's own
    // travel would brake late and hit the stop at a speed of about a dt per frame left.
    if (agent.autoBraking && ahead.reachesEnd && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
      float left = std::max(0.0f, ahead.length - agent.stoppingDistance);
      float a = p.maxAcceleration, adt = a * dt;
      maxSpeed = std::min(maxSpeed, std::sqrt(adt * adt + 2.0f * a * left) - adt);
    }
    // Detour slows every agent inside two radii of its path's end by distance over two
    // radii. Scaling the top speed up by as much cancels it, so the braking above (or none)
    // is the only one. Avoidance would take that inflated speed for the agent's reach, so
    // an agent that close to its goal goes straight in.
    float slowRadius = 2 * p.radius;
    float toEnd = Distance2D(Vec(ag.npos), Vec(ag.corridor.getTarget()));
    if (ahead.reachesEnd && toEnd < slowRadius) {
      maxSpeed *= slowRadius / std::max(toEnd, 1e-3f);
      flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
  }
  p.maxSpeed = maxSpeed;
  p.updateFlags = flags;
}

void NavWorld::FinishStep(NavMeshAgent& agent, float dt) {
  Detour& d = *detour_;
  dtCrowdAgent& ag = *d.crowd->getEditableAgent(agent.crowdIndex_);

  if (!agent.stopped_ && agent.hasDestination_ && !agent.arrived_ &&
      ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
    CornerPath ahead = Corners(ag);
    float reach = agent.stoppingDistance + kArrivalSlack;
    bool arrived = ahead.reachesEnd && ahead.length <= reach;
    // With the end in plain sight, a step may carry the agent past it (full speed at
    // braking off): it counts as there, and goes back to where it came nearest.
    if (ahead.reachesEnd && ag.ncorners <= 1 && !arrived) {
      float t = 0;
      glm::vec3 nearest = NearestOnSegment2D(agent.stepStart_, Vec(ag.npos), ahead.end, t);
      if (Distance2D(nearest, ahead.end) <= reach) {
        arrived = true;
        if (t < 1) {
          ag.corridor.movePosition(&nearest.x, d.query.get(), &d.filter);
          std::copy_n(ag.corridor.getPos(), 3, ag.npos);
        }
      }
    }
    if (arrived) {
      d.crowd->resetMoveTarget(agent.crowdIndex_);
      std::fill_n(ag.vel, 3, 0.0f);
      std::fill_n(ag.nvel, 3, 0.0f);
      std::fill_n(ag.dvel, 3, 0.0f);
      agent.arrived_ = true;
      agent.arrivedRemaining_ = glm::distance(Vec(ag.npos), ahead.end);
    }
  }

  agent.velocity_ = Vec(ag.vel);
  Object& object = agent.Owner();
  object.SetPosition(Vec(ag.npos) + glm::vec3(0, agent.baseOffset, 0));

  // Turn toward the travel, about the vertical only, at most angularSpeed this step.
  glm::vec2 heading{agent.velocity_.x, agent.velocity_.z};
  if (glm::dot(heading, heading) > 1e-6f) {
    glm::vec3 forward = object.Forward();
    float current = std::atan2(forward.x, forward.z);
    float wanted = std::atan2(heading.x, heading.y);
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    float most = glm::radians(std::max(agent.angularSpeed, 0.0f)) * dt;
    float yaw = current + std::clamp(turn, -most, most);
    object.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  }
}

NavMeshDef NavMeshSettings::Applied(NavMeshDef def) const {
  def.cellSize = cellSize;
  def.cellHeight = cellHeight;
  def.agentRadius = agentRadius;
  def.tileSize = tileSize;
  return def;
}

void RegisterNavTypes(TypeRegistry& registry) {
  registry.Register<NavWalkable>();
  registry.Register<NavMeshSettings>();
  registry.Register<NavMeshAgent>();
}

}  // namespace didud
