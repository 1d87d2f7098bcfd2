// The house ads: the studio's own promotions of its other games, each as a full-screen
// creative and a strip for the banner at the top of the screen, and the parts the rewarded
// video puts together and moves: the creative's sea alone, its hero and its lettering cut
// out on their own, and the call to play and a bubble that every video shares.

#include <cmath>

#include "tools/common/random.h"
#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

// Composes the advertising pictures from shared parts: Water paints the sea, a game's hero
// function its character, and Lettering, Title and Pill the words. Full and Strip layer those
// parts into finished pictures, while other recipes draw the same parts alone on a clear canvas.
// AddHouseAds walks the table of games and queues five recipes for each, then the two pictures
// that belong to no single game. The callbacks keep pointers into that table and a seed per game,
// so a game's pictures share their colours and settings.
constexpr int kFullWidth = 960, kFullHeight = 540;
constexpr int kStripWidth = 1280, kStripHeight = 80;
constexpr int kHeroSize = 320;
constexpr int kTitleHeight = 200;  // the lettering's band at the top of the full creative
constexpr int kPlayWidth = 320, kPlayHeight = 88;
constexpr int kBubbleSize = 48;
constexpr int kStillBubbles = 16;

struct Game {
  const char* name;     ///< the pictures are HouseAd_NAME, HouseAdBanner_NAME, HouseAdScene_NAME,
                        ///< HouseAdHero_NAME and HouseAdTitle_NAME
  const char* title;    ///< in the lettering
  const char* tagline;  ///< under the title
  // `shallow` colours the top of the sea and `deep` the bottom; `accent` is used by the strip's
  // button, fading into `deep`.
  uint32_t deep, shallow, accent;
  // `size` is a scale, not a bound: a hero may reach well past half of it, as the octopus's crown
  // does at 0.88 above `at`. Check a new hero against the cut-out and the strip, which leave the
  // least room.
  void (*hero)(Canvas&, glm::vec2 at, float size);
};

// The sea with its light rays, and `bubbles` still bubbles in it.
void Water(Canvas& c, uint32_t shallow, uint32_t deep, uint64_t seed, int bubbles) {
  const float w = float(c.Width()), h = float(c.Height());
  c.Flood(Vertical(Hex(shallow), Hex(deep), 0, h));
  // Four slanted rays. Each starts above the picture, widens from 0.06 to 0.11 of the width and
  // drifts right on its way down. The paint fades to nothing at 0.9 of the height, so the lower
  // end never shows.
  for (int i = 0; i < 4; ++i) {
    const float x = w * (0.12f + 0.25f * float(i));
    c.Fill(
        Polygon(
            {{x - 0.03f * w, -10}, {x + 0.03f * w, -10}, {x + 0.16f * w, h}, {x + 0.05f * w, h}}),
        Vertical(Hex(0xFFFFFF, 0.14f), Hex(0xFFFFFF, 0), 0, h * 0.9f), 30);
  }
  Random random(seed);
  for (int i = 0; i < bubbles; ++i) {
    const glm::vec2 at(float(random.Range(0, 1)) * w, float(random.Range(0.05, 0.95)) * h);
    // Taking the smaller of the width and three times the height keeps bubbles in proportion on a
    // flat strip: 960 by 540 gives radii of about 6 to 17 pixels, 1280 by 80 about 1.4 to 4.3.
    const float r = float(random.Range(0.006, 0.018)) * std::min(w, h * 3);
    c.Fill(Subtract(Circle(at, r), Circle(at, r * 0.8f)), Solid(Hex(0xFFFFFF, 0.5f)));
  }
}

