// The round buttons: a glossy coloured disc with a white border, and a white icon on it.
// Icons are drawn in units of the disc's radius about its centre.

#include <cmath>
#include <numbers>

#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

// Builds each button from one table row: a name, two gradient colours and a function that returns
// the icon as a single distance shape. AddButtons wraps the rows in recipes, and DrawButton later
// works out the disc from the canvas size, paints it, asks the row's function for the icon and
// lays that on top in white. The icon functions share no state and depend only on the Disc they
// are given, so they scale with the picture. Holes in an icon are subtracted from its shape, not
// painted, so the disc shows through them.
constexpr float kPi = std::numbers::pi_v<float>;

// The disc's centre and radius, leaving room below for the shadow.
struct Disc {
  glm::vec2 c;
  float r;
  // Maps radius units to pixels, with y growing downwards: At(0, -1) is the top of the disc and
  // At(1, 0) its right edge. Lengths do not pass through here, so the icons multiply those by `r`
  // themselves.
  glm::vec2 At(float x, float y) const { return c + glm::vec2(x, y) * r; }
};

using Icon = Sdf (*)(const Disc&);

Sdf Speaker(const Disc& d) {
  return Union(RoundedBox(d.At(-0.3f, 0), glm::vec2(0.1f, 0.14f) * d.r, 0.03f * d.r),
               Grown(Polygon({d.At(-0.28f, -0.12f), d.At(0.0f, -0.34f), d.At(0.0f, 0.34f),
                              d.At(-0.28f, 0.12f)}),
                     0.03f * d.r));
}

// `centre` and `size` are in radius units. Each stroke runs `size` to both sides of the centre
// along x and y, so 0.22 about the middle spans -0.22 to 0.22 before the strokes' thickness is
// added.
Sdf Cross(const Disc& d, glm::vec2 centre, float size) {
  const glm::vec2 a(size, size);
  const glm::vec2 b(size, -size);
  return Union(
      Capsule(d.At(centre.x, centre.y) - a * d.r, d.At(centre.x, centre.y) + a * d.r, 0.07f * d.r),
      Capsule(d.At(centre.x, centre.y) - b * d.r, d.At(centre.x, centre.y) + b * d.r, 0.07f * d.r));
}

Sdf Note(const Disc& d) {
  const float stem = 0.045f * d.r;
  Sdf note =
      Union(Circle(d.At(-0.22f, 0.24f), 0.13f * d.r), Circle(d.At(0.2f, 0.16f), 0.13f * d.r));
  // The stems stand near the right edge of their heads: -0.22 + 0.13 = -0.09 for the first and 0.2
  // + 0.13 = 0.33 for the second. The slanted beam then starts at the stems' top ends, so moving a
  // stem means moving the beam's corners too.
  note = Union(note, Capsule(d.At(-0.1f, 0.22f), d.At(-0.1f, -0.3f), stem));
  note = Union(note, Capsule(d.At(0.32f, 0.14f), d.At(0.32f, -0.38f), stem));
  return Union(note, Grown(Polygon({d.At(-0.1f, -0.3f), d.At(0.32f, -0.38f), d.At(0.32f, -0.24f),
                                    d.At(-0.1f, -0.16f)}),
                           0.02f * d.r));
}

// `direction` is 1 or -1 and only flips x: the tip lies at 0.16 to the right for 1 and to the left
// for -1. Other magnitudes would stretch the chevron.
Sdf Chevron(const Disc& d, float direction) {
  const float t = 0.1f * d.r;
  return Union(Capsule(d.At(-0.12f * direction, -0.3f), d.At(0.16f * direction, 0), t),
               Capsule(d.At(0.16f * direction, 0), d.At(-0.12f * direction, 0.3f), t));
}

Sdf Play(const Disc& d) {
  return Grown(Polygon({d.At(-0.22f, -0.3f), d.At(-0.22f, 0.3f), d.At(0.32f, 0)}), 0.06f * d.r);
}

