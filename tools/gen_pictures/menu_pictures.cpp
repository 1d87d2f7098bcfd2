// The menus' pictures: the title, the water behind the splash and the loading screen, the
// screens' titles, the dark panels and buttons that white words read well on, the two mode
// cards, each shark's name, abilities and price tag, and the level tiles.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/state/didud_prices.h"
#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/promo_art.h"
#include "tools/gen_pictures/style.h"
#include "tools/level_scene/layout.h"

namespace didud::tools {

namespace {

// Deep enough under every part of them, gloss included, for white words at 4.5:1.
const Look kDarkPanel{Hex(0x1652A8), Hex(0x0B2F6B),        Hex(0xFFFFFF), 6, 8,
                      {0, 6},        Hex(0x06142E, 0.45f), 0.08f};

// The two colours are 0xRRGGBB values, turned into paint by Hex() only when the name's picture is
// drawn.
struct SharkLook {
  const char* name;  ///< as the screen shows it
  uint32_t top, bottom;
};
// In the selection order, coloured as the sharks are.
constexpr std::array<SharkLook, 7> kSharkLooks{{
    {"WHITE", 0xFFFFFF, 0xCFD8DC},
    {"BRONZE", 0xFFCC80, 0xC77C2E},
    {"BLUE", 0x90CAF9, 0x1E88E5},
    {"LEOPARD", 0xFFE082, 0xE0A030},
    {"TIGER", 0xFFB74D, 0xEF6C00},
    {"HAMMERHEAD", 0xB0BEC5, 0x607D8B},
    {"UNICORN", 0xF8BBD0, 0xBA68C8},
}};

// The box is moved up by 3 and loses 3 from its half height, so the top and sides keep `margin`
// free and the bottom keeps 6 more for the shadow. On a 300 by 90 button with a margin of 8 it
// covers x 8 to 292 and y 8 to 76.
Sdf Inset(const Canvas& c, float margin, float radius) {
  return RoundedBox(c.Centre() - glm::vec2(0, 3), c.Centre() - glm::vec2(margin, margin + 3),
                    radius);
}

// `at` is the middle of the words. The outline grows with the letters, 14% of `cap`, until the
// font's limit stops it: a cap of 24 gets a stroke of 3.36.
void Lettering(Canvas& c, const Font& font, const std::string& words, glm::vec2 at, float cap,
               float width, uint32_t top, uint32_t bottom, uint32_t outline) {
  // Kept under the font's exact reach, or the shadow would wash over the whole picture.
  const float stroke = std::min(Font::kMaxOutline - 2, cap * 0.14f);
  // The colours run over the capitals' height alone, cap / 2 to each side of at.y, so lettering of
  // any size shows the whole gradient.
  DrawLettering(c, font.Text(words, at, cap, width), at.y - cap / 2, at.y + cap / 2, Hex(top),
                Hex(bottom), Hex(outline), stroke);
}

// The shark is drawn first so that the word lies over it. On the 820 by 320 logo the capitals span
// about y 32 to 172 and the shark's middle is at y 256.
void Logo(Canvas& c, const Font& font) {
  Shark(c, {c.Width() * 0.56f, c.Height() * 0.8f}, 95, 0x42A5F5, 0xE3F2FD);
  Lettering(c, font, "DIDUD", {c.Width() / 2.0f, c.Height() * 0.32f}, 140, c.Width() - 60.0f,
            0xFFFFFF, 0xB3E5FC, 0x0D2A66);
}

// A dark pill that words and counters sit on, over any water.
void DarkPill(Canvas& c) {
  // The box's half height and its corner radius both come to Height / 2 - 8, which makes the ends
  // exact half circles. At a height of 84 both are 34, and the pill spans y 6 to 74. Change one
  // and the other must follow.
  const float half = c.Height() / 2.0f - 6;
  DrawGlossy(c, RoundedBox(c.Centre() - glm::vec2(0, 2), c.Centre() - glm::vec2(6, 8), half - 2), 6,
             c.Height() - 6.0f,
             {Hex(0x12355E, 0.94f),
              Hex(0x061A33, 0.94f),
              Hex(0xFFFFFF, 0.85f),
              3,
              3,
              {0, 3},
              Hex(0x000000, 0.3f),
              0.05f});
}

// Sea paints the whole canvas, so it has to come before the coins and the words.
void FreeModeCover(Canvas& c, const Font& font) {
  Sea(c, 93);
  // Five coins 70 apart, from x 70 to 350, every second one 14 higher.
  for (int i = 0; i < 5; ++i) Coin(c, {70.0f + 70 * float(i), 150.0f - 14 * float(i % 2)}, 20);
  Lettering(c, font, "SWIM FREE!", {c.Width() / 2.0f, 62}, 44, c.Width() - 40.0f, 0xFFF59D,
            0xFFA000, 0x0D2A66);
}

void MenuBackground(Canvas& c) {
  Sea(c, 81);
  // Darker towards the top and the bottom, so what the screens put there stands out.
  const float h = float(c.Height());
  c.Flood(Vertical(Hex(0x062A5C, 0.35f), Hex(0x062A5C, 0), 0, h * 0.4f));
}

// The buttons share shape, border and shadow and differ only in the two gradient colours, so a
// change here reaches all of them.
void Button(Canvas& c, uint32_t top, uint32_t bottom) {
  DrawGlossy(c, Inset(c, 8, 34), 8, c.Height() - 8.0f,
             {Hex(top), Hex(bottom), Hex(0xFFFFFF), 5, 4, {0, 5}, Hex(0x06142E, 0.45f), 0.08f});
}

// The words are placed from the bottom edge, at y 296 and 348 on a card 400 high, while the trophy
// and stars are placed from the top. A card of another height would need both checked against each
// other.
void ModeCard(Canvas& c, const Font& font, const char* title, const char* tagline, uint32_t top,
              uint32_t bottom, bool trophy) {
  DrawGlossy(c, Inset(c, 12, 40), 12, c.Height() - 12.0f,
             {Hex(top), Hex(bottom), Hex(0xFFFFFF), 7, 8, {0, 6}, Hex(0x06142E, 0.45f), 0.1f});
  const float w = float(c.Width());
  if (trophy) {
    const glm::vec2 at(w / 2, 150);
    const Look gold{Hex(0xFFF176), Hex(0xFFA000), Hex(0xFFFFFF), 6, 8, {0, 6}};
    // Angles run clockwise from the right, as y grows downwards. The left handle's 1.6 to 4.7 is
    // therefore the left half of a ring and the right one's -1.55 to 1.55 the right half, both
    // open towards the cup.
    const Sdf cup = Union(
        Union(RoundedBox(at, {70, 60}, 30), Arc(at + glm::vec2(-70, -10), 32, 12, 1.6f, 4.7f)),
        Arc(at + glm::vec2(70, -10), 32, 12, -1.55f, 1.55f));
    const Sdf stand = Union(RoundedBox(at + glm::vec2(0, 78), {16, 24}, 6),
                            RoundedBox(at + glm::vec2(0, 108), {56, 14}, 7));
    // Cup and stand are joined before drawing so that the border runs round the whole trophy and
    // not across it where the parts meet. The gradient's end, at.y + 122, is the foot's lower
    // edge: 108 + 14.
    DrawGlossy(c, Union(cup, stand), at.y - 60, at.y + 122, gold);
    for (int i = 0; i < 3; ++i) {
      // On a card 480 wide the stars stand at x 130, 240 and 350, the middle one 20 higher.
      const glm::vec2 star(w / 2 - 110 + 110 * float(i), i == 1 ? 52.0f : 72.0f);
      DrawGlossy(c, Grown(StarShape(star, 26, 11), 3), star.y - 26, star.y + 26, gold);
    }
  }
  Lettering(c, font, title, {w / 2, c.Height() - 104.0f}, 46, w - 70, 0xFFFFFF, 0xFFE082, 0x0D2A66);
  Lettering(c, font, tagline, {w / 2, c.Height() - 52.0f}, 24, w - 90, 0xFFFFFF, 0xE3F2FD,
            0x0D2A66);
}

// A bar of five segments for one ability, the first `filled` lit.
void AbilityRow(Canvas& c, const Font& font, const char* label, float y, int filled) {
  Lettering(c, font, label, {80, y}, 22, 120, 0xFFFFFF, 0xE3F2FD, 0x06142E);
  for (int i = 0; i < 5; ++i) {
    // Segments are 30 wide and 38 apart, leaving gaps of 8; the row runs from x 155 to 337, inside
    // the 380 of the Stats pictures.
    const glm::vec2 at(170 + 38 * float(i), y);
    const Sdf segment = RoundedBox(at, {15, 11}, 5);
    // A count of 0 or less lights nothing and one above 5 lights the whole row, so no other check
    // is needed.
    if (i < filled)
      DrawGlossy(c, segment, y - 11, y + 11,
                 {Hex(0xC6FF5E), Hex(0x43B02A), Hex(0xFFFFFF), 2, 1, {0, 1}, Hex(0, 0.3f), 0.3f});
    else
      c.Fill(segment, Solid(Hex(0xFFFFFF, 0.18f)));
  }
}

// 1..5 over the range the seven sharks span in that ability, the weakest 1.
int Level(const level_scene::SharkKind& kind, double level_scene::SharkKind::*ability) {
  // Starting from the shark's own value keeps it inside the range, so the result cannot leave 1 to
  // 5 even for a kind that is not in kSharks.
  double lowest = kind.*ability, highest = kind.*ability;
  for (const level_scene::SharkKind& other : level_scene::kSharks) {
    lowest = std::min(lowest, other.*ability);
    highest = std::max(highest, other.*ability);
  }
  // With all sharks equal there is no range to divide by; the middle level stands for them.
  if (highest <= lowest) return 3;
  // With a range of 10 to 20, a value of 13 gives 4 * 0.3 = 1.2, rounded to 1, so level 2; 20
  // gives level 5.
  return 1 + static_cast<int>(std::lround(4 * (kind.*ability - lowest) / (highest - lowest)));
}

// The levels compare the sharks with each other, so changing one shark's ability can change the
// bars on the others' pictures too.
void Stats(Canvas& c, const Font& font, const level_scene::SharkKind& kind) {
  DrawGlossy(c, Inset(c, 8, 26), 8, c.Height() - 8.0f,
             {Hex(0x12355E, 0.88f),
              Hex(0x061A33, 0.88f),
              Hex(0xFFFFFF, 0.85f),
              3,
              4,
              {0, 3},
              Hex(0x000000, 0.3f),
              0.06f});
  AbilityRow(c, font, "SPEED", 44, Level(kind, &level_scene::SharkKind::moveSpeed));
  AbilityRow(c, font, "TURN", 84, Level(kind, &level_scene::SharkKind::rotationSpeed));
  AbilityRow(c, font, "BITE", 124, Level(kind, &level_scene::SharkKind::strength));
}

// Commas go in from the right, so an insertion never shifts a place still to be visited: 1234567
// becomes 1234,567 and then 1,234,567. Three digits or fewer stay as they are. Expects zero or
// more, as a minus sign would be counted as a digit.
std::string WithThousands(int value) {
  std::string digits = std::to_string(value);
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return digits;
}

// The coin takes a square as high as the picture at the left and the words are centred in what
// remains, 6 to the left of its middle. At 300 by 80 the coin is at (40, 40) with radius 28.8 and
// the words at x 184.
void PriceTag(Canvas& c, const Font& font, int price) {
  const float h = float(c.Height());
  Coin(c, {h / 2, h / 2}, h * 0.36f);
  Lettering(c, font, price == 0 ? "FREE" : WithThousands(price),
            {h + (c.Width() - h) / 2.0f - 6, h / 2}, h * 0.5f, c.Width() - h - 10, 0xFFF59D,
            0xFFB300, 0x4A2A00);
}

// Uses the same margin and corner radius as LockedTile, and both pictures are 170 square, so the
// locked one covers this one's face exactly. Change them together.
void LevelTile(Canvas& c) {
  DrawGlossy(
      c, Inset(c, 8, 28), 8, c.Height() - 8.0f,
      {Hex(0x1565C0), Hex(0x0D3C8C), Hex(0xFFFFFF), 6, 5, {0, 5}, Hex(0x06142E, 0.45f), 0.08f});
}

void LockedTile(Canvas& c) {
  // All but hides the number under it: the padlock is what the tile says.
  c.Fill(Inset(c, 8, 28), Solid(Hex(0x061A33, 0.93f)));
  const glm::vec2 at = c.Centre() + glm::vec2(0, -4);
  const Look gold{Hex(0xFFF176), Hex(0xFFA000), Hex(0xB86B00), 4, 3, {0, 3}};
  // The half ring from -pi to 0 is the upper half, as y grows downwards. The legs' radius of 5 is
  // half the ring's thickness of 10, so they continue it without a step.
  const Sdf shackle = Union(Arc(at + glm::vec2(0, -14), 22, 10, -3.1416f, 0),
                            Union(Capsule(at + glm::vec2(-22, -14), at + glm::vec2(-22, 6), 5),
                                  Capsule(at + glm::vec2(22, -14), at + glm::vec2(22, 6), 5)));
  // Drawn before the body, which starts at at.y - 6 and so hides the ends of the legs.
  DrawGlossy(c, shackle, at.y - 40, at.y + 6,
             {Hex(0xECEFF1), Hex(0x90A4AE), Hex(0x455A64), 2, 2, {0, 2}, Hex(0, 0.3f), 0.2f});
  const Sdf body = RoundedBox(at + glm::vec2(0, 22), {36, 28}, 9);
  DrawGlossy(c, body, at.y - 6, at.y + 50, gold);
  // The keyhole, a round hole and a slot joined, goes on last to lie over the body's gloss.
  c.Fill(Union(Circle(at + glm::vec2(0, 17), 7), RoundedBox(at + glm::vec2(0, 27), {3, 9}, 2)),
         Solid(Hex(0x5D3A00)));
}

}  // namespace

// The recipes are drawn long after this function has returned, so their lambdas capture by value;
// a reference to a loop variable here would dangle.
void AddMenuPictures(std::vector<PictureRecipe>& pictures) {
  pictures.push_back({"Logo", 820, 320, [](Canvas& c, const Font& font) { Logo(c, font); }});
  pictures.push_back(
      {"MenuBackground", 1280, 720, [](Canvas& c, const Font&) { MenuBackground(c); }});
  // Holds pointers to string literals, which live as long as the program, so copying it into a
  // lambda is enough.
  struct Words {
    const char* name;
    const char* text;
    int width, height;
  };
  for (Words words : {Words{"Title_ChooseMode", "CHOOSE A MODE", 760, 120},
                      Words{"Title_SelectLevel", "SELECT LEVEL", 700, 120},
                      Words{"Title_SelectShark", "CHOOSE YOUR SHARK", 760, 110},
                      Words{"Title_Loading", "LOADING...", 420, 80},
                      Words{"UnlockedBadge", "UNLOCKED!", 560, 160}})
    pictures.push_back(
        {words.name, words.width, words.height, [words](Canvas& c, const Font& font) {
           DrawTitle(c, font, words.text, Hex(0xFFFFFF), Hex(0xFFE082), Hex(0x0D2A66));
         }});
  // The panel keeps 14 free at the top and sides and 20 at the bottom.
  pictures.push_back({"MenuPanel", 640, 420, [](Canvas& c, const Font&) {
                        DrawGlossy(c, Inset(c, 14, 44), 14, c.Height() - 14.0f, kDarkPanel);
                      }});
  pictures.push_back(
      {"ButtonGreen", 300, 90, [](Canvas& c, const Font&) { Button(c, 0x2E7D32, 0x1B5E20); }});
  pictures.push_back(
      {"ButtonBlue", 300, 90, [](Canvas& c, const Font&) { Button(c, 0x1565C0, 0x0D3C78); }});
  pictures.push_back(
      {"ButtonRed", 300, 90, [](Canvas& c, const Font&) { Button(c, 0xC62828, 0x8E1B1B); }});
  pictures.push_back({"Card_Challenges", 480, 400, [](Canvas& c, const Font& font) {
                        ModeCard(c, font, "CHALLENGES", "10 TIMED LEVELS", 0x5E35B1, 0x311B92,
                                 true);
                      }});
  pictures.push_back({"Card_FreeMode", 480, 400, [](Canvas& c, const Font& font) {
                        ModeCard(c, font, "FREE MODE", "NO TIMER, +100 A COIN", 0x00897B, 0x004D40,
                                 false);
                      }});
  // The index ties three lists together: kSharkLooks, kSharks and kDidudPrices must keep the same
  // order, or a shark would get another's name or price. The file names come from kSharks' colour,
  // not from the words shown.
  for (size_t i = 0; i < kSharkLooks.size(); ++i) {
    const SharkLook& look = kSharkLooks[i];
    const level_scene::SharkKind& kind = level_scene::kSharks[i];
    const std::string colour = kind.colour;
    // `look` is a reference, but capturing it by value copies the SharkLook itself.
    pictures.push_back({"Name_" + colour, 560, 110, [look](Canvas& c, const Font& font) {
                          DrawTitle(c, font, look.name, Hex(look.top), Hex(look.bottom),
                                    Hex(0x0D2A66));
                        }});
    pictures.push_back({"Stats_" + colour, 380, 170,
                        [kind](Canvas& c, const Font& font) { Stats(c, font, kind); }});
    const int price = kDidudPrices[i];
    pictures.push_back({"Price_" + colour, 300, 80,
                        [price](Canvas& c, const Font& font) { PriceTag(c, font, price); }});
  }
  // Both pills come from one function, which takes its measures from the canvas.
  pictures.push_back({"TipPanel", 1000, 84, [](Canvas& c, const Font&) { DarkPill(c); }});
  pictures.push_back({"CoinPanel", 260, 72, [](Canvas& c, const Font&) { DarkPill(c); }});
  pictures.push_back(
      {"FreeModeCover", 416, 234, [](Canvas& c, const Font& font) { FreeModeCover(c, font); }});
  pictures.push_back({"LevelTile", 170, 170, [](Canvas& c, const Font&) { LevelTile(c); }});
  pictures.push_back({"LockedTile", 170, 170, [](Canvas& c, const Font&) { LockedTile(c); }});
}

}  // namespace didud::tools
