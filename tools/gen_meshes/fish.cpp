// The reef fish: small, bright and cheap, for they swim in shoals. Three units long, head
// toward +z, one part.

#include <glm/geometric.hpp>

#include "tools/gen_meshes/markings.h"
#include "tools/gen_meshes/meshes.h"
#include "tools/gen_meshes/primitives.h"

namespace didud::tools {

namespace {

struct FishLook {
  // The recipes below fill these by position, so the order of the fields matters.
  Color body, belly, fins;
  Color band{0};  ///< alpha 0: no bands
};

Section Ring(float z, float y, float w, float h) {
  return {{0, y, z}, w, h, {1, 0, 0}, {0, 1, 0}, 0.9f};
}

// Body and tail together span z -1.55 to 1.52: the body starts at -1.0, and the tail fin, placed
// at -0.95, reaches 0.6 further back. The first ring is no tip, so `Sweep` closes it with a flat
// cap.
MeshData BuildFish(const FishLook& look) {
  Shape body = Sweep(Resample({Ring(-1.0f, 0, 0.1f, 0.22f), Ring(-0.55f, 0, 0.28f, 0.55f),
                               Ring(0.15f, 0.02f, 0.4f, 0.75f), Ring(0.85f, 0, 0.3f, 0.52f),
                               Ring(1.4f, -0.03f, 0.1f, 0.2f), Ring(1.52f, -0.04f, 0, 0)},
                              8),
                     10);
  Paint(body, [&](const MeshVertex& v) {
    Color c = Mix(look.body, look.belly, BellyAmount(v.position, -0.25f, 0.25f));
    if (look.band.a > 0) {
      // White bands edged in black, as the clownfish wears them.
      const float band = Stripes(v.position + glm::vec3(0, 0, 0.1f), 0.9f, 0.28f);
      // Same offset and period as the band but wider, so dark shows round it: where the distance
      // from the band's middle is 0.38, the white has faded to 0 while the dark is still at about
      // 0.65.
      const float edge = Stripes(v.position + glm::vec3(0, 0, 0.1f), 0.9f, 0.4f);
      c = Mix(Mix(c, Srgb(20, 20, 24), edge), look.band, band);
    }
    return c;
  });
  const glm::vec3 up(0, 1, 0), forward(0, 0, 1);
  // The faces fan out from the hub, so it must see the whole outline: at -0.2 it lies ahead of the
  // fork's notch at -0.42.
  Shape fins = Fin({{0.15f, 0.1f}, {-0.6f, 0.62f}, {-0.42f, 0}, {-0.6f, -0.62f}, {0.15f, -0.1f}},
                   {-0.2f, 0}, {0, 0, -0.95f}, forward, up, 0.08f);
  // The lower edge, at y 0.52, is sunk in the back, which rises to 0.77.
  fins.Add(Fin({{0.55f, -0.1f}, {0.05f, 0.4f}, {-0.55f, 0.22f}, {-0.6f, -0.1f}}, {0, 0.05f},
               {0, 0.62f, 0}, forward, up, 0.06f));
  Paint(fins, [&](const MeshVertex&) { return look.fins; });
  body.Add(fins);
  for (float side : {1.0f, -1.0f}) {
    Shape eye = Translated(Ellipsoid(glm::vec3(0.11f), 3, 6), {side * 0.27f, 0.12f, 0.95f});
    Paint(eye, [](const MeshVertex&) { return Srgb(15, 15, 20); });
    body.Add(eye);
  }
  Model model;
  model.AddPart("body", std::move(body));
  return model.Finish();
}

}  // namespace

MeshData MakeFishYellow() {
  return BuildFish({Srgb(255, 212, 36), Srgb(255, 244, 170), Srgb(255, 146, 28)});
}

MeshData MakeFishBlue() {
  return BuildFish({Srgb(36, 104, 236), Srgb(140, 200, 255), Srgb(255, 214, 40)});
}

MeshData MakeFishRed() {
  return BuildFish({Srgb(234, 52, 48), Srgb(255, 196, 170), Srgb(255, 110, 90)});
}

MeshData MakeFishStriped() {
  return BuildFish(
      {Srgb(255, 118, 18), Srgb(255, 160, 70), Srgb(255, 130, 30), Srgb(255, 255, 255)});
}

}  // namespace didud::tools
