// Things in the water: the coin pickup, the oil barrel, the cage, the treasure chest and
// the net. Pieces that move on their own are parts with their own pivots.

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/gen_meshes/meshes.h"
#include "tools/gen_meshes/primitives.h"

namespace didud::tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Shape Painted(Shape shape, Color color) {
  Paint(shape, [color](const MeshVertex&) { return color; });
  return shape;
}

// Sections round the y axis, for things that stand up.
Section Upright(float y, float radius) {
  return {{0, y, 0}, radius, radius, {0, 0, 1}, {1, 0, 0}};
}

// A straight bar between two points.
Shape Bar(glm::vec3 from, glm::vec3 to, float radius) {
  return Tube({from, to}, radius, 6);
}

// A five-pointed star, flat and facing +z, raised just off a face like an embossing.
Shape Star(float outer, float z) {
  Shape star;
  const uint32_t hub = star.AddVertex({0, 0, z});
  for (int i = 0; i < 10; ++i) {
    const float angle = kPi / 2 + kPi * float(i) / 5;
    const float r = i % 2 ? outer * 0.45f : outer;
    star.AddVertex({r * std::cos(angle), r * std::sin(angle), z});
  }
  for (uint32_t i = 0; i < 10; ++i) star.AddTriangle(hub, 1 + i, 1 + (i + 1) % 10);
  for (MeshVertex& v : star.vertices) v.normal = {0, 0, 1};
  return star;
}

}  // namespace

MeshData MakeCoin() {
  const Section face{{0, 0, 0.12f}, 0, 0};
  Shape coin = Sweep({{{0, 0, -0.12f}, 0, 0},
                      {{0, 0, -0.12f}, 1.15f, 1.15f},
                      {{0, 0, 0}, 1.5f, 1.5f},
                      {{0, 0, 0.12f}, 1.15f, 1.15f},
                      face},
                     14);
  Paint(coin, [](const MeshVertex& v) {
    // The rim catches the light brighter than the face.
    return std::abs(v.normal.z) < 0.9f ? Srgb(255, 222, 92) : Srgb(240, 178, 28);
  });
  Shape star = Painted(Star(0.8f, 0.125f), Srgb(255, 236, 140));
  coin.Add(star);
  coin.Add(Transformed(star, glm::rotate(glm::mat4(1), kPi, glm::vec3(0, 1, 0))));
  Model model;
  model.AddPart("body", std::move(coin));
  return model.Finish();
}

MeshData MakeBarrel() {
  // Body centred on its origin, 3.6 high; the lid belongs at (0, 1.86, 0) and the band at
  // the middle.
  std::vector<Section> hull;
  for (auto [y, r] : {std::pair{-1.8f, 1.36f},
                      {-1.2f, 1.4f},
                      {-1.1f, 1.47f},
                      {-1.0f, 1.4f},
                      {0.0f, 1.44f},
                      {1.0f, 1.4f},
                      {1.1f, 1.47f},
                      {1.2f, 1.4f},
                      {1.8f, 1.36f}})
    hull.push_back(Upright(y, r));
  Shape body = Sweep(hull, 24);
  Paint(body, [](const MeshVertex& v) {
    const bool rib = std::abs(std::abs(v.position.y) - 1.1f) < 0.05f;
    return rib ? Srgb(150, 24, 20) : Srgb(208, 40, 32);
  });
  Shape lid =
      Painted(Sweep({Upright(-0.06f, 1.34f), Upright(0.06f, 1.34f)}, 24), Srgb(170, 30, 26));
  lid.Add(Painted(Translated(Sweep({Upright(0.0f, 0.22f), Upright(0.16f, 0.22f)}, 8), {0.7f, 0, 0}),
                  Srgb(200, 200, 205)));
  Shape band = Painted(Sweep({Upright(-0.3f, 1.5f), Upright(0.3f, 1.5f)}, 24), Srgb(246, 240, 226));
  Model model;
  model.AddPart("body", std::move(body));
  model.AddPart("lid", std::move(lid));
  model.AddPart("band", std::move(band));
  return model.Finish();
}

MeshData MakeCage() {
  // 12 across and 10 high, centred on its origin; the 8 by 8 door fills the front's
  // opening, its own origin at its centre, so it belongs at (0, -1, 6).
  constexpr float kHalf = 6, kLow = -5, kHigh = 5, kDoorTop = 3;
  Shape frame;
  for (float y : {kLow, kHigh, kDoorTop})
    for (int side = 0; side < 4; ++side) {
      if (y == kDoorTop && side != 0) continue;
      const float a = side < 2 ? kHalf : -kHalf;
      const glm::vec3 from = side % 2 ? glm::vec3(a, y, -kHalf) : glm::vec3(-kHalf, y, a);
      const glm::vec3 to = side % 2 ? glm::vec3(a, y, kHalf) : glm::vec3(kHalf, y, a);
      frame.Add(Bar(from, to, 0.22f));
    }
  for (int i = 0; i <= 8; ++i) {
    const float t = -kHalf + 1.5f * float(i);
    frame.Add(Bar({t, kLow, -kHalf}, {t, kHigh, -kHalf}, 0.12f));  // back
    frame.Add(Bar({-kHalf, kLow, t}, {-kHalf, kHigh, t}, 0.12f));  // sides
    frame.Add(Bar({kHalf, kLow, t}, {kHalf, kHigh, t}, 0.12f));
    frame.Add(Bar({t, kHigh, -kHalf}, {t, kHigh, kHalf}, 0.1f));  // roof
    // The front, round the door.
    const bool door = std::abs(t) < 4.2f;
    frame.Add(Bar({t, door ? kDoorTop : kLow, kHalf}, {t, kHigh, kHalf}, 0.12f));
  }
  Paint(frame, [](const MeshVertex& v) {
    return v.normal.y > 0.5f ? Srgb(140, 150, 166) : Srgb(88, 98, 114);
  });

  Shape door;
  for (float x : {-4.0f, 4.0f}) door.Add(Bar({x, -4, 0}, {x, 4, 0}, 0.2f));
  for (float y : {-4.0f, 0.0f, 4.0f}) door.Add(Bar({-4, y, 0}, {4, y, 0}, 0.2f));
  for (int i = 1; i < 6; ++i) {
    const float x = -4 + 8 * float(i) / 6;
    door.Add(Bar({x, -4, 0}, {x, 4, 0}, 0.12f));
  }
  Paint(door, [](const MeshVertex& v) {
    return v.normal.y > 0.5f ? Srgb(160, 170, 186) : Srgb(104, 114, 130);
  });
  Model model;
  model.AddPart("frame", std::move(frame));
  model.AddPart("door", std::move(door));
  return model.Finish();
}

