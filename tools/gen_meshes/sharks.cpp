// The seven sharks. Each is built whole in model space, head toward +z, painted there so
// its markings run across the joints, and then cut into the parts the level's object tree
// moves: "body" at the origin, "jaw" hinged at kJawHinge, "tail" at kTailJoint and "fin"
// at kFinJoint, each part's geometry moved to its own pivot.

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/gen_meshes/markings.h"
#include "tools/gen_meshes/meshes.h"
#include "tools/gen_meshes/primitives.h"

namespace didud::tools {

namespace {

// Both tail pivots lie where two hulls overlap: the body starts at z -4.4 and the tail ends at
// -3.6, around -4; the tail starts at -8.4 and the fin's hull ends at -7.7, around -8. If a pivot
// moves, the rings in FrontKeys and BuildHull must follow, or the joint opens up.
constexpr glm::vec3 kJawHinge{0, -0.8f, 5.0f};
constexpr glm::vec3 kTailJoint{0, 0, -4.0f};
constexpr glm::vec3 kFinJoint{0, 0, -8.0f};
constexpr int kSegments = 24;

enum class Marking { None, Spots, Stripes, Pastel };
enum class Head { Plain, Hammer, Horn };

// `marking` is read only when `pattern` calls for it, so plain looks leave it empty. The makers
// below fill this by position, so the field order matters.
struct SharkLook {
  Color back, belly, fins, marking;
  Marking pattern = Marking::None;
  Head head = Head::Plain;
};

// w and h are radii about (0, y, z); a ring with both at 0 closes the hull to a point.
Section Ring(float z, float y, float w, float h) {
  return {{0, y, z}, w, h, {1, 0, 0}, {0, 1, 0}, 0.85f};
}

// The front body, snout to just behind the first joint; a hammerhead's snout is blunter.
std::vector<Section> FrontKeys(Head head) {
  // Both kinds of snout share these six rings up to z 5, then end at 6.85 for the hammer and 7.45
  // otherwise. Keys stay in rising z.
  std::vector<Section> keys = {Ring(-4.4f, 0.05f, 0.78f, 0.88f), Ring(-2.5f, 0.12f, 1.02f, 1.18f),
                               Ring(-0.5f, 0.18f, 1.22f, 1.4f),  Ring(1.5f, 0.2f, 1.25f, 1.4f),
                               Ring(3.5f, 0.15f, 1.08f, 1.2f),   Ring(5.0f, 0.1f, 0.85f, 0.92f)};
  if (head == Head::Hammer) {
    keys.insert(keys.end(), {Ring(6.0f, 0.1f, 0.62f, 0.6f), Ring(6.6f, 0.1f, 0.4f, 0.36f),
                             Ring(6.85f, 0.1f, 0, 0)});
  } else {
    keys.insert(keys.end(), {Ring(6.2f, 0.05f, 0.58f, 0.6f), Ring(7.0f, 0.0f, 0.3f, 0.32f),
                             Ring(7.45f, -0.02f, 0, 0)});
  }
  return keys;
}

// `outward` is a unit vector. The pupil's centre sits 0.55 radii out and its own radius is 0.62,
// so it reaches 1.17 radii and shows as a cap on the white ball.
Shape Eye(glm::vec3 at, float radius, glm::vec3 outward) {
  Shape white = Translated(Ellipsoid(glm::vec3(radius), 5, 8), at);
  Paint(white, [](const MeshVertex&) { return Srgb(250, 250, 250); });
  Shape pupil = Translated(Ellipsoid(glm::vec3(radius * 0.62f), 5, 8),
                           at + outward * (radius * 0.55f) + glm::vec3(0, 0.02f, 0.03f));
  Paint(pupil, [](const MeshVertex&) { return Srgb(20, 22, 30); });
  white.Add(pupil);
  return white;
}

// `direction` +1 points the tooth up (the lower jaw's), -1 down.
Shape Tooth(glm::vec3 base, float direction) {
  // `up` flips with the direction so that it stays the cross product of the sweep's direction and
  // `right`, as it is in Ring.
  const glm::vec3 right(1, 0, 0), up(0, 0, -direction);
  Shape tooth = Sweep({{base, 0.06f, 0.05f, right, up},
                       {base + glm::vec3(0, 0.15f * direction, 0), 0, 0, right, up}},
                      3);
  Paint(tooth, [](const MeshVertex&) { return Srgb(255, 255, 245); });
  return tooth;
}

// Expects a piece on the +x side, already painted: the mirrored copy takes its colours along.
Shape Both(const Shape& right) {
  Shape both = right;
  both.Add(MirroredX(right));
  return both;
}

struct SharkPieces {
  Shape body, jaw, tail, fin;
};

SharkPieces BuildHull(const SharkLook& look) {
  SharkPieces pieces;
  const std::vector<Section> front = Resample(FrontKeys(look.head), 24);
  pieces.body = Sweep(front, kSegments);
  // Tail to front, as every sweep runs along +z.
  pieces.tail = Sweep(Resample({Ring(-8.4f, 0.05f, 0.18f, 0.27f), Ring(-7.8f, 0.05f, 0.24f, 0.34f),
                                Ring(-6.5f, 0.05f, 0.42f, 0.52f), Ring(-5.0f, 0.05f, 0.62f, 0.74f),
                                Ring(-3.6f, 0.05f, 0.8f, 0.9f)},
                               10),
                      kSegments);
  pieces.fin = Sweep(Resample({Ring(-8.8f, 0.05f, 0.09f, 0.24f), Ring(-8.3f, 0.05f, 0.13f, 0.3f),
                               Ring(-7.7f, 0.05f, 0.2f, 0.3f)},
                              4),
                     12);
  // The jaw's back end is sunk into the body: near z 5 its top is at about -0.65, above the body's
  // underside at -0.82.
  pieces.jaw = Sweep(Resample({Ring(4.6f, -0.86f, 0.62f, 0.22f), Ring(5.5f, -0.88f, 0.62f, 0.22f),
                               Ring(6.4f, -0.8f, 0.42f, 0.17f), Ring(6.9f, -0.72f, 0.18f, 0.09f),
                               Ring(7.05f, -0.7f, 0, 0)},
                              9),
                     16);
  return pieces;
}

// Each layer is mixed over the one before, so the order decides what covers what: the belly goes
// on last and hides any pattern that reaches it.
Color HullColor(const SharkLook& look, const MeshVertex& v) {
  const glm::vec3 p = v.position;
  Color back = look.back;
  // A full swing between the two colours takes 2π / 0.35, about 18 units, slightly more than the
  // hull's length.
  if (look.pattern == Marking::Pastel)
    back = Mix(look.back, look.marking, 0.5f + 0.5f * std::sin(p.z * 0.35f));
  // A darker ridge along the back: the light comes from above.
  back = Mix(back, Mix(back, Color(0, 0, 0, 255), 0.35f), (p.y - 0.6f) / 0.9f);
  const float flank = 1 - BellyAmount(p, -0.15f, 0.2f);
  if (look.pattern == Marking::Spots)
    back = Mix(back, look.marking, Spots(p, 0.95f, 0.32f, 5) * flank);
  // Stripes fade in with height: none at y -0.1, half at 0.15, full from 0.4 up.
  if (look.pattern == Marking::Stripes)
    back =
        Mix(back, look.marking, Stripes(p, 1.3f, 0.3f) * std::clamp((p.y + 0.1f) * 2, 0.0f, 1.0f));
  // The belly's edge waves along the body between y -0.3 and -0.1.
  const float line = -0.2f + 0.1f * std::sin(p.z * 0.8f);
  return Mix(back, look.belly, BellyAmount(p, line, 0.18f));
}

// The fins must already be in place on the shark, since the patterns read positions. Stripes use
// the hull's own numbers, so the bands carry on from body to fin; a pastel look gets plain fins.
Shape Fins(const SharkLook& look, Shape fins) {
  Paint(fins, [&](const MeshVertex& v) {
    Color c = look.fins;
    if (look.pattern == Marking::Spots) c = Mix(c, look.marking, Spots(v.position, 0.7f, 0.2f, 9));
    if (look.pattern == Marking::Stripes) c = Mix(c, look.marking, Stripes(v.position, 1.3f, 0.3f));
    return c;
  });
  return fins;
}

// Paint rewrites every vertex of a shape, so the hulls are coloured while still bare, and fins,
// eyes, horn and teeth join them afterwards with colours of their own. The pieces move to their
// pivots only at the end, because all placing and painting is done in model space.
MeshData BuildShark(const SharkLook& look) {
  SharkPieces pieces = BuildHull(look);
  for (Shape* hull : {&pieces.body, &pieces.tail, &pieces.fin, &pieces.jaw})
    Paint(*hull, [&](const MeshVertex& v) { return HullColor(look, v); });
  // Inside the mouth.
  Paint(pieces.jaw, [&](const MeshVertex& v) {
    // Normals within about 63 degrees of straight up mark the jaw's upper side.
    return v.normal.y > 0.45f ? Srgb(205, 80, 95) : HullColor(look, v);
  });

  const glm::vec3 up(0, 1, 0);
  // The outline's first coordinate runs forward and its second up. Its base at -0.35 sinks to y
  // 1.2, below the back's 1.58, so no gap shows under the fin.
  pieces.body.Add(Fins(look, Fin(Rounded({{1.8f, -0.35f},
                                          {0.5f, 0.7f},
                                          {-0.7f, 1.5f},
                                          {-1.05f, 1.55f},
                                          {-0.8f, 0.9f},
                                          {-1.25f, -0.35f}},
                                         2),
                                 {0.0f, 0.2f}, {0, 1.55f, 0}, {0, 0, 1}, up, 0.28f)));
  // The side fins' outline runs outward along this, about 27 degrees below level, and forward with
  // its second coordinate, so a tip at (2.1, -1.8) is swept back.
  const glm::vec3 outDown = glm::normalize(glm::vec3(1, -0.5f, 0));
  pieces.body.Add(
      Fins(look, Both(Fin(Rounded({{-0.2f, 0.7f},
                                   {0.7f, 0.3f},
                                   {1.8f, -1.1f},
                                   {2.1f, -1.8f},
                                   {1.2f, -1.15f},
                                   {0.1f, -0.6f}},
                                  2),
                          {0.5f, -0.1f}, {0.92f, -0.5f, 2.6f}, outDown, {0, 0, 1}, 0.2f))));
  pieces.tail.Add(
      Fins(look, Fin(Rounded({{0.5f, -0.2f}, {-0.1f, 0.45f}, {-0.45f, 0.5f}, {-0.5f, -0.2f}}, 1),
                     {0, 0}, {0, 0.5f, -6.2f}, {0, 0, 1}, up, 0.12f)));
  pieces.tail.Add(
      Fins(look, Fin(Rounded({{0.5f, 0.2f}, {-0.1f, -0.4f}, {-0.45f, -0.45f}, {-0.5f, 0.2f}}, 1),
                     {0, 0}, {0, -0.35f, -6.5f}, {0, 0, 1}, up, 0.12f)));
  pieces.fin.Add(Fins(look, Fin(Rounded({{0.2f, 0.3f},
                                         {-0.5f, 1.0f},
                                         {-1.25f, 2.1f},
                                         {-1.5f, 2.25f},
                                         {-1.25f, 1.4f},
                                         {-0.85f, 0.35f},
                                         {-0.8f, 0.05f},
                                         {-1.1f, -0.6f},
                                         {-1.15f, -1.25f},
                                         {-0.5f, -0.55f},
                                         {0.2f, -0.25f}},
                                        1),
                                {-0.35f, 0.05f}, {0, 0.05f, -8.0f}, {0, 0, 1}, up, 0.22f)));

  // Eyes, and whatever crowns the head.
  if (look.head == Head::Hammer) {
    // The bar reaches 2.3 to each side, and the eyes at x 2.2 sit on its ends.
    Shape hammer = Translated(Ellipsoid({2.3f, 0.24f, 0.6f}, 8, 16), {0, 0.12f, 6.2f});
    Paint(hammer, [&](const MeshVertex& v) { return HullColor(look, v); });
    pieces.body.Add(hammer);
    pieces.body.Add(Both(Eye({2.2f, 0.16f, 6.2f}, 0.2f, {1, 0, 0})));
  } else {
    pieces.body.Add(Both(Eye({0.6f, 0.34f, 5.75f}, 0.21f, glm::normalize(glm::vec3(1, 0, 0.3f)))));
  }
  if (look.head == Head::Horn) {
    // Inside the head, whose top is near y 1 here, so the horn grows out of it without a gap.
    const glm::vec3 base(0, 0.62f, 5.2f);
    const glm::vec3 along = glm::normalize(glm::vec3(0, 0.8f, 0.6f));
    const glm::vec3 right(1, 0, 0);
    const glm::vec3 upward = glm::cross(along, right);
    std::vector<Section> horn;
    for (int i = 0; i <= 8; ++i) {
      const float t = float(i) / 8;
      const float r = 0.3f * (1 - t);
      horn.push_back({base + along * (2.1f * t), r, r, right, upward});
    }
    Shape shape = Sweep(horn, 10);
    Paint(shape, [&](const MeshVertex& v) {
      const glm::vec3 d = v.position - base;
      const float length = glm::dot(d, along);
      const float angle = std::atan2(glm::dot(d, upward), glm::dot(d, right));
      // Equal colours lie where length * 9 + angle is constant: a spiral that winds about three
      // times over the horn's 2.1. The jump in atan2 from π to -π is one whole turn, so the sine
      // shows no seam.
      const float twist = std::sin(length * 9 + angle);
      return Mix(Srgb(255, 214, 90), Srgb(255, 250, 235), twist * 0.5f + 0.5f);
    });
    pieces.body.Add(shape);
  }

  // A friendly grin: a row of small teeth on each jaw.
  Shape lower, upper;
  // Right-hand teeth only; Both adds the left. They run from z 5.3 to 6.58 while x closes from 0.5
  // to 0.22 with the snout, and the upper row stands 0.1 further forward, so the points don't meet
  // tip to tip.
  for (int i = 0; i < 5; ++i) {
    const float z = 5.3f + 0.32f * i;
    const float x = 0.5f - 0.07f * i;
    lower.Add(Tooth({x, -0.67f + 0.02f * i, z}, 1));
    upper.Add(Tooth({x * 0.95f, -0.55f + 0.04f * i, z + 0.1f}, -1));
  }
  pieces.jaw.Add(Both(lower));
  pieces.body.Add(Both(upper));

  Model model;
  model.AddPart("body", std::move(pieces.body));
  // Subtracting the pivot brings it to the part's origin, so a jaw vertex at z 5 lands at 0. The
  // fin's offset, too, is measured from the shark's origin, not from the tail's joint.
  model.AddPart("jaw", Translated(std::move(pieces.jaw), -kJawHinge));
  model.AddPart("tail", Translated(std::move(pieces.tail), -kTailJoint));
  model.AddPart("fin", Translated(std::move(pieces.fin), -kFinJoint));
  return model.Finish();
}

}  // namespace

MeshData MakeSharkWhite() {
  return BuildShark({Srgb(138, 152, 168), Srgb(250, 250, 252), Srgb(120, 134, 150), {}});
}

MeshData MakeSharkBronze() {
  return BuildShark({Srgb(205, 132, 62), Srgb(252, 232, 200), Srgb(178, 108, 48), {}});
}

MeshData MakeSharkBlue() {
  return BuildShark({Srgb(38, 112, 226), Srgb(228, 242, 255), Srgb(28, 88, 196), {}});
}

MeshData MakeSharkLeaopard() {
  return BuildShark({Srgb(232, 186, 84), Srgb(255, 246, 220), Srgb(214, 160, 64), Srgb(78, 48, 24),
                     Marking::Spots});
}

MeshData MakeSharkTiger() {
  return BuildShark({Srgb(246, 142, 40), Srgb(255, 248, 236), Srgb(228, 120, 30), Srgb(40, 30, 28),
                     Marking::Stripes});
}

// `pattern` comes before `head` in SharkLook, so None is spelled out to reach the head.
MeshData MakeSharkHammerHead() {
  return BuildShark({Srgb(112, 132, 156),
                     Srgb(242, 246, 250),
                     Srgb(96, 116, 140),
                     {},
                     Marking::None,
                     Head::Hammer});
}

MeshData MakeSharkUnicorn() {
  return BuildShark({Srgb(250, 176, 222), Srgb(255, 248, 252), Srgb(196, 176, 252),
                     Srgb(176, 214, 255), Marking::Pastel, Head::Horn});
}

}  // namespace didud::tools