// A yellow racing submarine with speed lines behind it, facing right.
void Submarine(Canvas& c, glm::vec2 at, float size) {
  // Hero coordinates are in units of `size` about `at`, with y growing downwards, so the whole
  // figure scales and moves together.
  auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  for (int i = 0; i < 4; ++i) {
    const float y = -0.18f + 0.12f * float(i);
    c.Fill(Capsule(p(-1.0f, y), p(-0.6f - 0.1f * float(i % 2), y), size * 0.025f),
           Solid(Hex(0xFFFFFF, 0.75f)));
  }
  const Sdf hull = Union(Capsule(p(-0.5f, 0), p(0.45f, 0), size * 0.26f),
                         RoundedBox(p(0.0f, -0.3f), glm::vec2(0.16f, 0.12f) * size, size * 0.06f));
  const Sdf fin =
      Grown(Polygon({p(-0.62f, -0.05f), p(-0.82f, -0.34f), p(-0.72f, 0.0f), p(-0.82f, 0.3f)}),
            size * 0.02f);
  // Joined into one shape so that the shadow, the rim and the gloss follow a single outline, with
  // no lines where hull and fin overlap.
  const Sdf body = Union(hull, fin);
  c.Shadow(body, 10, {0, 8}, Hex(0x02122E, 0.35f));
  // The rim is a slightly larger white copy that the body then covers, all but size * 0.02 at its
  // edge. It must come before the gloss, whose own look passes zeros because rim and shadow are
  // already painted.
  c.Fill(Grown(body, size * 0.02f), Solid(Hex(0xFFFFFF)));
  DrawGlossy(c, body, at.y - size * 0.45f, at.y + size * 0.26f,
             {Hex(0xFFE066), Hex(0xF59E0B), Hex(0xFFFFFF), 0, 0, {0, 0}});
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 window = p(-0.22f + 0.26f * float(i), 0.0f);
    c.Fill(Circle(window, size * 0.085f), Solid(Hex(0x334155)));
    c.Fill(Circle(window, size * 0.06f),
           Radial(window - glm::vec2(size * 0.02f), size * 0.08f, Hex(0xBAE6FD), Hex(0x0EA5E9)));
  }
  c.Fill(Capsule(p(0.1f, -0.42f), p(0.1f, -0.55f), size * 0.025f), Solid(Hex(0x334155)));
}

// A friendly purple octopus with a crown.
void Octopus(Canvas& c, glm::vec2 at, float size) {
  auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  Sdf body = Circle(p(0, -0.2f), size * 0.42f);
  for (int i = 0; i < 6; ++i) {
    const float x = -0.5f + 0.2f * float(i);
    // A start for the union that adds nothing visible: a circle of no radius a million pixels to
    // the left. It spares the first segment a special case.
    Sdf arm = Circle({-1e6f, 0}, 0);
    for (int k = 0; k < 6; ++k) {
      auto q = [&](int j) {
        const float t = float(j) / 6;
        // Six radians from root to tip make almost a full wave, and adding `i` shifts it so that
        // neighbouring arms bend differently. Segments share their joints, q(k + 1) being the
        // start of the next.
        return p(x + 0.1f * std::sin(t * 6 + float(i)), 0.1f + 0.55f * t);
      };
      // The arm tapers from 0.09 at the root to 0.09 - 0.012 * 5 = 0.03 at the last segment.
      arm = Union(arm, Capsule(q(k), q(k + 1), size * (0.09f - 0.012f * float(k))));
    }
    body = Union(body, arm);
  }
  c.Shadow(body, 10, {0, 8}, Hex(0x1E0B3A, 0.4f));
  c.Fill(Grown(body, size * 0.02f), Solid(Hex(0xFFFFFF)));
  DrawGlossy(c, body, at.y - size * 0.62f, at.y + size * 0.65f,
             {Hex(0xC084FC), Hex(0x7E22CE), Hex(0xFFFFFF), 0, 0, {0, 0}});
  for (float x : {-0.15f, 0.15f}) {
    c.Fill(Circle(p(x, -0.22f), size * 0.09f), Solid(Hex(0xFFFFFF)));
    c.Fill(Circle(p(x + 0.02f, -0.21f), size * 0.05f), Solid(Hex(0x1F1235)));
  }
  // With y downwards, angles between 0 and pi lie below the centre, so this arc curves as a smile.
  c.Fill(Arc(p(0, -0.1f), size * 0.12f, size * 0.025f, 0.4f, 2.7f), Solid(Hex(0x3B0764)));
  // The crown's base at -0.58 lies just below the top of the head at -0.2 - 0.42 = -0.62, so it
  // sits on the head without a gap.
  const Sdf crown =
      Grown(Polygon({p(-0.22f, -0.58f), p(-0.26f, -0.82f), p(-0.12f, -0.68f), p(0, -0.88f),
                     p(0.12f, -0.68f), p(0.26f, -0.82f), p(0.22f, -0.58f)}),
            size * 0.015f);
  DrawGlossy(c, crown, at.y - size * 0.88f, at.y - size * 0.58f,
             {Hex(0xFFF176), Hex(0xF59E0B), Hex(0xFFFFFF), size * 0.015f, 4, {0, 3}});
}

