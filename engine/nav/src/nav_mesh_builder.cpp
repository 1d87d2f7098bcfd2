/*
 * Turns triangles and solid boxes into one tiled Detour mesh. BuildNavMesh checks the settings,
 * measures the geometry, marks walkable triangles by slope and sorts them into per-tile buckets.
 * Worker threads then draw tile numbers from an atomic counter and run BuildTile, sharing
 * read-only inputs and each writing only the slots it drew. Once they are joined, the calling
 * thread alone adds the tiles to the mesh, which takes over their memory.
 */
#include "nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/format.h"

namespace didud {

void NavMeshFree::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

constexpr unsigned short kWalkFlag = 1;

// Recast reports through its context; keep the first error so the log can say why.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, len);
  }
};

// One overload per Recast type, so RecastPtr picks the matching free call and every early return
// in BuildTile releases what was built so far.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

struct TileData {
  unsigned char* data = nullptr;  // dtAlloc'ed; the mesh takes it over in addTile
  int size = 0;
  std::string error;
};

// Boxes go in as solid columns, one span per cell from the box's bottom to its top:
// rasterising their faces would leave them hollow, with a walkable floor inside every
// rock standing on the seabed.
void FillBox(const NavBox& box, const rcConfig& cfg, float cosSlope, rcHeightfield& solid,
             BuildContext& ctx) {
  // Half extent of the turned box along each world axis. Half sizes 2 and 1 on the level axes,
  // turned 45 degrees about y, reach 0.707 * 2 + 0.707 * 1 = 2.12 in x.
  glm::vec3 reach{0.0f};
  for (int i = 0; i < 3; ++i) reach += glm::abs(box.axes[i]) * box.half[i];
  // The cells under the box, clipped to this tile's grid. A box beside the tile gives a first cell
  // past the last one, so the loops do nothing.
  int x0 =
      std::max(0, static_cast<int>(std::floor((box.centre.x - reach.x - cfg.bmin[0]) / cfg.cs)));
  int x1 = std::min(cfg.width - 1,
                    static_cast<int>(std::floor((box.centre.x + reach.x - cfg.bmin[0]) / cfg.cs)));
  int z0 =
      std::max(0, static_cast<int>(std::floor((box.centre.z - reach.z - cfg.bmin[2]) / cfg.cs)));
  int z1 = std::min(cfg.height - 1,
                    static_cast<int>(std::floor((box.centre.z + reach.z - cfg.bmin[2]) / cfg.cs)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      // The vertical line through the cell's centre, against the box's three slabs.
      glm::vec3 q{cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs - box.centre.x, 0,
                  cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs - box.centre.z};
      // lo and hi bound the heights, relative to the box's centre, where the line is inside the
      // slabs seen so far; topUp tells how level the face that sets hi is.
      float lo = -std::numeric_limits<float>::infinity(), hi = -lo, topUp = 0;
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        float a = glm::dot(q, box.axes[i]), b = box.axes[i].y, h = box.half[i];
        // A slab parallel to the line holds all of it or none, and dividing by so small a b would
        // be meaningless.
        if (std::abs(b) < 1e-6f) {
          inside = std::abs(a) <= h;
          continue;
        }
        // Solves |a + s * b| <= h for the height s: a = 0.5, b = 1, h = 2 gives -2.5 to 1.5. A
        // negative b returns the ends in reverse, hence the swap.
        float s0 = (-h - a) / b, s1 = (h - a) / b;
        if (s0 > s1) std::swap(s0, s1);
        lo = std::max(lo, s0);
        if (s1 < hi) hi = s1, topUp = std::abs(b);
      }
      if (!inside || lo > hi) continue;
      float bottom = (box.centre.y + lo - cfg.bmin[1]) / cfg.ch;
      float top = (box.centre.y + hi - cfg.bmin[1]) / cfg.ch;
      // Rounded outward to whole height cells, and at least one cell thick so that a thin box
      // still blocks. Heights of 2.5 and 5.5 cells become the span 2 to 6.
      int smin = std::clamp(static_cast<int>(std::floor(bottom)), 0, RC_SPAN_MAX_HEIGHT - 1);
      int smax = std::clamp(static_cast<int>(std::ceil(top)), smin + 1, RC_SPAN_MAX_HEIGHT);
      // A top that is too steep still goes in as a solid span; it just cannot be walked on.
      unsigned char area = topUp > cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
      rcAddSpan(&ctx, solid, x, z, static_cast<unsigned short>(smin),
                static_cast<unsigned short>(smax), area, cfg.walkableClimb);
    }
  }
}

