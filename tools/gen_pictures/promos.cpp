// The three promotion banners: a bright underwater scene, a hero drawn on it, and the
// banner's call in big letters.

#include <cmath>

#include "tools/common/random.h"
#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/promo_art.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

// Paints from back to front: water, light, sand, weed, bubbles. The water covers the whole canvas,
// so anything drawn earlier is lost and callers must start with this. The seed decides only the
// weed and bubbles; shafts and dunes depend on the canvas size alone.
void Sea(Canvas& c, uint64_t seed) {
  const float w = float(c.Width()), h = float(c.Height());
  c.Flood(Vertical(Hex(0x4DE1F5), Hex(0x0B3D91), 0, h));
  // Sunlight falling in shafts from the surface.
  for (int i = 0; i < 5; ++i) {
    // The shafts start at 10%, 30%, 50%, 70% and 90% of the width. Each is 60 wide at the top and
    // leans right, to 110 wide at the bottom.
    const float x = w * (0.1f + 0.2f * float(i));
    c.Fill(Polygon({{x - 30, -10}, {x + 30, -10}, {x + 150, h}, {x + 40, h}}),
           Vertical(Hex(0xFFFFFF, 0.16f), Hex(0xFFFFFF, 0), 0, h * 0.9f), 40);
  }
  // Sand dunes along the bottom, and weed growing from them.
  std::vector<glm::vec2> dune = {{w + 10, h + 10}, {-10, h + 10}};
  // The two bottom corners come first, right then left, so going on from left to right closes the
  // outline without crossing itself. Two waves of different lengths keep the hills uneven.
  for (int i = 0; i <= 32; ++i) {
    const float x = w * float(i) / 32;
    dune.push_back({x, h * 0.86f + 14 * std::sin(x * 0.012f + 1) + 8 * std::sin(x * 0.031f)});
  }
  c.Fill(Polygon(dune), Vertical(Hex(0xFFE0A3), Hex(0xD9A85B), h * 0.8f, h));
  Random random(seed);
  for (int i = 0; i < 7; ++i) {
    const float x = float(random.Range(0.03, 0.97)) * w;
    const float tall = float(random.Range(0.18, 0.32)) * h;
    // An empty shape to begin the union with: a circle of no size a million pixels away never has
    // the smallest distance on the canvas.
    Sdf weed = Circle({-1e6f, 0}, 0);
    for (int k = 0; k < 8; ++k) {
      // Point j of the stalk, from the root at 0 to the tip at 8; `i` shifts the sway so that
      // neighbours bend differently.
      auto at = [&](int j) {
        const float t = float(j) / 8;
        return glm::vec2(x + 10 * std::sin(t * 5 + float(i)), h * 0.9f - tall * t);
      };
      // The stalk thins from a radius of 7 at the root to 2.1 in its last piece, where k is 7.
      weed = Union(weed, Capsule(at(k), at(k + 1), 7 * (1 - float(k) / 10)));
    }
    c.Fill(weed, Vertical(Hex(0x7CE05A), Hex(0x1E7D3A), h * 0.9f - tall, h * 0.9f));
  }
  for (int i = 0; i < 18; ++i) {
    const glm::vec2 at(float(random.Range(0, 1)) * w, float(random.Range(0.05, 0.8)) * h);
    const float r = float(random.Range(4, 14));
    // A ring 2 wide; the radius is at least 4, so the circle cut out keeps a positive size.
    c.Fill(Subtract(Circle(at, r), Circle(at, r - 2)), Solid(Hex(0xFFFFFF, 0.6f)));
    c.Fill(Circle(at + glm::vec2(-r * 0.35f, -r * 0.35f), r * 0.22f), Solid(Hex(0xFFFFFF, 0.7f)));
  }
}

namespace {

// The banner's call in big letters, and its white frame with a deep-blue line inside: the
// loading screen shows the banner framed without a layer behind it.
void Call(Canvas& c, const Font& font, const char* words) {
  const glm::vec2 at(c.Width() / 2.0f, c.Height() * 0.2f);
  const Sdf letters = font.Text(words, at, 70, c.Width() - 80.0f);
  DrawLettering(c, letters, at.y - 35, at.y + 35, Hex(0xFFF59D), Hex(0xFFA000), Hex(0x0D2A66), 9);
  // Reaches 1 past each edge of the canvas, so the frame's outer border falls outside the picture
  // and white fills the last pixels.
  const Sdf whole = RoundedBox(c.Centre(), c.Centre() + 1.0f, 0);
  // The white frame is 14 wide at the sides. The blue line drawn next starts at the same inner
  // edge and takes 5 more.
  c.Fill(Subtract(whole, RoundedBox(c.Centre(), c.Centre() - 14.0f, 18)), Solid(Hex(0xFFFFFF)));
  c.Fill(Subtract(RoundedBox(c.Centre(), c.Centre() - 14.0f, 18),
                  RoundedBox(c.Centre(), c.Centre() - 19.0f, 14)),
         Solid(Hex(0x0D2A66)));
}

}  // namespace