// An open clam holding a glowing pearl: a fan-shaped lid raised above a cupped shell.
void Clam(Canvas& c, glm::vec2 at, float size) {
  auto p = [&](float x, float y) { return at + glm::vec2(x, y) * size; };
  // The half planes are written straight as distances, negative inside. They work in pixels, so
  // the hinge is converted first and captured by value.
  const float hinge = p(0, 0.1f).y;
  auto below = [hinge](glm::vec2 q) { return hinge - q.y; };  // inside where y > hinge
  auto above = [hinge](glm::vec2 q) { return q.y - hinge; };
  const Sdf cup = Intersect(Circle(p(0, 0.1f), size * 0.6f), below);
  // Tipped back on its hinge at the left, as if opening.
  const Sdf lid =
      Rotated(Moved(Intersect(Circle(p(0, 0.1f), size * 0.6f), above), {0, -size * 0.08f}),
              p(-0.6f, 0.02f), -0.45f);
  const Look shell{Hex(0xFFC4D6), Hex(0xDB2777), Hex(0xFFFFFF), size * 0.025f, 8, {0, 6}};
  // The order gives the depth: glow, lid, pearl, then cup. The pearl reaches down to 0.15, below
  // the cup's edge at 0.1, so the cup drawn after it makes it look held.
  c.Fill(Circle(p(0, -0.05f), size * 0.7f),
         Radial(p(0, -0.05f), size * 0.7f, Hex(0xFFFFFF, 0.5f), Hex(0xFFFFFF, 0)), 2);
  DrawGlossy(c, lid, at.y - size * 0.8f, at.y - size * 0.18f, shell);
  DrawGlossy(c, Circle(p(0, -0.02f), size * 0.17f), at.y - size * 0.19f, at.y + size * 0.15f,
             {Hex(0xFFFFFF), Hex(0xC7D2FE), Hex(0xFFFFFF), 0, 8, {0, 4}});
  c.Fill(Circle(p(-0.06f, -0.08f), size * 0.05f), Solid(Hex(0xFFFFFF)));
  DrawGlossy(c, cup, at.y + size * 0.1f, at.y + size * 0.7f, shell);
  // Five ribs fan out from near the hinge. The square term lifts the outer ends, 0.62 in the
  // middle and 0.46 at the sides, so they stay inside the round shell.
  for (int i = -2; i <= 2; ++i)
    c.Fill(Capsule(p(0, 0.12f), p(0.22f * float(i), 0.62f - 0.04f * float(i * i)), size * 0.018f),
           Solid(Hex(0xFFFFFF, 0.3f)));
}

constexpr Game kGames[] = {
    {"ReefRacer", "REEF RACER", "RACE THE TIDE!", 0x0B3D91, 0x4DE1F5, 0xF59E0B, Submarine},
    {"KrakenKeep", "KRAKEN KEEP", "BUILD YOUR CASTLE!", 0x2E1065, 0x38BDF8, 0xA855F7, Octopus},
    {"PearlDiver", "PEARL DIVER", "FIND EVERY PEARL!", 0x083344, 0x5EEAD4, 0xEC4899, Clam},
};

// `at` is the middle of the capitals' height, which is why the gradient runs half of capHeight to
// each side. The outline scales with the letters.
void Title(Canvas& c, const Font& font, const char* words, glm::vec2 at, float capHeight,
           float maxWidth) {
  const Sdf letters = font.Text(words, at, capHeight, maxWidth);
  DrawLettering(c, letters, at.y - capHeight / 2, at.y + capHeight / 2, Hex(0xFFF59D),
                Hex(0xFFA000), Hex(0x0D2A66), capHeight * 0.12f);
}

void Pill(Canvas& c, const Font& font, const char* words, glm::vec2 at, glm::vec2 half,
          uint32_t top, uint32_t bottom) {
  // A corner radius equal to the half height makes the ends round. The words may take 1.7 of the 2
  // half widths, which keeps them off those ends.
  DrawGlossy(c, RoundedBox(at, half, half.y), at.y - half.y, at.y + half.y,
             {Hex(top), Hex(bottom), Hex(0xFFFFFF), half.y * 0.12f, 6, {0, 4}});
  c.Fill(font.Text(words, at, half.y * 0.8f, half.x * 1.7f), Solid(Hex(0xFFFFFF)));
}

// The title and tagline as the full creative letters them, on a band as wide as it.
void Lettering(Canvas& c, const Font& font, const Game& game) {
  Title(c, font, game.title, {c.Width() / 2.0f, 78}, 74, c.Width() - 120.0f);
  c.Fill(font.Text(game.tagline, {c.Width() / 2.0f, 150}, 30, c.Width() - 200.0f),
         Solid(Hex(0xFFFFFF)));
}

void PlayFree(Canvas& c, const Font& font, glm::vec2 at) {
  Pill(c, font, "PLAY FREE", at, {150, 36}, 0x8CEB5A, 0x2E9E3A);
}