Sdf Pause(const Disc& d) {
  const glm::vec2 half = glm::vec2(0.09f, 0.3f) * d.r;
  return Union(RoundedBox(d.At(-0.17f, 0), half, 0.05f * d.r),
               RoundedBox(d.At(0.17f, 0), half, 0.05f * d.r));
}

Sdf SoundOn(const Disc& d) {
  Sdf icon = Speaker(d);
  icon = Union(icon, Arc(d.At(0.02f, 0), 0.2f * d.r, 0.08f * d.r, -0.8f, 0.8f));
  return Union(icon, Arc(d.At(0.02f, 0), 0.38f * d.r, 0.08f * d.r, -0.8f, 0.8f));
}

Sdf SoundOff(const Disc& d) {
  return Union(Speaker(d), Cross(d, {0.3f, 0}, 0.13f));
}

Sdf MusicOn(const Disc& d) {
  return Note(d);
}

Sdf MusicOff(const Disc& d) {
  // The slash is cut clear of the note so it reads at a glance.
  const Sdf slash = Capsule(d.At(-0.42f, -0.42f), d.At(0.42f, 0.42f), 0.07f * d.r);
  // The widened slash is cut from the note first and the plain slash added after; the other way
  // round, the cut would remove the slash as well. The 0.08 of growth is the width of the gap on
  // each side.
  return Union(Subtract(Note(d), Grown(slash, 0.08f * d.r)), slash);
}

Sdf Settings(const Disc& d) {
  Sdf gear = Circle(d.c, 0.3f * d.r);
  // Eight teeth at steps of 45 degrees, each a copy of the one at the top turned about the disc's
  // centre. A tooth reaches from 0.26 to 0.46 out, so it overlaps the 0.3 wheel and leaves no
  // seam.
  for (int i = 0; i < 8; ++i)
    gear =
        Union(gear, Rotated(RoundedBox(d.At(0, -0.36f), glm::vec2(0.08f, 0.1f) * d.r, 0.025f * d.r),
                            d.c, kPi / 4 * float(i)));
  // The hub is cut last, after every tooth has been joined on.
  return Subtract(gear, Circle(d.c, 0.13f * d.r));
}

Sdf Camera(const Disc& d) {
  Sdf body = RoundedBox(d.At(0, 0.06f), glm::vec2(0.4f, 0.26f) * d.r, 0.08f * d.r);
  body = Union(body, RoundedBox(d.At(-0.1f, -0.22f), glm::vec2(0.14f, 0.09f) * d.r, 0.04f * d.r));
  // The order makes the lens: a hole of 0.18 is cut from the body, then a dot of 0.1 is put back
  // in it, leaving a ring 0.08 wide where the disc shows.
  body = Subtract(body, Circle(d.At(0, 0.06f), 0.18f * d.r));
  return Union(body, Circle(d.At(0, 0.06f), 0.1f * d.r));
}

Sdf Swim(const Disc& d) {
  // A fin cutting through a wave.
  Sdf icon = Grown(Polygon({d.At(-0.3f, 0.1f), d.At(-0.05f, -0.14f), d.At(0.12f, -0.42f),
                            d.At(0.14f, -0.16f), d.At(0.3f, 0.1f)}),
                   0.03f * d.r);
  for (int i = 0; i < 8; ++i) {
    // Point k of the wave, for k from 0 to 8: x runs from -0.44 to 0.44, and a step of 1.6 radians
    // is close to a quarter turn, so the nine points make about two full waves. Neighbouring
    // capsules share an end point, which keeps the line unbroken.
    auto wave = [&](int k) {
      const float x = -0.44f + 0.11f * float(k);
      return d.At(x, 0.28f + 0.07f * std::sin(float(k) * 1.6f));
    };
    icon = Union(icon, Capsule(wave(i), wave(i + 1), 0.06f * d.r));
  }
  return icon;
}

