// Stars, the lock, and the small icons beside counters.

#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

// Shared by the full star, the lock's body and the coin, so a change here recolours all three.
const Look kGold{Hex(0xFFF176), Hex(0xFFA000), Hex(0xB86B00), 4, 3, {0, 3}};

// Both states draw the same outline, so one can replace the other without a shift. With the centre
// at y 49, a point of 40 grown by 3 reaches y 6, where the shading begins.
void DrawStar(Canvas& c, bool filled) {
  const glm::vec2 centre = c.Centre() + glm::vec2(0, 1);
  const Sdf star = Grown(StarShape(centre, 40, 18), 3);
  if (filled) {
    DrawGlossy(c, star, 6, 88, kGold);
  } else {
    DrawGlossy(c, star, 6, 88,
               {Hex(0x28384F, 0.55f),
                Hex(0x101A2B, 0.55f),
                Hex(0xC9D6E6),
                4,
                3,
                {0, 3},
                Hex(0x000000, 0.25f),
                0});
  }
}

void DrawLock(Canvas& c) {
  const glm::vec2 centre = c.Centre();
  // An upper half ring on two straight legs. Each leg's radius of 4.5 is half the ring's width of
  // 9, so they join flush.
  const Sdf shackle =
      Union(Arc(centre + glm::vec2(0, -14), 18, 9, -3.1416f, 0),
            Union(Capsule(centre + glm::vec2(-18, -14), centre + glm::vec2(-18, 4), 4.5f),
                  Capsule(centre + glm::vec2(18, -14), centre + glm::vec2(18, 4), 4.5f)));
  DrawGlossy(c, shackle, 10, 40,
             {Hex(0xECEFF1), Hex(0x90A4AE), Hex(0x455A64), 2, 2, {0, 2}, Hex(0, 0.3f), 0.2f});
  // Drawn after the shackle to cover its feet: the body's top is 7 above the centre, while the
  // legs run on to 4 below it.
  const Sdf body = RoundedBox(centre + glm::vec2(0, 16), {30, 23}, 8);
  DrawGlossy(c, body, 16 + centre.y - 23, 16 + centre.y + 23, kGold);
  // The circle spans 5 to 17 below the centre and the slot 12 to 28, so they overlap into one
  // hole.
  const Sdf keyhole = Union(Circle(centre + glm::vec2(0, 11), 6),
                            RoundedBox(centre + glm::vec2(0, 20), {2.5f, 8}, 2));
  c.Fill(keyhole, Solid(Hex(0x5D3A00)));
}

void DrawCoin(Canvas& c) {
  const glm::vec2 centre = c.Centre() - glm::vec2(0, 2);
  DrawGlossy(c, Circle(centre, 27), 5, 57, kGold);
  c.Fill(Subtract(Circle(centre, 19), Circle(centre, 17)), Solid(Hex(0xFFF59D, 0.9f)));
  c.Fill(StarShape(centre, 11, 5), Solid(Hex(0xFFF8C4)));
}

void DrawFish(Canvas& c) {
  const glm::vec2 centre = c.Centre() + glm::vec2(4, -2);
  // A corner radius equal to the half-height rounds the box's ends fully. The tail's tip at -14
  // lies inside the body, which reaches -19, so the two get one outline. The whole runs from -30
  // to 19, hence the centre moved 4 to the right.
  const Sdf fish = Union(RoundedBox(centre, {19, 13}, 13),
                         Grown(Polygon({centre + glm::vec2(-14, 0), centre + glm::vec2(-28, -13),
                                        centre + glm::vec2(-28, 13)}),
                               2));
  DrawGlossy(c, fish, centre.y - 14, centre.y + 14,
             {Hex(0xFFB74D), Hex(0xF4511E), Hex(0xFFFFFF), 3, 3, {0, 3}});
  c.Fill(Circle(centre + glm::vec2(9, -3), 3.5f), Solid(Hex(0x1A1A1A)));
}

void DrawBarrel(Canvas& c) {
  const glm::vec2 centre = c.Centre() - glm::vec2(0, 2);
  const Sdf barrel = RoundedBox(centre, {19, 25}, 7);
  DrawGlossy(c, barrel, centre.y - 25, centre.y + 25,
             {Hex(0xFF6F61), Hex(0xC62828), Hex(0xFFFFFF), 3, 3, {0, 3}});
  for (float y : {-10.0f, 10.0f})
    c.Fill(RoundedBox(centre + glm::vec2(0, y), {16, 2.5f}, 1.5f), Solid(Hex(0xFFE0B2)));
}

void DrawHeart(Canvas& c) {
  const glm::vec2 centre = c.Centre() + glm::vec2(0, 2);
  DrawGlossy(c, Heart(centre, 48), centre.y - 22, centre.y + 28,
             {Hex(0xFF8A80), Hex(0xE53935), Hex(0xFFFFFF), 3, 3, {0, 3}});
}

}  // namespace

// The drawings use fixed distances that suit these sizes, so a size changed here needs its drawing
// changed too.
void AddBadges(std::vector<PictureRecipe>& pictures) {
  pictures.push_back({"Star", 96, 96, [](Canvas& c, const Font&) { DrawStar(c, true); }});
  pictures.push_back({"StarEmpty", 96, 96, [](Canvas& c, const Font&) { DrawStar(c, false); }});
  pictures.push_back({"Lock", 96, 96, [](Canvas& c, const Font&) { DrawLock(c); }});
  pictures.push_back({"CoinIcon", 64, 64, [](Canvas& c, const Font&) { DrawCoin(c); }});
  pictures.push_back({"FishIcon", 64, 64, [](Canvas& c, const Font&) { DrawFish(c); }});
  pictures.push_back({"BarrelIcon", 64, 64, [](Canvas& c, const Font&) { DrawBarrel(c); }});
  pictures.push_back({"HeartIcon", 64, 64, [](Canvas& c, const Font&) { DrawHeart(c); }});
}

}  // namespace didud::tools
