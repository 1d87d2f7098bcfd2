// The developer overlays in a real GL context: F3, F1 and F2 toggle their panels, which
// draw where they belong and nowhere while off; the object browser leaves the game every release.

#include <algorithm>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/dev_overlay.h"
#include "engine/platform/system_font.h"
#include "tests/engine/render/gl_fixture.h"

namespace didud {
namespace {

struct Region {
  glm::ivec2 min, max;  // pixels, bottom-left origin, max excluded
};

bool AnyLit(const std::vector<Rgba>& pixels, glm::ivec2 size, Region r) {
  for (int y = r.min.y; y < r.max.y; ++y)
    for (int x = r.min.x; x < r.max.x; ++x) {
      Rgba p = GlFixture::At(pixels, size, {x, y});
      if (p.r || p.g || p.b) return true;
    }
  return false;
}

TEST(DevOverlayTest, FunctionKeysTogglePanelsThatDrawWhereTheyBelong) {
  GlFixture gl;
  REQUIRE_GL(gl);
  int statsAsked = 0;
  DevOverlayDef def;
  def.controls = {{"swim", "Up/Down arrows", "hold the swim button", "right trigger"}};
  def.stats = [&] {
    ++statsAsked;
    return FrameStats{12, 3400};
  };
  def.fontFile = SystemUiFontPath();
  DevOverlay overlay(gl.rt, def);
  // The frame panel stands on the bottom edge's middle, clear of the game's counters at the
  // top; the help sits around the centre.
  const Region bottom{{gl.screen.x / 2 - 60, 0}, {gl.screen.x / 2 + 60, 60}};
  const Region centre{{gl.screen.x / 2 - 40, gl.screen.y / 2 - 10},
                      {gl.screen.x / 2 + 40, gl.screen.y / 2 + 10}};
  auto frame = [&](const char* key) {
    if (key) gl.rt.Input().KeyDown(key);
    gl.Clear();
    overlay.Draw(gl.screen);
    std::vector<Rgba> pixels = gl.ReadPixels();
    gl.rt.Frames(1);  // the key's "went down" ends with the frame
    if (key) gl.rt.Input().KeyUp(key);
    return pixels;
  };

  std::vector<Rgba> pixels = frame(nullptr);
  EXPECT_FALSE(AnyLit(pixels, gl.screen, {{0, 0}, gl.screen})) << "nothing shown at first";

  // Dear ImGui measures a self-sizing panel on the frame it first appears and shows it
  // from the next one.
  frame("F3");
  EXPECT_TRUE(overlay.StatsShown());
  pixels = frame(nullptr);
  EXPECT_TRUE(AnyLit(pixels, gl.screen, bottom)) << "stays up without the key";
  EXPECT_FALSE(AnyLit(pixels, gl.screen, centre));
  EXPECT_EQ(statsAsked, 2);

  frame("F1");
  EXPECT_TRUE(overlay.HelpShown());
  pixels = frame(nullptr);
  EXPECT_TRUE(AnyLit(pixels, gl.screen, bottom));
  EXPECT_TRUE(AnyLit(pixels, gl.screen, centre));

  pixels = frame("F3");
  EXPECT_FALSE(overlay.StatsShown());
  EXPECT_FALSE(AnyLit(pixels, gl.screen, bottom));
  EXPECT_TRUE(AnyLit(pixels, gl.screen, centre));
  EXPECT_EQ(statsAsked, 4) << "asked only while the frame panel is up";

  pixels = frame("F1");
  EXPECT_FALSE(AnyLit(pixels, gl.screen, {{0, 0}, gl.screen}));
  pixels = frame("F3");
  EXPECT_TRUE(AnyLit(pixels, gl.screen, bottom)) << "shown again at once: already measured";
}

TEST(DevOverlayTest, TheObjectBrowserShowsAndLeavesTheGameItsReleases) {
  GlFixture gl;
  REQUIRE_GL(gl);
  gl.rt.CreateObject("Reef");
  DevOverlay overlay(gl.rt, {});
  auto frame = [&](const char* key) {
    if (key) gl.rt.Input().KeyDown(key);
    gl.Clear();
    overlay.Draw(gl.screen);
    std::vector<Rgba> pixels = gl.ReadPixels();
    gl.rt.Frames(1);
    if (key) gl.rt.Input().KeyUp(key);
    return pixels;
  };
  auto event = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
  };
  SDL_Event over = event(SDL_MOUSEMOTION, 100, 200), press = event(SDL_MOUSEBUTTONDOWN, 100, 200);
  EXPECT_FALSE(overlay.HandleEvent(over));
  EXPECT_FALSE(overlay.HandleEvent(press)) << "with the object browser off the game gets it all";

  frame("F2");
  EXPECT_TRUE(overlay.ObjectBrowserShown());
  std::vector<Rgba> pixels = frame(nullptr);
  EXPECT_TRUE(AnyLit(pixels, gl.screen, {{40, gl.screen.y - 300}, {300, gl.screen.y - 100}}));
  // Whether a press lands on the object browser is Dear ImGui's to say, from where SDL has the
  // mouse, which a hidden offscreen window never gets; releases and moves are never taken.
  overlay.HandleEvent(over);
  frame(nullptr);
  EXPECT_FALSE(overlay.HandleEvent(event(SDL_MOUSEBUTTONUP, 100, 200)));
  EXPECT_FALSE(overlay.HandleEvent(event(SDL_MOUSEMOTION, 300, 300)));
  frame("F2");
  EXPECT_FALSE(overlay.ObjectBrowserShown());
}

}  // namespace
}  // namespace didud