Sdf Attack(const Disc& d) {
  // Two rows of teeth closing.
  std::vector<glm::vec2> upper = {d.At(0.4f, -0.34f), d.At(-0.4f, -0.34f)};
  // The outline starts with the two top corners, right then left, and comes back from left to
  // right in a zigzag. Odd points are the tips at 0.02 and even ones the roots at -0.14, which
  // gives four teeth.
  for (int i = 0; i <= 8; ++i)
    upper.push_back(d.At(-0.4f + 0.1f * float(i), i % 2 ? 0.02f : -0.14f));
  std::vector<glm::vec2> lower;
  // These points are already pixels, so the mirror is taken about the disc's centre line as 2 *
  // c.y - y, then lowered by 0.08 of the radius. A tip at 0.02 lands at -0.02 + 0.08 = 0.06, and a
  // root at -0.14 lands at 0.22. The sideways shift below keeps the two rows from meeting tip to
  // tip.
  for (glm::vec2 p : upper) lower.push_back({p.x, 2 * d.c.y - p.y + 0.08f * d.r});
  return Union(Grown(Polygon(upper), 0.02f * d.r),
               Moved(Grown(Polygon(lower), 0.02f * d.r), {0.05f * d.r, 0}));
}

Sdf Next(const Disc& d) {
  return Chevron(d, 1);
}

Sdf Previous(const Disc& d) {
  return Chevron(d, -1);
}

Sdf Back(const Disc& d) {
  // A hooked arrow: along the top, round, and back along the bottom to the left.
  const float t = 0.09f * d.r;
  // The half circle ends at 0.04 - 0.22 = -0.18 and 0.04 + 0.22 = 0.26, the heights of the two
  // straight runs; change its centre or radius and they no longer join.
  Sdf icon = Arc(d.At(0.08f, 0.04f), 0.22f * d.r, 2 * t, -kPi / 2, kPi / 2);
  icon = Union(icon, Capsule(d.At(-0.12f, -0.18f), d.At(0.08f, -0.18f), t));
  icon = Union(icon, Capsule(d.At(-0.1f, 0.26f), d.At(0.08f, 0.26f), t));
  return Union(icon,
               Grown(Polygon({d.At(-0.36f, -0.18f), d.At(-0.12f, -0.38f), d.At(-0.12f, 0.02f)}),
                     0.03f * d.r));
}

Sdf Restart(const Disc& d) {
  // A ring nearly closed, its head pointing on round the way it turns.
  const float radius = 0.27f * d.r;
  const float end = -kPi * 0.3f;
  // The arc leaves 0.75 radians open, about 43 degrees: from 0.5 before `end` to 0.25 after it.
  // The head sits in that opening.
  const Sdf ring = Arc(d.c, radius, 0.11f * d.r, end + 0.25f, end + 2 * kPi - 0.5f);
  // `out` points from the centre through the head, and `ahead` is it turned a quarter towards
  // smaller angles, which is anticlockwise on screen as y grows downwards. The head's base lies
  // across the ring along `out` and its tip along `ahead`.
  const glm::vec2 out(std::cos(end), std::sin(end)), ahead(out.y, -out.x);
  const glm::vec2 at = d.c + radius * out;
  return Union(ring, Grown(Polygon({at + ahead * (0.2f * d.r), at + out * (0.19f * d.r),
                                    at - out * (0.19f * d.r)}),
                           0.02f * d.r));
}

Sdf Menu(const Disc& d) {
  Sdf icon = RoundedBox(d.At(0, -0.2f), glm::vec2(0.34f, 0.055f) * d.r, 0.05f * d.r);
  icon = Union(icon, RoundedBox(d.c, glm::vec2(0.34f, 0.055f) * d.r, 0.05f * d.r));
  return Union(icon, RoundedBox(d.At(0, 0.2f), glm::vec2(0.34f, 0.055f) * d.r, 0.05f * d.r));
}