struct TileJob {
  const NavGeometry* geometry;
  const std::vector<unsigned char>* areas;  // per triangle: walkable or not
  const rcConfig* base;
  const NavMeshDef* def;
  // Lowest corner of the whole geometry. Every tile is placed from it, which keeps neighbouring
  // tiles on one common grid.
  float origin[3];
  float top;
  float tileWorld;
};

// One tile: the grid's cells under it plus a border, so that erosion and region edges
// agree with the neighbours; Recast trims the border off the polygons again.
TileData BuildTile(const TileJob& job, int tx, int tz, const std::vector<int>& tileTriangles,
                   BuildContext& ctx) {
  TileData out;
  rcConfig cfg = *job.base;
  float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The tile's own square, grown by the border on each side: with tileWorld 16 and a border of 1,
  // tile 1 runs from 15 to 33 past the origin.
  cfg.bmin[0] = job.origin[0] + static_cast<float>(tx) * job.tileWorld - border;
  cfg.bmin[1] = job.origin[1];
  cfg.bmin[2] = job.origin[2] + static_cast<float>(tz) * job.tileWorld - border;
  cfg.bmax[0] = job.origin[0] + static_cast<float>(tx + 1) * job.tileWorld + border;
  cfg.bmax[1] = job.top;
  cfg.bmax[2] = job.origin[2] + static_cast<float>(tz + 1) * job.tileWorld + border;

  auto fail = [&](const char* step) {
    out.error = Format("tile ({}, {}): {} failed{}{}", tx, tz, step,
                       ctx.firstError.empty() ? "" : ": ", ctx.firstError);
    return std::move(out);
  };

  // Recast pairs areas with triangles by position, so both lists are filled in the same order. The
  // indices stay valid because the vertex array is passed whole.
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(tileTriangles.size() * 3);
  areas.reserve(tileTriangles.size());
  for (int t : tileTriangles) {
    const int* v = &job.geometry->triangles[static_cast<size_t>(t) * 3];
    tris.insert(tris.end(), v, v + 3);
    areas.push_back((*job.areas)[static_cast<size_t>(t)]);
  }
  int vertexCount = static_cast<int>(job.geometry->vertices.size() / 3);

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  if (!areas.empty() &&
      !rcRasterizeTriangles(&ctx, job.geometry->vertices.data(), vertexCount, tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid,
                            cfg.walkableClimb))
    return fail("rasterising");
  // The slope limit already applied to the triangles, as a cosine to compare with topUp: 60
  // degrees gives 0.5.
  float cosSlope = std::cos(job.def->agentMaxSlope / 180.0f * RC_PI);
  for (const NavBox& box : job.geometry->boxes) FillBox(box, cfg, cosSlope, *solid, ctx);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
  if (!open ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
    return fail("compaction");
  solid.reset();
  // Pulls the walkable area in by the agent's radius, so that a path along the mesh's edge still
  // clears the walls.
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open))
    return fail("erosion");
  // Monotone partitioning: no distance field, by far the cheapest, and good enough on
  // open seabeds; its long thin polygons cost a little path quality.
  if (!rcBuildRegionsMonotone(&ctx, *open, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  // No data and no error marks an empty tile, which BuildNavMesh skips without failing.
  if (contours->nconts == 0) return out;  // nothing walkable here

  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
    return fail("polygons");
  if (polys->npolys == 0) return out;

  // The Debian build of Recast crashes in the detail pass with a sample distance of 0,
  // so no distance means no call at all; Detour then makes the detail from the polygons.
  RecastPtr<rcPolyMeshDetail> detail;
  if (job.def->detailSampleDistance > 0) {
    detail.reset(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *open, job.def->detailSampleDistance,
                                          job.def->detailSampleMaxError, *detail))
      return fail("detail mesh");
  }

  // rcBuildPolyMesh leaves the flags to its caller, and Detour's default filter passes over
  // polygons whose flags are 0.
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  if (detail) {
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
  }
  params.walkableHeight = job.def->agentHeight;
  params.walkableRadius = job.def->agentRadius;
  params.walkableClimb = job.def->agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  // Detour allocates the buffer and TileData has no destructor, so the receiver must hand it to a
  // mesh or dtFree it.
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("tile data");
  return out;
}

