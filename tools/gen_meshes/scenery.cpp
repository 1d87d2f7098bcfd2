// The sea floor and what grows and lies on it, and the two plain shapes scenes use for
// markers and bubbles.

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>

#include "tools/common/noise.h"
#include "tools/gen_meshes/meshes.h"
#include "tools/gen_meshes/primitives.h"

namespace didud::tools {

namespace {

MeshData OnePart(Shape shape) {
  Model model;
  model.AddPart("body", std::move(shape));
  return model.Finish();
}

// Long, low dunes with ripples on them; within ±10 everywhere.
float DuneHeight(float x, float z) {
  const float dunes =
      5.0f * std::sin(0.011f * x + 1.2f * std::sin(0.006f * z)) * std::cos(0.008f * z + 0.4f);
  const float hills = 8.0f * (FractalNoise(x * 0.004f, z * 0.004f, 0.5f, 3, 51) - 0.5f);
  return dunes + hills;
}

// The sand's colour, lighter on the crests, with darker patches.
Color Sand(const MeshVertex& v) {
  const glm::vec3 p = v.position;
  const float patches = FractalNoise(p.x * 0.012f, p.z * 0.012f, 0, 3, 52);
  const float crest = std::clamp(p.y / 10 + 0.5f, 0.0f, 1.0f);
  Color sand = Mix(Srgb(214, 186, 130), Srgb(240, 222, 172), crest);
  return Mix(sand, Srgb(160, 132, 92), std::clamp((patches - 0.55f) * 4, 0.0f, 1.0f));
}

// The seabed's grid: kSeabedCells cells of kSeabedSize / kSeabedCells each way, centred.
constexpr int kSeabedCells = 120;
constexpr float kSeabedSize = 1000;

float SeabedLine(int i) {
  return -kSeabedSize / 2 + kSeabedSize * float(i) / kSeabedCells;
}

// A grid of the sand's heights on the given lines, each way; cells for which `open` holds
// are left out, and so are the points only they would use.
Shape SandGrid(const std::vector<float>& lines, const std::function<bool(int, int)>& open) {
  const int n = static_cast<int>(lines.size());
  Shape ground;
  std::vector<int> points(size_t(n) * n, -1);
  auto at = [&](int i, int j) {
    int& point = points[size_t(i) * n + j];
    if (point < 0) {
      point = static_cast<int>(ground.vertices.size());
      ground.AddVertex({lines[i], DuneHeight(lines[i], lines[j]), lines[j]});
    }
    return uint32_t(point);
  };
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j) {
      if (open(i, j)) continue;
      const uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
      ground.AddTriangle(a, b, c);
      ground.AddTriangle(c, b, d);
    }
  SmoothNormals(ground);
  Paint(ground, Sand);
  return ground;
}

}  // namespace

MeshData MakeSeabed() {
  std::vector<float> lines;
  for (int i = 0; i <= kSeabedCells; ++i) lines.push_back(SeabedLine(i));
  return OnePart(SandGrid(lines, [](int, int) { return false; }));
}

MeshData MakeSeabedApron() {
  // The sand beyond the seabed's edge, out to 3 km each way, where the fog has long since
  // hidden it. Along the seabed's rim it takes the seabed's own lines, so its inner edge is
  // the seabed's edge vertex for vertex: the same heights and colours, no step or seam. Out
  // from the rim its cells grow with the distance.
  const std::vector<float> outward = {520, 560, 640, 780, 1000, 1600, 3000};
  std::vector<float> lines;
  for (auto it = outward.rbegin(); it != outward.rend(); ++it) lines.push_back(-*it);
  const int first = static_cast<int>(lines.size());
  for (int i = 0; i <= kSeabedCells; ++i) lines.push_back(SeabedLine(i));
  for (float line : outward) lines.push_back(line);
  // The middle, the seabed itself, stays open.
  auto underSeabed = [first](int i, int j) {
    auto inside = [first](int k) { return k >= first && k < first + kSeabedCells; };
    return inside(i) && inside(j);
  };
  return OnePart(SandGrid(lines, underSeabed));
}

