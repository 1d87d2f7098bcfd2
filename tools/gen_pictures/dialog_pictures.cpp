// What the dialogs add to the look: the words that head them, the clock of the continue
// offer, and the ring round the button the keyboard focus is on.

#include <cmath>
#include <numbers>

#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

struct Heading {
  const char* name;
  const char* text;
  uint32_t top, bottom, outline;
};

// Wide enough for the pop-up that shows the first at full size; a panel shows them smaller.
constexpr Heading kHeadings[] = {
    {"Title_LevelComplete", "LEVEL COMPLETE!", 0xFFF59D, 0xFFA000, 0x7A3A00},
    {"Title_LevelFailed", "LEVEL FAILED", 0xFFCDD2, 0xE53935, 0x4A0A0A},
    {"Title_Paused", "PAUSED", 0xFFFFFF, 0xB3E5FC, 0x0D3C78},
    {"Title_Continue", "CONTINUE?", 0xF4FF81, 0x43C943, 0x0D4D1A},
    {"Title_RateUs", "RATE US!", 0xFFF59D, 0xFFA000, 0x7A3A00},
    {"Title_Restart", "RESTART?", 0xFFFFFF, 0xFFE082, 0x0D3C78},
    // Under the level-complete pop-up's title, over whatever water is behind.
    {"Title_GreatSwimming", "GREAT SWIMMING!", 0xFFFFFF, 0xFFE082, 0x0D2A66},
};

// A round ring, cut in four and stretched between its quarters round the button (the UI
// pass's kFocusRingInner): the band's inner edge at 13/16 of the radius meets the button,
// and a soft glow reaches out from the band to the picture's edge.
void DrawFocusRing(Canvas& c) {
  const float radius = c.Width() / 2.0f;
  const Sdf band =
      Subtract(Circle(c.Centre(), radius * 0.91f), Circle(c.Centre(), radius * 0.8125f));
  c.Shadow(band, radius * 0.07f, {0, 0}, Hex(0xFFF3B0, 0.9f));
  c.Fill(band, Vertical(Hex(0xFFFFFF), Hex(0xFFD54F), 0, 2 * radius));
}

// A stopwatch: the face, the crown on top, and the hand a quarter round.
void DrawClock(Canvas& c) {
  const glm::vec2 centre = c.Centre() + glm::vec2(0, 6);
  const Look white{Hex(0xFFFFFF), Hex(0xCFE3F5), Hex(0x1565C0), 5, 3, {0, 3}};
  DrawGlossy(c, RoundedBox(centre - glm::vec2(0, 40), {9, 6}, 3), 6, 20, white);
  DrawGlossy(c, Circle(centre, 34), centre.y - 34, centre.y + 34, white);
  for (int i = 0; i < 12; ++i) {
    const float a = std::numbers::pi_v<float> / 6 * float(i);
    const glm::vec2 d(std::sin(a), -std::cos(a));
    c.Fill(Capsule(centre + d * 22.0f, centre + d * 25.0f, i % 3 ? 1.0f : 2.0f),
           Solid(Hex(0x0D3C78)));
  }
  c.Fill(Capsule(centre, centre + glm::vec2(15, 0), 3), Solid(Hex(0xE53935)));
  c.Fill(Capsule(centre, centre + glm::vec2(0, -19), 3), Solid(Hex(0x0D3C78)));
  c.Fill(Circle(centre, 4.5f), Solid(Hex(0x0D3C78)));
}

}  // namespace

void AddDialogPictures(std::vector<PictureRecipe>& pictures) {
  for (const Heading& heading : kHeadings)
    pictures.push_back({heading.name, 760, 150, [&heading](Canvas& c, const Font& font) {
                          DrawTitle(c, font, heading.text, Hex(heading.top), Hex(heading.bottom),
                                    Hex(heading.outline));
                        }});
  pictures.push_back({"ClockIcon", 96, 96, [](Canvas& c, const Font&) { DrawClock(c); }});
  pictures.push_back({"FocusRing", 128, 128, [](Canvas& c, const Font&) { DrawFocusRing(c); }});
}

}  // namespace didud::tools
