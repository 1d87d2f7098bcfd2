// The developer overlays in a real GL context: F3 and F1 toggle their panels, which draw
// where they belong and nowhere while off.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/dev_overlay.h"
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
  DevOverlay overlay(gl.rt, def);
  // The frame panel hangs from the top-left corner; the help sits around the centre.
  const Region topLeft{{0, gl.screen.y - 60}, {200, gl.screen.y}};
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
  EXPECT_TRUE(AnyLit(pixels, gl.screen, topLeft)) << "stays up without the key";
  EXPECT_FALSE(AnyLit(pixels, gl.screen, centre));
  EXPECT_EQ(statsAsked, 2);

  frame("F1");
  EXPECT_TRUE(overlay.HelpShown());
  pixels = frame(nullptr);
  EXPECT_TRUE(AnyLit(pixels, gl.screen, topLeft));
  EXPECT_TRUE(AnyLit(pixels, gl.screen, centre));

  pixels = frame("F3");
  EXPECT_FALSE(overlay.StatsShown());
  EXPECT_FALSE(AnyLit(pixels, gl.screen, topLeft));
  EXPECT_TRUE(AnyLit(pixels, gl.screen, centre));
  EXPECT_EQ(statsAsked, 4) << "asked only while the frame panel is up";

  pixels = frame("F1");
  EXPECT_FALSE(AnyLit(pixels, gl.screen, {{0, 0}, gl.screen}));
  pixels = frame("F3");
  EXPECT_TRUE(AnyLit(pixels, gl.screen, topLeft)) << "shown again at once: already measured";
}

}  // namespace
}  // namespace didud