MeshData MakeMapMarker() {
  // A flat round token 2 across, lying face up: what the mini-map shows for a target. A
  // level shows a hundred and more, seen only from straight above and a few pixels wide,
  // so a twelve-sided outline of 40 triangles is round enough.
  return OnePart(Ellipsoid({1.0f, 0.08f, 1.0f}, 6, 4));
}

MeshData MakeRock() {
  Shape rock = Ellipsoid({3.0f, 2.1f, 2.7f}, 10, 16);
  for (MeshVertex& v : rock.vertices) {
    const glm::vec3 p = v.position * 0.6f;
    v.position += v.normal * (1.1f * (FractalNoise(p.x, p.y, p.z, 3, 61) - 0.5f));
  }
  SmoothNormals(rock);
  Paint(rock, [](const MeshVertex& v) {
    const glm::vec3 p = v.position;
    const Color stone =
        Mix(Srgb(112, 104, 100), Srgb(150, 140, 128), FractalNoise(p.x, p.y, p.z, 2, 62));
    return Mix(stone, Srgb(86, 142, 70), (v.normal.y - 0.65f) * 3);
  });
  return OnePart(std::move(rock));
}

MeshData MakeWeed() {
  // Five swaying blades from a clump at the origin, 8 high; flattened tubes, so both faces
  // of each blade are lit.
  Shape weed;
  for (int blade = 0; blade < 5; ++blade) {
    const float turn = 2 * std::numbers::pi_v<float> * float(blade) / 5 + 0.4f;
    const glm::vec3 root(0.5f * std::cos(turn), 0, 0.5f * std::sin(turn));
    const float height = 6.5f + 1.5f * float(blade % 3) / 2;
    std::vector<glm::vec3> path;
    for (int k = 0; k <= 10; ++k) {
      const float y = height * float(k) / 10;
      const float sway = 0.7f * std::sin(y * 0.55f + float(blade)) * y / height;
      path.push_back(root + glm::vec3(std::cos(turn) * (0.25f * y + sway), y,
                                      std::sin(turn) * (0.25f * y) + sway * 0.5f));
    }
    std::vector<Section> sections;
    for (size_t k = 0; k < path.size(); ++k) {
      const glm::vec3 forward =
          glm::normalize(path[std::min(k + 1, path.size() - 1)] - path[k > 0 ? k - 1 : 0]);
      glm::vec3 right(-std::sin(turn), 0, std::cos(turn));
      right = glm::normalize(right - forward * glm::dot(right, forward));
      const float t = float(k) / float(path.size() - 1);
      const float width = 0.38f * (1 - t * 0.8f) * (k == path.size() - 1 ? 0 : 1);
      sections.push_back(
          {path[k], width, width > 0 ? 0.05f : 0, right, glm::cross(forward, right)});
    }
    Shape shape = Sweep(sections, 6);
    Paint(shape, [height](const MeshVertex& v) {
      return Mix(Srgb(34, 104, 54), Srgb(130, 206, 84), v.position.y / height);
    });
    weed.Add(shape);
  }
  return OnePart(std::move(weed));
}

MeshData MakeCube() {
  return OnePart(Box(glm::vec3(0.5f)));
}

MeshData MakeSphere() {
  return OnePart(Ellipsoid(glm::vec3(0.5f), 12, 24));
}

MeshData MakeStand() {
  // Swept upwards: a deep rim, a bevel, and the top the shark turns over.
  std::vector<Section> rings;
  for (auto [y, radius] : {std::pair{-2.4f, 10.4f}, {-0.7f, 10.4f}, {-0.25f, 9.6f}, {0.0f, 9.2f}})
    rings.push_back({{0, y, 0}, radius, radius, {1, 0, 0}, {0, 0, -1}});
  Shape stand = Sweep(rings, 48);
  Paint(stand, [](const MeshVertex& v) {
    return v.normal.y > 0.95f ? Srgb(62, 150, 196)
                              : Mix(Srgb(18, 70, 128), Srgb(120, 200, 230), v.normal.y);
  });
  return OnePart(std::move(stand));
}

}  // namespace didud::tools