int CeilLog2(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

}  // namespace

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const NavMeshDef& def, std::string& error) {
  int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  if (geometry.Empty()) {
    error = "nothing walkable";
    return nullptr;
  }
  // Written as !(x > 0) so that NaN is turned away along with zero and negatives; both sizes are
  // divisors below.
  if (!(def.cellSize > 0) || !(def.cellHeight > 0) || def.tileSize < 8) {
    error = Format("cellSize {} and cellHeight {} must be positive and tileSize {} at least 8",
                   def.cellSize, def.cellHeight, def.tileSize);
    return nullptr;
  }

  rcConfig base{};
  base.cs = def.cellSize;
  base.ch = def.cellHeight;
  base.walkableSlopeAngle = def.agentMaxSlope;
  // Rounding goes against the agent: height and radius up, climb down. With cells 0.3 high, a
  // height of 2 takes 7 cells and a climb of 0.5 only 1.
  base.walkableHeight = static_cast<int>(std::ceil(def.agentHeight / def.cellHeight));
  base.walkableClimb = static_cast<int>(std::floor(def.agentMaxClimb / def.cellHeight));
  base.walkableRadius = static_cast<int>(std::ceil(def.agentRadius / def.cellSize));
  base.maxEdgeLen = static_cast<int>(def.edgeMaxLength / def.cellSize);
  base.maxSimplificationError = def.edgeMaxError;
  base.minRegionArea = def.regionMinSize * def.regionMinSize;
  base.mergeRegionArea = def.regionMergeSize * def.regionMergeSize;
  base.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  base.tileSize = def.tileSize;
  // The border must be wider than the erosion, or the grid's cut edge would eat into the tile like
  // a wall. A radius of 3 cells gives a border of 6, and tileSize 64 then a grid 76 cells wide.
  base.borderSize = base.walkableRadius + 3;
  base.width = base.tileSize + base.borderSize * 2;
  base.height = base.width;
  if (base.walkableHeight < 3) {
    error = Format("agentHeight {} is under three cells of {}", def.agentHeight, def.cellHeight);
    return nullptr;
  }

  glm::vec3 low{std::numeric_limits<float>::max()}, high{-std::numeric_limits<float>::max()};
  for (int i = 0; i < vertexCount; ++i) {
    glm::vec3 v = glm::make_vec3(&geometry.vertices[static_cast<size_t>(i) * 3]);
    low = glm::min(low, v), high = glm::max(high, v);
  }
  for (const NavBox& box : geometry.boxes) {
    glm::vec3 reach{0.0f};
    for (int i = 0; i < 3; ++i) reach += glm::abs(box.axes[i]) * box.half[i];
    low = glm::min(low, box.centre - reach), high = glm::max(high, box.centre + reach);
  }
  float bmin[3] = {low.x, low.y, low.z}, bmax[3] = {high.x, high.y, high.z};
  int gridWidth = 0, gridDepth = 0;
  rcCalcGridSize(bmin, bmax, def.cellSize, &gridWidth, &gridDepth);
  // Rounded up so the remainder gets its own tile: 130 cells at tileSize 64 make 3. The lower
  // limit of 1 covers geometry with no extent on an axis.
  int tilesX = std::max(1, (gridWidth + def.tileSize - 1) / def.tileSize);
  int tilesZ = std::max(1, (gridDepth + def.tileSize - 1) / def.tileSize);
  int tileCount = tilesX * tilesZ;
  // A 32-bit polygon reference holds the tile, the polygon and at least 10 salt bits.
  int tileBits = CeilLog2(static_cast<unsigned>(tileCount));
  // Of the 32 bits, 10 go to the salt and 22 are left for tile and polygon. At the limit of 14
  // tile bits, 8 remain, or 256 polygons per tile.
  if (tileBits > 14) {
    error = Format("{} x {} tiles are too many; raise tileSize or cellSize", tilesX, tilesZ);
    return nullptr;
  }

  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  if (triangleCount > 0) {
    BuildContext ctx;
    rcMarkWalkableTriangles(&ctx, def.agentMaxSlope, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
  }

  // Each tile rasterises only the triangles over it (and its border): one pass over the
  // triangles instead of one per tile.
  float tileWorld = static_cast<float>(def.tileSize) * def.cellSize;
  float border = static_cast<float>(base.borderSize) * def.cellSize;
  std::vector<std::vector<int>> buckets(static_cast<size_t>(tileCount));
  for (int t = 0; t < triangleCount; ++t) {
    const int* v = &geometry.triangles[static_cast<size_t>(t) * 3];
    float minX = bmax[0], maxX = bmin[0], minZ = bmax[2], maxZ = bmin[2];
    for (int k = 0; k < 3; ++k) {
      const float* p = &geometry.vertices[static_cast<size_t>(v[k]) * 3];
      minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
      minZ = std::min(minZ, p[2]), maxZ = std::max(maxZ, p[2]);
    }
    // The clamp is needed because the border reaches past the grid, and a vertex on the far bound
    // can land one tile beyond the last.
    auto cell = [&](float at, int count) {
      return std::clamp(static_cast<int>(std::floor(at / tileWorld)), 0, count - 1);
    };
    // Widened by the border to match BuildTile's enlarged grid. With tileWorld 16 and a border of
    // 1, a triangle from 16.5 to 18 lies in tile 1 but is also listed for tile 0.
    int x0 = cell(minX - bmin[0] - border, tilesX), x1 = cell(maxX - bmin[0] + border, tilesX);
    int z0 = cell(minZ - bmin[2] - border, tilesZ), z1 = cell(maxZ - bmin[2] + border, tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) buckets[static_cast<size_t>(z * tilesX + x)].push_back(t);
  }

  // Room above the highest surface, so the top of the geometry counts as open.
  TileJob job{
      &geometry, &areas, &base, &def, {bmin[0], bmin[1], bmin[2]}, bmax[1] + def.agentHeight,
      tileWorld};
  std::vector<TileData> tiles(static_cast<size_t>(tileCount));
  std::atomic<int> nextTile{0};
  auto work = [&] {
    BuildContext ctx;
    // The atomic increment gives each tile to one thread, and a thread with cheap tiles simply
    // takes more. Results go by index, so finishing order does not matter.
    for (int i = nextTile++; i < tileCount; i = nextTile++) {
      ctx.firstError.clear();
      tiles[static_cast<size_t>(i)] =
          BuildTile(job, i % tilesX, i / tilesX, buckets[static_cast<size_t>(i)], ctx);
    }
  };
  // hardware_concurrency may return 0, which the clamp turns into 1. Only the automatic choice is
  // held to 4 threads.
  int threads = def.buildThreads > 0
                    ? def.buildThreads
                    : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  threads = std::min(threads, tileCount);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread runs work() as well.
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  NavMeshPtr mesh(dtAllocNavMesh());
  dtNavMeshParams params{};
  rcVcopy(params.orig, bmin);
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  // 100 tiles need 7 bits, so there is room for 128 tiles of 32768 polygons, and exactly 10 salt
  // bits remain, the fewest init accepts.
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  bool ok = mesh && dtStatusSucceed(mesh->init(&params));
  if (!ok) error = "the mesh could not be set up";
  int added = 0;
  // Goes on after a failure because the remaining tiles' buffers still have to be freed; error
  // keeps the first failure, as it is only written while ok holds.
  for (TileData& tile : tiles) {
    if (ok && !tile.error.empty()) {
      error = tile.error;
      ok = false;
    }
    if (!tile.data) continue;
    if (ok && dtStatusSucceed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      ++added;
    } else {
      // addTile takes the buffer over only when it succeeds, so a refused or skipped tile is freed
      // here.
      dtFree(tile.data);
      if (ok) error = "a tile would not join the mesh";
      ok = false;
    }
  }
  if (ok && added == 0) {
    error = "no walkable surface (too steep, too low under something, or too small)";
    ok = false;
  }
  // On failure the local pointer still owns the mesh and frees it together with the tiles already
  // added.
  return ok ? std::move(mesh) : nullptr;
}

}  // namespace didud