// Layers run from back to front, with the hero under the words and the button.
void Full(Canvas& c, const Font& font, const Game& game, uint64_t seed) {
  Water(c, game.shallow, game.deep, seed, kStillBubbles);
  game.hero(c, {c.Width() * 0.5f, c.Height() * 0.6f}, 150);
  Lettering(c, font, game);
  PlayFree(c, font, {c.Width() / 2.0f, c.Height() - 62.0f});
}

// A bubble catching the light from the top left.
void Bubble(Canvas& c) {
  const glm::vec2 at = c.Centre();
  // A radius of about 20 leaves some 4 pixels clear around the bubble in its 48-pixel picture.
  const float r = kBubbleSize * 0.42f;
  c.Fill(Circle(at, r), Radial(at, r, Hex(0xFFFFFF, 0.08f), Hex(0xFFFFFF, 0.3f)));
  c.Fill(Subtract(Circle(at, r), Circle(at, r * 0.86f)), Solid(Hex(0xFFFFFF, 0.8f)));
  c.Fill(Circle(at + glm::vec2(-r * 0.4f, -r * 0.4f), r * 0.2f), Solid(Hex(0xFFFFFF, 0.9f)));
}

// Everything but the tagline's width limit follows from the canvas size: at 1280 by 80 the hero
// has a scale of 48 at (96, 44), and the button is centred at x = 1280 - 112 = 1168.
void Strip(Canvas& c, const Font& font, const Game& game, uint64_t seed) {
  Water(c, game.shallow, game.deep, seed, kStillBubbles);
  const float h = float(c.Height());
  game.hero(c, {h * 1.2f, h * 0.55f}, h * 0.6f);
  Title(c, font, game.title, {c.Width() * 0.42f, h * 0.4f}, h * 0.38f, c.Width() * 0.45f);
  c.Fill(font.Text(game.tagline, {c.Width() * 0.42f + 0.0f, h * 0.86f}, h * 0.14f, 600),
         Solid(Hex(0xFFFFFF, 0.9f)));
  Pill(c, font, "GET", {c.Width() - h * 1.4f, h / 2}, {h * 0.8f, h * 0.3f}, game.accent, game.deep);
}

}  // namespace

void AddHouseAds(std::vector<PictureRecipe>& pictures) {
  // Raised before use, so the games get 91, 92 and 93 in table order. Putting a game in the middle
  // would change the bubbles of those after it; adding it at the end does not.
  uint64_t seed = 90;
  for (const Game& game : kGames) {
    // A pointer into the static table, copied into the callbacks that run later. `seed` is copied
    // too, since it changes on the next turn of the loop.
    const Game* g = &game;
    ++seed;
    pictures.push_back({std::string("HouseAd_") + game.name, kFullWidth, kFullHeight,
                        [g, seed](Canvas& c, const Font& font) { Full(c, font, *g, seed); }});
    pictures.push_back({std::string("HouseAdBanner_") + game.name, kStripWidth, kStripHeight,
                        [g, seed](Canvas& c, const Font& font) { Strip(c, font, *g, seed); }});
    pictures.push_back(
        {std::string("HouseAdScene_") + game.name, kFullWidth, kFullHeight,
         // The video's bubbles move: its sea has none of its own.
         [g, seed](Canvas& c, const Font&) { Water(c, g->shallow, g->deep, seed, 0); }});
    pictures.push_back({std::string("HouseAdHero_") + game.name, kHeroSize, kHeroSize,
                        [g](Canvas& c, const Font&) {
                          // The scale is 0.42 of the picture, about 134 pixels, and the centre is
                          // a little low, which leaves room above for tall parts such as the
                          // crown.
                          g->hero(c, {kHeroSize * 0.5f, kHeroSize * 0.55f}, kHeroSize * 0.42f);
                        }});
    pictures.push_back({std::string("HouseAdTitle_") + game.name, kFullWidth, kTitleHeight,
                        [g](Canvas& c, const Font& font) { Lettering(c, font, *g); }});
  }
  // Added once, outside the loop. The pill is 300 by 72, so 320 by 88 leaves 10 pixels at the
  // sides and 8 above and below for its shadow.
  pictures.push_back({"HouseAdPlay", kPlayWidth, kPlayHeight,
                      [](Canvas& c, const Font& font) { PlayFree(c, font, c.Centre()); }});
  pictures.push_back(
      {"HouseAdBubble", kBubbleSize, kBubbleSize, [](Canvas& c, const Font&) { Bubble(c); }});
}

}  // namespace didud::tools