Sdf Levels(const Disc& d) {
  // Centres at 0.17 and half sides of 0.12 put the inner edges at 0.05 from the middle, so the
  // tiles stand 0.1 of the radius apart.
  auto cell = [&](float x, float y) {
    return RoundedBox(d.At(x, y), glm::vec2(0.12f) * d.r, 0.04f * d.r);
  };
  return Union(Union(cell(-0.17f, -0.17f), cell(0.17f, -0.17f)),
               Union(cell(-0.17f, 0.17f), cell(0.17f, 0.17f)));
}

Sdf Ok(const Disc& d) {
  const float t = 0.085f * d.r;
  return Union(Capsule(d.At(-0.3f, 0.02f), d.At(-0.08f, 0.24f), t),
               Capsule(d.At(-0.08f, 0.24f), d.At(0.32f, -0.24f), t));
}

Sdf Close(const Disc& d) {
  return Cross(d, {0, 0}, 0.22f);
}

Sdf Like(const Disc& d) {
  return Heart(d.At(0, 0.04f), 0.78f * d.r);
}

Sdf RateStar(const Disc& d) {
  return Grown(StarShape(d.At(0, 0.03f), 0.4f * d.r, 0.17f * d.r), 0.02f * d.r);
}

Sdf MoreApps(const Disc& d) {
  // Three tiles and a plus in the fourth place.
  auto cell = [&](float x, float y) {
    return RoundedBox(d.At(x, y), glm::vec2(0.12f) * d.r, 0.04f * d.r);
  };
  // Centred on (0.17, 0.17), where the fourth tile would be, so the grid keeps its balance.
  const Sdf plus = Union(Capsule(d.At(0.07f, 0.17f), d.At(0.27f, 0.17f), 0.05f * d.r),
                         Capsule(d.At(0.17f, 0.07f), d.At(0.17f, 0.27f), 0.05f * d.r));
  return Union(Union(cell(-0.17f, -0.17f), cell(0.17f, -0.17f)), Union(cell(-0.17f, 0.17f), plus));
}

Sdf Privacy(const Disc& d) {
  // A shield with a tick cut out of it.
  const Sdf shield = Grown(Polygon({d.At(-0.3f, -0.3f), d.At(0, -0.4f), d.At(0.3f, -0.3f),
                                    d.At(0.26f, 0.08f), d.At(0, 0.4f), d.At(-0.26f, 0.08f)}),
                           0.03f * d.r);
  const float t = 0.055f * d.r;
  const Sdf tick = Union(Capsule(d.At(-0.14f, 0.0f), d.At(-0.03f, 0.12f), t),
                         Capsule(d.At(-0.03f, 0.12f), d.At(0.16f, -0.12f), t));
  // The tick is a hole, so it takes the colour of the disc behind it.
  return Subtract(shield, tick);
}

Sdf Plus(const Disc& d) {
  const float t = 0.1f * d.r;
  return Union(Capsule(d.At(-0.3f, 0), d.At(0.3f, 0), t),
               Capsule(d.At(0, -0.3f), d.At(0, 0.3f), t));
}

Sdf Video(const Disc& d) {
  // A screen with a play mark on it.
  const Sdf screen = RoundedBox(d.At(0, -0.02f), glm::vec2(0.4f, 0.3f) * d.r, 0.08f * d.r);
  const Sdf play =
      Grown(Polygon({d.At(-0.1f, -0.16f), d.At(-0.1f, 0.12f), d.At(0.15f, -0.02f)}), 0.03f * d.r);
  // The screen minus a copy of itself shrunk by 0.08 of the radius leaves a frame of that width.
  // The play mark and the stand are joined afterwards, since the mark lies in the part cut away.
  return Union(Subtract(screen, Grown(screen, -0.08f * d.r)),
               Union(play, RoundedBox(d.At(0, 0.38f), glm::vec2(0.2f, 0.04f) * d.r, 0.03f * d.r)));
}

