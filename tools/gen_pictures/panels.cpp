// Panels behind dialogs, counters, bars and the on-screen joystick. Each leaves room at its
// edges for its shadow.

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>

#include "tools/common/bar_hollow.h"
#include "tools/gen_pictures/pictures.h"
#include "tools/gen_pictures/style.h"

namespace didud::tools {

namespace {

// The menus' deep blue, under every part of it for white words at 4.5:1 and gold ones too.
const Look kPanel{Hex(0x1652A8), Hex(0x0B2F6B),        Hex(0xFFFFFF), 7, 8,
                  {0, 6},        Hex(0x06142E, 0.45f), 0.08f};

// A rounded shape filling the canvas but for `margin`, its corners `radius` round.
Sdf Inset(const Canvas& canvas, float margin, float radius, float shadowRoom = 0) {
  const glm::vec2 half = canvas.Centre() - margin;
  return RoundedBox(canvas.Centre() - glm::vec2(0, shadowRoom / 2),
                    half - glm::vec2(0, shadowRoom / 2), radius);
}

void Panel(Canvas& canvas, float radius) {
  const float margin = 14;
  const Sdf shape = Inset(canvas, margin, radius, 6);
  DrawGlossy(canvas, shape, margin, canvas.Height() - margin, kPanel);
  // A second, fainter rim inside the border, as on an inflated cushion.
  canvas.Fill(Subtract(Grown(shape, -13), Grown(shape, -16)), Solid(Hex(0xFFFFFF, 0.25f)));
}

// A bar's pill; the fill is drawn inside where the back's border would be, so a filled
// fraction sits in the back's hollow.
void Bar(Canvas& canvas, const Look& look, float inset) {
  const float half = canvas.Height() / 2.0f - inset;
  const Sdf pill = RoundedBox(canvas.Centre(), canvas.Centre() - inset, half);
  DrawGlossy(canvas, pill, inset, canvas.Height() - inset, look);
}

// A bar's back ("NAMEBack": a dark, bordered pill) and its fill ("NAMEFill": a glossy pill
// the size of the back's hollow, kBarHollowInset in from each edge), which differ between
// bars only in size and colours: the back's top and bottom, the fill's top, bottom and
// border. The fill reaches the edges of its own picture, so the sliver a bar's first percent
// cuts from it shows.
void AddBarPair(std::vector<PictureRecipe>& pictures, const std::string& name, glm::ivec2 size,
                std::array<Rgba, 2> back, std::array<Rgba, 3> fill) {
  const glm::ivec2 hollow = size - 2 * kBarHollowInset;
  pictures.push_back(
      {name + "Back", size.x, size.y, [back](Canvas& c, const Font&) {
         Bar(c, {back[0], back[1], Hex(0xFFFFFF), 3, 3, {0, 2}, Hex(0x000000, 0.3f), 0}, 3);
       }});
  pictures.push_back({name + "Fill", hollow.x, hollow.y, [fill](Canvas& c, const Font&) {
                        Bar(c, {fill[0], fill[1], fill[2], 2, 1, {0, 0}, Hex(0, 0), 0.45f}, 0);
                      }});
}

}  // namespace

void AddPanels(std::vector<PictureRecipe>& pictures) {
  pictures.push_back(
      {"White", 4, 4, [](Canvas& c, const Font&) { c.Flood(Solid(Hex(0xFFFFFF))); }});
  pictures.push_back({"DimBackground", 16, 16,
                      [](Canvas& c, const Font&) { c.Flood(Solid(Hex(0x020814, 0.62f))); }});
  pictures.push_back({"Panel", 640, 400, [](Canvas& c, const Font&) { Panel(c, 44); }});
  pictures.push_back({"PanelSmall", 400, 260, [](Canvas& c, const Font&) { Panel(c, 34); }});
  pictures.push_back({"TitleCard", 900, 220, [](Canvas& c, const Font&) {
                        const Sdf card = Inset(c, 16, 60, 6);
                        DrawGlossy(c, card, 16, c.Height() - 16,
                                   {Hex(0xFFD54F), Hex(0xF57C00), Hex(0xFFFFFF), 8, 8, {0, 6}});
                      }});
  pictures.push_back({"PanelTall", 620, 480, [](Canvas& c, const Font&) { Panel(c, 44); }});
  pictures.push_back({"CounterPanel", 220, 72, [](Canvas& c, const Font&) {
                        const Sdf pill = Inset(c, 6, 30, 4);
                        DrawGlossy(c, pill, 6, c.Height() - 6,
                                   {Hex(0x12355E, 0.75f),
                                    Hex(0x061A33, 0.75f),
                                    Hex(0xFFFFFF, 0.85f),
                                    3,
                                    3,
                                    {0, 3},
                                    Hex(0x000000, 0.3f),
                                    0.12f});
                      }});
  AddBarPair(pictures, "ProgressBar", {420, 40}, {Hex(0x0B2545, 0.8f), Hex(0x13315C, 0.8f)},
             {Hex(0xC6FF5E), Hex(0x43B02A), Hex(0x2F7D1E)});
  AddBarPair(pictures, "HealthBar", {300, 32}, {Hex(0x2A0A0A, 0.8f), Hex(0x451414, 0.8f)},
             {Hex(0xFF8A80), Hex(0xD32F2F), Hex(0x8E1B1B)});
  pictures.push_back({"JoystickRing", 256, 256, [](Canvas& c, const Font&) {
                        const glm::vec2 centre = c.Centre();
                        c.Fill(Circle(centre, 118),
                               Radial(centre, 118, Hex(0xFFFFFF, 0.05f), Hex(0xFFFFFF, 0.22f)));
                        c.Fill(Subtract(Circle(centre, 122), Circle(centre, 112)),
                               Solid(Hex(0xFFFFFF, 0.7f)));
                        // Arrows at the four points the stick can be pushed to.
                        for (int i = 0; i < 4; ++i) {
                          const float a = std::numbers::pi_v<float> / 2 * float(i);
                          const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
                          c.Fill(Grown(Polygon({centre + d * 100.0f, centre + d * 82.0f + n * 12.0f,
                                                centre + d * 82.0f - n * 12.0f}),
                                       2),
                                 Solid(Hex(0xFFFFFF, 0.65f)));
                        }
                      }});
  pictures.push_back(
      {"JoystickKnob", 112, 112, [](Canvas& c, const Font&) {
         const Sdf knob = Circle(c.Centre() - glm::vec2(0, 3), 48);
         DrawGlossy(c, knob, 5, 101, {Hex(0xFFFFFF), Hex(0xBFD9F2), Hex(0x4FA3E0), 4, 4, {0, 3}});
       }});
  pictures.push_back(
      {"MiniMapFrame", 256, 256, [](Canvas& c, const Font&) {
         const glm::vec2 centre = c.Centre() - glm::vec2(0, 3);
         const Sdf ring = Subtract(Circle(centre, 120), Circle(centre, 104));
         DrawGlossy(c, ring, 8, 248, {Hex(0x7FD8FF), Hex(0x1565C0), Hex(0xFFFFFF), 3, 5, {0, 3}});
         // North, so the map reads one way up.
         c.Fill(Grown(Polygon({centre + glm::vec2(0, -120), centre + glm::vec2(-13, -100),
                               centre + glm::vec2(13, -100)}),
                      2),
                Solid(Hex(0xFFD54F)));
       }});
  pictures.push_back({"BloodFlash", 256, 256, [](Canvas& c, const Font&) {
                        const glm::vec2 centre = c.Centre();
                        c.Flood([centre](glm::vec2 p) {
                          // Clear in the middle, deepening to red at the rim and corners.
                          const float r = glm::length(p - centre) / 181.0f;
                          const float t = std::clamp((r - 0.35f) / 0.65f, 0.0f, 1.0f);
                          return Hex(0xB00010, 0.9f * t * t);
                        });
                      }});
}

}  // namespace didud::tools
