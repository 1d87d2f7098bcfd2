// The opponents and the big friend: the scuba diver, the crocodile and the whale, each one
// part facing +z.

#include <cmath>

#include <glm/geometric.hpp>

#include "tools/gen_meshes/markings.h"
#include "tools/gen_meshes/meshes.h"
#include "tools/gen_meshes/primitives.h"

namespace didud::tools {

namespace {

Shape Painted(Shape shape, Color color) {
  Paint(shape, [color](const MeshVertex&) { return color; });
  return shape;
}

// Faces +z, since x × y = z. `lower` shrinks only the half below `y`: the crocodile's Ring(1.0f,
// 1.0f, 1.6f, 0.95f) has its top at 1.95 and its underside at 1 - 0.95 * 0.8 = 0.24.
Section Ring(float z, float y, float w, float h, float lower = 0.8f) {
  return {{0, y, z}, w, h, {1, 0, 0}, {0, 1, 0}, lower};
}

// Keeps the given half and adds its mirror image, so a piece wanted only once must not pass
// through here.
Shape Both(const Shape& right) {
  Shape both = right;
  both.Add(MirroredX(right));
  return both;
}

// The pupil is pushed 0.67 radii outward and forward; with its own 0.55 it stands 0.22 radii proud
// of the iris. The push is toward +x, so build the right eye and let `Both` make the left.
Shape Eye(glm::vec3 at, float radius, Color iris) {
  Shape eye = Painted(Translated(Ellipsoid(glm::vec3(radius), 5, 8), at), iris);
  eye.Add(Painted(Translated(Ellipsoid(glm::vec3(radius * 0.55f), 4, 6),
                             at + glm::vec3(radius * 0.3f, 0, radius * 0.6f)),
                  Srgb(15, 15, 20)));
  return eye;
}

MeshData OnePart(Shape shape) {
  Model model;
  model.AddPart("body", std::move(shape));
  return model.Finish();
}

}  // namespace

MeshData MakeDiver() {
  // Standing on its origin, 7 tall, facing +z, tank on its back.
  const Color suit = Srgb(34, 44, 66), trim = Srgb(40, 150, 255);
  Shape diver;
  Shape torso = Translated(Ellipsoid({0.85f, 1.35f, 0.55f}, 10, 14), {0, 4.3f, 0});
  Paint(torso, [&](const MeshVertex& v) { return std::abs(v.position.x) > 0.6f ? trim : suit; });
  diver.Add(torso);
  Shape limbs;
  limbs.Add(Tube({{0.42f, 3.3f, 0}, {0.5f, 1.9f, 0.15f}, {0.5f, 0.5f, 0}}, 0.3f, 8));
  limbs.Add(Tube({{0.85f, 5.2f, 0}, {1.3f, 4.2f, 0.3f}, {1.2f, 3.4f, 0.5f}}, 0.22f, 8));
  // The suit colour covers the whole shape, so it goes on before the hand and flipper are added
  // with colours of their own.
  Paint(limbs, [&](const MeshVertex&) { return suit; });
  limbs.Add(Painted(Translated(Ellipsoid(glm::vec3(0.24f), 4, 6), {1.2f, 3.25f, 0.55f}),
                    Srgb(250, 200, 60)));
  // The outline lies flat in the x-z plane, measured from (0.5, 0.3, 0): its y becomes z, so the
  // end at 1.6 points forward.
  limbs.Add(Painted(Fin(Rounded({{-0.35f, -0.3f}, {0.35f, -0.3f}, {0.5f, 1.6f}, {-0.5f, 1.6f}}, 1),
                        {0, 0.4f}, {0.5f, 0.3f, 0}, {1, 0, 0}, {0, 0, 1}, 0.1f),
                    Srgb(255, 214, 30)));
  diver.Add(Both(limbs));
  Shape belt = Translated(Sweep({{{0, -0.15f, 0}, 0.88f, 0.6f, {0, 0, 1}, {1, 0, 0}},
                                 {{0, 0.15f, 0}, 0.88f, 0.6f, {0, 0, 1}, {1, 0, 0}}},
                                14),
                          {0, 3.45f, 0});
  diver.Add(Painted(belt, Srgb(60, 60, 64)));

  // Head, mask and mouthpiece.
  diver.Add(
      Painted(Translated(Ellipsoid(glm::vec3(0.55f), 8, 12), {0, 6.2f, 0.05f}), Srgb(30, 36, 50)));
  // Head, mask and lens are overlapping solids whose fronts reach z 0.6, 0.65 and 0.7. Set further
  // back, the smaller ones would vanish into the one behind.
  diver.Add(Painted(Translated(Ellipsoid({0.5f, 0.33f, 0.2f}, 5, 10), {0, 6.32f, 0.45f}),
                    Srgb(250, 220, 40)));
  diver.Add(Painted(Translated(Ellipsoid({0.4f, 0.25f, 0.16f}, 5, 10), {0, 6.32f, 0.54f}),
                    Srgb(70, 200, 240)));
  diver.Add(Painted(Translated(Ellipsoid({0.14f, 0.14f, 0.18f}, 4, 8), {0, 5.9f, 0.58f}),
                    Srgb(50, 50, 56)));

  auto upright = [](float y, float r) {
    return Section{{0, y, -0.8f}, r, r, {0, 0, 1}, {1, 0, 0}};
  };
  // Listed from low to high because z × x = y makes these sections sweep upward. Both ends have
  // radius 0 and need no cap. The colour changes at 5.6, between the rings at 5.5 and 5.7.
  Shape tank = Sweep({upright(3.5f, 0), upright(3.6f, 0.38f), upright(5.5f, 0.38f),
                      upright(5.7f, 0.18f), upright(5.95f, 0.1f), upright(6.0f, 0)},
                     12);
  Paint(tank, [](const MeshVertex& v) {
    return v.position.y > 5.6f ? Srgb(180, 184, 190) : Srgb(255, 200, 30);
  });
  diver.Add(tank);
  return OnePart(std::move(diver));
}

MeshData MakeCrocodile() {
  // 20 long from tail tip to snout, resting on its origin.
  const std::vector<Section> rings = Resample(
      {Ring(-10.0f, 0.7f, 0, 0), Ring(-8.0f, 0.7f, 0.3f, 0.35f), Ring(-5.0f, 0.85f, 0.8f, 0.65f),
       Ring(-2.0f, 1.0f, 1.5f, 0.95f), Ring(1.0f, 1.0f, 1.6f, 0.95f),
       Ring(3.5f, 1.05f, 1.15f, 0.75f), Ring(5.0f, 1.1f, 0.95f, 0.62f),
       Ring(6.5f, 0.95f, 0.68f, 0.38f), Ring(8.5f, 0.85f, 0.55f, 0.28f),
       Ring(9.6f, 0.85f, 0.42f, 0.25f), Ring(10.0f, 0.85f, 0, 0)},
      34);
  Shape hull = Sweep(rings, 18);
  const Color back = Srgb(72, 124, 52), belly = Srgb(222, 212, 150), scute = Srgb(44, 82, 36);
  // The belly is mixed in last and so covers the stripes: fully at y 0.6 and lower, not at all
  // from 0.9 up.
  Paint(hull, [&](const MeshVertex& v) {
    Color c = Mix(back, scute, Stripes(v.position, 1.1f, 0.3f) * 0.8f);
    return Mix(c, belly, BellyAmount(v.position, 0.75f, 0.15f));
  });
  Shape croc = hull;
  // Legs splayed out to the sides, feet flat on the ground.
  Shape legs;
  for (float z : {2.2f, -3.2f}) {
    legs.Add(Tube({{1.2f, 0.9f, z}, {2.1f, 0.6f, z + 0.2f}, {2.3f, 0.15f, z + 0.6f}}, 0.4f, 8));
    legs.Add(Translated(Ellipsoid({0.45f, 0.14f, 0.6f}, 4, 8), {2.35f, 0.12f, z + 0.9f}));
  }
  croc.Add(Both(Painted(legs, back)));
  croc.Add(Both(Eye({0.42f, 1.55f, 5.1f}, 0.22f, Srgb(250, 210, 40))));
  // A ragged row of teeth along each side of the snout.
  Shape teeth;
  // Eight teeth from z 6.0 to 9.15, stepping inward from x 0.58 to 0.405 as the snout narrows.
  // Here `right` × `up` is -y, so each sweeps down to a tip 0.2 below its base.
  for (int i = 0; i < 8; ++i) {
    const float z = 6.0f + 0.45f * float(i);
    const glm::vec3 base(0.58f - 0.025f * float(i), 0.78f, z);
    teeth.Add(Sweep({{base, 0.05f, 0.05f, {0, 0, -1}, {1, 0, 0}},
                     {base + glm::vec3(0, -0.2f, 0), 0, 0, {0, 0, -1}, {1, 0, 0}}},
                    3));
  }
  croc.Add(Both(Painted(teeth, Srgb(255, 255, 240))));
  // Ridges down the back and tail, standing on the hull's top line.
  Shape ridges;
  // Takes rings 3, 5 and so on to 21 of the 34: ten rows of two ridges. The bound adds 12 to `i`
  // because subtracting it from an unsigned size would wrap for a short list. Changing the ring
  // count above moves the ridges.
  for (size_t i = 3; i + 12 < rings.size(); i += 2) {
    const glm::vec3 top = rings[i].centre + glm::vec3(0, rings[i].halfHeight, 0);
    for (float x : {-0.3f, 0.3f})
      ridges.Add(Sweep({{top + glm::vec3(x, -0.15f, 0), 0.1f, 0.16f, {0, 0, 1}, {1, 0, 0}},
                        {top + glm::vec3(x, 0.2f, 0), 0, 0, {0, 0, 1}, {1, 0, 0}}},
                       4));
  }
  croc.Add(Painted(ridges, scute));
  return OnePart(std::move(croc));
}

MeshData MakeWhale() {
  // 40 long, head toward +z, centred on its origin.
  Shape hull = Sweep(Resample({Ring(-19.0f, 0.2f, 0, 0), Ring(-17.0f, 0.2f, 0.8f, 1.1f),
                               Ring(-12.0f, 0.2f, 2.0f, 2.5f), Ring(-5.0f, 0.3f, 4.0f, 4.3f),
                               Ring(3.0f, 0.3f, 4.6f, 4.8f), Ring(10.0f, 0.1f, 4.2f, 4.3f),
                               Ring(15.0f, -0.2f, 3.2f, 3.2f), Ring(18.5f, -0.6f, 1.8f, 1.7f),
                               Ring(20.0f, -0.8f, 0, 0)},
                              30),
                     24);
  const Color back = Srgb(58, 92, 146), belly = Srgb(228, 234, 244);
  // Pale at y -2.0 and lower, dark from -0.4 up. For the throat, `Stripes` is given a zero z,
  // which leaves only its wave term; that term's stronger part then follows x, so the marks run
  // lengthwise instead of round the body.
  Paint(hull, [&](const MeshVertex& v) {
    const glm::vec3 p = v.position;
    Color c = Mix(back, belly, BellyAmount(p, -1.2f, 0.8f));
    // The throat's long grooves.
    if (p.z > 2 && p.y < -1.5f)
      c = Mix(c, Srgb(170, 180, 198), Stripes({p.z, p.x * 3, 0}, 1, 0.2f));
    return c;
  });
  Shape whale = hull;
  // One side's fluke and flipper; the other side is their mirror image.
  const glm::vec3 flat(1, 0, 0), forward(0, 0, 1);
  // The root edge at x -0.5 lies past the middle, so the mirrored half overlaps this one and
  // leaves no gap. `Rounded` cuts the corners but keeps the middle of that edge.
  Shape fins = Fin(Rounded({{-0.5f, 0.9f},
                            {6.5f, -0.8f},
                            {7.0f, -2.2f},
                            {4.0f, -2.0f},
                            {0.5f, -0.8f},
                            {-0.5f, -0.8f}},
                           2),
                   {1, 0}, {0, 0.2f, -18.5f}, flat, forward, 0.5f);
  // The direction is normalized so that the outline keeps its measured lengths; its slope carries
  // the flipper down as it goes out.
  fins.Add(Fin(Rounded({{0, 1.2f}, {5.5f, -2.0f}, {6.0f, -3.2f}, {1.5f, -1.0f}, {0, -0.6f}}, 2),
               {1, 0}, {3.8f, -2.2f, 9.0f}, glm::normalize(glm::vec3(1, -0.4f, 0)), forward, 0.5f));
  whale.Add(Both(Painted(fins, Mix(back, Srgb(30, 50, 90), 0.3f))));
  whale.Add(Both(Eye({3.3f, -0.6f, 13.5f}, 0.35f, Srgb(30, 34, 44))));
  return OnePart(std::move(whale));
}

}  // namespace didud::tools