struct ButtonKind {
  const char* name;
  uint32_t top, bottom;  // the disc's gradient
  // A plain function pointer, not a std::function, which lets the table be constexpr.
  Icon icon;
};

constexpr ButtonKind kButtons[] = {
    {"Button_Play", 0x8CEB5A, 0x2E9E3A, Play},
    {"Button_Pause", 0xFFC94D, 0xF08A00, Pause},
    {"Button_SoundOn", 0x6FD4FF, 0x1E7FD8, SoundOn},
    {"Button_SoundOff", 0x9FB3C8, 0x52677E, SoundOff},
    {"Button_MusicOn", 0xC08CFF, 0x7B3FD8, MusicOn},
    {"Button_MusicOff", 0x9FB3C8, 0x52677E, MusicOff},
    {"Button_Settings", 0x7FB8E6, 0x3A6EA5, Settings},
    {"Button_Camera", 0x5EE0D0, 0x13998A, Camera},
    {"Button_Swim", 0x62C8FF, 0x1565C0, Swim},
    {"Button_Attack", 0xFF7B6B, 0xD32F2F, Attack},
    {"Button_Next", 0x8CEB5A, 0x2E9E3A, Next},
    {"Button_Previous", 0x8CEB5A, 0x2E9E3A, Previous},
    {"Button_Back", 0xFFB15C, 0xE8661C, Back},
    {"Button_Restart", 0xFFD84D, 0xF0A000, Restart},
    {"Button_Menu", 0x6FD4FF, 0x1E7FD8, Menu},
    {"Button_Levels", 0xC08CFF, 0x7B3FD8, Levels},
    {"Button_Ok", 0x8CEB5A, 0x2E9E3A, Ok},
    {"Button_Close", 0xFF7B6B, 0xD32F2F, Close},
    {"Button_Like", 0xFF8A9E, 0xD81B60, Like},
    {"Button_Rate", 0xFFD84D, 0xF0A000, RateStar},
    {"Button_MoreApps", 0x6FD4FF, 0x1E7FD8, MoreApps},
    {"Button_Privacy", 0x9FB3C8, 0x52677E, Privacy},
    {"Button_Plus", 0x8CEB5A, 0x2E9E3A, Plus},
    {"Button_Video", 0x8CEB5A, 0x2E9E3A, Video},
};

// Paints from back to front: the disc, the icon's shadow, then the icon, as later layers cover
// earlier ones. Sizes come from the width alone, so the canvas has to be square.
void DrawButton(Canvas& canvas, const ButtonKind& kind) {
  const float size = float(canvas.Width());
  // At 128 pixels the centre is (64, 60.16) and the radius 53.76, so the disc spans 6.4 to 113.92
  // from top to bottom and about 14 pixels remain beneath it.
  const Disc disc{{size / 2, size / 2 - size * 0.03f}, size * 0.42f};
  const Sdf round = Circle(disc.c, disc.r);
  DrawGlossy(canvas, round, disc.c.y - disc.r, disc.c.y + disc.r,
             {Hex(kind.top),
              Hex(kind.bottom),
              Hex(0xFFFFFF),
              size * 0.045f,
              size * 0.04f,
              {0, size * 0.035f}});
  const Sdf icon = kind.icon(disc);
  canvas.Shadow(icon, 1.5f, {0, size * 0.02f}, Hex(0x000000, 0.3f));
  canvas.Fill(icon, Solid(Hex(0xFFFFFF)));
}

}  // namespace

// The recipes refer to rows of kButtons, which has static storage, so they stay valid after this
// returns. A new button needs only an icon function and a row.
void AddButtons(std::vector<PictureRecipe>& pictures) {
  for (const ButtonKind& kind : kButtons)
    pictures.push_back(
        {kind.name, 128, 128, [&kind](Canvas& canvas, const Font&) { DrawButton(canvas, kind); }});
}

}  // namespace didud::tools