// The points are given in units of `size` with the nose near x = 1 and the tail back to about
// -1.3, so the whole shark scales together; negative y is up. With size 150 at x 330 it reaches
// from about 135 to 480.
void Shark(Canvas& c, glm::vec2 at, float size, uint32_t top, uint32_t belly) {
  auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  const Sdf body = Union(
      Grown(Polygon({p(-1.0f, -0.02f), p(-0.6f, -0.2f), p(0.1f, -0.26f), p(0.7f, -0.16f),
                     p(1.0f, 0.02f), p(0.7f, 0.16f), p(0.1f, 0.22f), p(-0.6f, 0.14f)}),
            size * 0.04f),
      Grown(Polygon({p(-0.95f, 0), p(-1.3f, -0.35f), p(-1.18f, 0), p(-1.3f, 0.3f)}), size * 0.02f));
  const Sdf fins =
      Union(Grown(Polygon({p(-0.1f, -0.22f), p(0.1f, -0.58f), p(0.28f, -0.22f)}), size * 0.02f),
            Grown(Polygon({p(0.05f, 0.15f), p(-0.2f, 0.45f), p(0.3f, 0.18f)}), size * 0.02f));
  const Sdf shark = Union(body, fins);
  // Shadow, white rim and colour must come in this order, as each covers the middle of the one
  // before and leaves only its edge showing.
  c.Shadow(shark, 10, {0, 10}, Hex(0x02122E, 0.35f));
  c.Fill(Grown(shark, 4), Solid(Hex(0xFFFFFF)));
  c.Fill(shark, Vertical(Hex(top), Hex(top), at.y - size, at.y));
  // The lambda is a half plane, negative below at.y + 0.04 * size. Meeting it with `body` and not
  // `shark` leaves the fins in the top colour.
  c.Fill(Intersect(body, [&](glm::vec2 q) { return at.y + size * 0.04f - q.y; }),
         Solid(Hex(belly)));
  c.Fill(Circle(p(0.62f, -0.06f), size * 0.05f), Solid(Hex(0xFFFFFF)));
  c.Fill(Circle(p(0.64f, -0.055f), size * 0.03f), Solid(Hex(0x101820)));
  // With y downwards, angles 0.6 to 1.9 lie on the lower side of the circle, which makes the mouth
  // a smile.
  c.Fill(Arc(p(0.72f, 0.0f), size * 0.16f, size * 0.025f, 0.6f, 1.9f), Solid(Hex(0x5A1020)));
}

// Border and star scale with `r`, so small and large coins keep the same proportions.
void Coin(Canvas& c, glm::vec2 at, float r) {
  DrawGlossy(c, Circle(at, r), at.y - r, at.y + r,
             {Hex(0xFFF176), Hex(0xFFA000), Hex(0xB86B00), r * 0.12f, 6, {0, 5}});
  c.Fill(StarShape(at, r * 0.45f, r * 0.2f), Solid(Hex(0xFFF8C4)));
}

void AddPromos(std::vector<PictureRecipe>& pictures) {
  pictures.push_back({"Promo_1", 1024, 512, [](Canvas& c, const Font& font) {
                        Sea(c, 71);
                        Shark(c, {330, 330}, 150, 0x42A5F5, 0xE3F2FD);
                        Shark(c, {720, 300}, 130, 0xFFA726, 0xFFF3E0);
                        Call(c, font, "NEW SHARKS!");
                      }});
  pictures.push_back(
      {"Promo_2", 1024, 512, [](Canvas& c, const Font& font) {
         Sea(c, 72);
         // The coins have their own generator, apart from the one inside Sea. The highest and
         // largest coin reaches up to about y 167, below the letters, which end near 137.
         Random random(73);
         for (int i = 0; i < 14; ++i)
           Coin(c, {float(random.Range(0.12, 0.88)) * 1024, float(random.Range(0.42, 0.8)) * 512},
                float(random.Range(28, 48)));
         Call(c, font, "FREE COINS!");
       }});
  pictures.push_back({"Promo_3", 1024, 512, [](Canvas& c, const Font& font) {
                        Sea(c, 74);
                        for (int i = 0; i < 3; ++i) {
                          // The stars stand at x 352, 512 and 672, so the larger, higher middle
                          // one is at the centre of the 1024 width.
                          const glm::vec2 at(352.0f + 160 * float(i), i == 1 ? 300.0f : 330.0f);
                          const float r = i == 1 ? 90.0f : 70.0f;
                          DrawGlossy(c, Grown(StarShape(at, r, r * 0.45f), 6), at.y - r, at.y + r,
                                     {Hex(0xFFF176), Hex(0xFFA000), Hex(0xFFFFFF), 7, 8, {0, 7}});
                        }
                        Call(c, font, "TEN CHALLENGES!");
                      }});
}

}  // namespace didud::tools