MeshData MakePadlock() {
  // A padlock 2 wide and 3.2 high with its shackle, its body centred on the origin and
  // facing +z, a keyhole on its front.
  const Color brass = Srgb(236, 184, 52), steel = Srgb(178, 186, 198), hole = Srgb(26, 22, 18);
  Shape body = Painted(Ellipsoid({1.0f, 0.85f, 0.42f}, 8, 20), brass);
  body.Add(Painted(Translated(Box({0.92f, 0.6f, 0.4f}), {0, -0.15f, 0}), brass));
  // The shackle rises out of the body's top on both sides.
  std::vector<glm::vec3> arc{{0.62f, 0.1f, 0}};
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi * float(i) / 12;
    arc.push_back({0.62f * std::cos(a), 0.55f + 0.9f * std::sin(a), 0});
  }
  arc.push_back({-0.62f, 0.1f, 0});
  body.Add(Painted(Tube(arc, 0.16f, 8), steel));
  body.Add(Painted(Translated(Ellipsoid({0.17f, 0.17f, 0.06f}, 4, 10), {0, 0.05f, 0.44f}), hole));
  body.Add(Painted(Translated(Box({0.06f, 0.22f, 0.03f}), {0, -0.28f, 0.44f}), hole));
  Model model;
  model.AddPart("body", std::move(body));
  return model.Finish();
}

MeshData MakeChest() {
  // The base sits on its origin's floor, 1.8 high, 3 wide and 2 deep; the lid's origin is
  // its hinge, to be placed at (0, 1.8, -1), the lid reaching forward to z = 2.
  const Color wood = Srgb(150, 84, 40), gold = Srgb(255, 200, 48);
  Shape base = Painted(Translated(Box({1.5f, 0.9f, 1.0f}), {0, 0.9f, 0}), wood);
  for (float x : {-1.05f, 1.05f})
    base.Add(Painted(Translated(Box({0.13f, 0.92f, 1.03f}), {x, 0.9f, 0}), gold));
  base.Add(Painted(Translated(Box({1.53f, 0.1f, 1.03f}), {0, 1.72f, 0}), gold));
  base.Add(Painted(Translated(Box({0.3f, 0.36f, 0.06f}), {0, 1.4f, 1.04f}), gold));

  auto lidSection = [](float x, float grow) {
    return Section{{x, 0, 1.0f}, 1.0f + grow, 0.75f + grow, {0, 0, -1}, {0, 1, 0}, 0.02f};
  };
  Shape lid = Painted(Sweep({lidSection(-1.5f, 0), lidSection(1.5f, 0)}, 20), wood);
  for (float x : {-1.05f, 1.05f})
    lid.Add(Painted(Sweep({lidSection(x - 0.13f, 0.04f), lidSection(x + 0.13f, 0.04f)}, 20), gold));
  lid.Add(Painted(Translated(Box({0.22f, 0.2f, 0.06f}), {0, 0.05f, 2.02f}), gold));
  Model model;
  model.AddPart("base", std::move(base));
  model.AddPart("lid", std::move(lid));
  return model.Finish();
}

MeshData MakeNet() {
  // 30 by 30 in the x-y plane, bellying out toward +z, with floats along its top.
  constexpr int kRopes = 13;
  constexpr float kHalf = 15;
  auto billow = [](float x, float y) {
    return 1.2f * std::cos(x / kHalf * kPi / 2) * std::cos(y / kHalf * kPi / 2);
  };
  Shape ropes;
  for (int i = 0; i < kRopes; ++i) {
    const float a = -kHalf + 2 * kHalf * float(i) / (kRopes - 1);
    const float radius = i == 0 || i == kRopes - 1 ? 0.14f : 0.07f;
    std::vector<glm::vec3> across, down;
    for (int j = 0; j < kRopes; ++j) {
      const float b = -kHalf + 2 * kHalf * float(j) / (kRopes - 1);
      across.push_back({b, a, billow(b, a)});
      down.push_back({a, b, billow(a, b)});
    }
    ropes.Add(Tube(across, radius, 4));
    ropes.Add(Tube(down, radius, 4));
  }
  Paint(ropes, [](const MeshVertex& v) {
    return Mix(Srgb(170, 150, 104), Srgb(214, 196, 146), v.normal.y * 0.5f + 0.5f);
  });
  for (int i = 0; i < 6; ++i)
    ropes.Add(Painted(
        Translated(Ellipsoid({0.6f, 0.45f, 0.45f}, 4, 8), {-12.5f + 5 * float(i), kHalf + 0.3f, 0}),
        Srgb(255, 120, 30)));
  Model model;
  model.AddPart("body", std::move(ropes));
  return model.Finish();
}

}  // namespace didud::tools
