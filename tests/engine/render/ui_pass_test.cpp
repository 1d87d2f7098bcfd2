// The UI pass in a real GL context: where images, raw images and labels land in the
// framebuffer, and that a tap at the centre of what was drawn reaches that element.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/platform/system_font.h"
#include "engine/render/texture_store.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/gl_fixture.h"

namespace didud {
namespace {

// Draws small JSON scenes through the UI pass and judges them by the pixels read back, counted
// from the bottom left corner. UiGl owns the texture store and the pass, and its Drawn clears,
// draws and reads in one go, so each call shows the scene as it stands then. Bounds turns the
// pixels that a test such as Is or Lit picks into a rectangle, which ExpectRect compares with the
// expected one. Values set directly on a component show in the next Drawn, while touches and keys
// are followed by a run of Frames before drawing.
struct UiGl : GlFixture {
  std::unique_ptr<TextureStore> textures;
  std::unique_ptr<UiPass> pass;

  // Without a window both pointers stay null, so a test has to pass REQUIRE_GL before it calls
  // Drawn.
  explicit UiGl(glm::ivec2 size = {1280, 720}) : GlFixture(size) {
    if (!window) return;
    textures = std::make_unique<TextureStore>(rt.Assets(), rt.Log());
    pass = std::make_unique<UiPass>(rt, *textures, SystemUiFontPath());
  }
  // The pass was built on a reference to the store, so it goes first, and both go before the base
  // fixture is torn down.
  ~UiGl() {
    pass.reset();
    textures.reset();
  }
  std::vector<Rgba> Drawn() {
    Clear();
    pass->Draw(screen);
    return ReadPixels();
  }
};

/// The smallest pixel rectangle holding every pixel that `wanted` picks; none when none does.
template <class Pick>
std::optional<Rect> Bounds(const std::vector<Rgba>& pixels, glm::ivec2 size, Pick wanted) {
  // The corners start inside out, lo past the last pixel and hi before the first, so the first
  // match sets both. If nothing matches, hi.x is still -1, which is how an empty result is told
  // apart.
  glm::ivec2 lo(size), hi(-1);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      if (wanted(GlFixture::At(pixels, size, {x, y}))) {
        lo = glm::min(lo, glm::ivec2(x, y));
        hi = glm::max(hi, glm::ivec2(x, y));
      }
  if (hi.x < 0) return std::nullopt;
  // Both corners are pixels that belong to the rectangle, hence the + 1: columns 1060 to 1259 make
  // a width of 200.
  return Rect{glm::vec2(lo), glm::vec2(hi - lo + 1)};
}

// The match is exact in all four channels, so a blended or half-covered edge pixel does not count.
auto Is(Rgba colour) {
  return [colour](Rgba p) { return p == colour; };
}
// Alpha is left out: the cleared background is black, and any colour at all means that something
// was drawn there.
bool Lit(Rgba p) {
  return p.r > 0 || p.g > 0 || p.b > 0;
}

// The comparison has no tolerance, so expected rectangles must fall on whole pixels. A failed
// ASSERT leaves just this function and the calling test goes on, which is why `what` has to say
// which case it was.
void ExpectRect(const std::optional<Rect>& drawn, const Rect& expected, const std::string& what) {
  ASSERT_TRUE(drawn.has_value()) << what << ": nothing drawn";
  EXPECT_EQ(drawn->min, expected.min) << what;
  EXPECT_EQ(drawn->size, expected.size) << what;
}

// A red bar 200x100 hung 20 from the right and 30 from the top of the 1280x720 screen, so
// it covers x 1060..1259 and y 590..689; a half-transparent blue veil over its left end.
constexpr const char* kBarScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "position": [-20, -30, 0], "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "sizeDelta": [200, 100]},
      {"type": "Image", "color": [1, 0, 0, 1]}]},
    {"name": "Veil", "active": false, "position": [-230, -30, 0], "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0, 1],
       "sizeDelta": [50, 100]},
      {"type": "Image", "color": [0, 0, 1, 0.5]}]}]}
]})";

TEST(UiPassTest, AnImageFillsItsAnchoredRectangleFromTheLeft) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Bar", kBarScene));
  Image& bar = *gl.rt.Find("Bar")->GetComponent<Image>();
  const Rgba red(255, 0, 0, 255);
  // The fills give widths of 200, 100 and 50 pixels, all whole, with the left edge staying at
  // 1060. Red alone would miss stray or blended pixels beside the bar, so the second check takes
  // in everything lit.
  for (float fill : {1.0f, 0.5f, 0.25f}) {
    bar.SetFillAmount(fill);
    std::vector<Rgba> pixels = gl.Drawn();
    ExpectRect(Bounds(pixels, gl.screen, Is(red)), Rect{{1060, 590}, {200 * fill, 100}},
               "fill " + std::to_string(fill));
    ExpectRect(Bounds(pixels, gl.screen, Lit), Rect{{1060, 590}, {200 * fill, 100}},
               "all that is drawn at fill " + std::to_string(fill));
  }
  bar.SetFillAmount(0);
  EXPECT_FALSE(Bounds(gl.Drawn(), gl.screen, Lit)) << "an empty bar draws nothing";
}

TEST(UiPassTest, LaterElementsBlendOverEarlierOnes) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Bar", kBarScene));
  // The veil starts inactive and Find does not return inactive objects, so it is reached through
  // its parent. Once active, Find is enough.
  gl.rt.Find("Canvas")->FindChild("Veil")->SetActive(true);
  // The veil's left edge is at 1280 - 230 = 1050 and it covers x 1050 to 1099, while the bar
  // begins at 1060. So x 1070 lies under both, 1055 under the veil alone and 1100 under the bar
  // alone.
  std::vector<Rgba> pixels = gl.Drawn();
  // Half blue over red; the veil's right half hangs over the bar's left end.
  Rgba over = GlFixture::At(pixels, gl.screen, {1070, 640});
  // Half of 255 is 127.5, and the tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(over.r, 128, 2);
  EXPECT_EQ(over.g, 0);
  EXPECT_NEAR(over.b, 128, 2);
  Rgba overBlack = GlFixture::At(pixels, gl.screen, {1055, 640});
  EXPECT_EQ(overBlack.r, 0);
  EXPECT_NEAR(overBlack.b, 128, 2);
  EXPECT_EQ(GlFixture::At(pixels, gl.screen, {1100, 640}), Rgba(255, 0, 0, 255));

  // Moved before the bar in the hierarchy, the veil is drawn first and the bar covers it.
  gl.rt.Find("Veil")->SetSiblingIndex(0);
  pixels = gl.Drawn();
  // The bar is opaque, so nothing of the veil is left where they overlap; at x 1055, outside the
  // bar, it still shows.
  EXPECT_EQ(GlFixture::At(pixels, gl.screen, {1070, 640}), Rgba(255, 0, 0, 255));
  EXPECT_NEAR(GlFixture::At(pixels, gl.screen, {1055, 640}).b, 128, 2);
}

TEST(UiPassTest, ARawImageShowsItsRunTimeTextureTheRightWayUp) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Raw", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Shot", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "RawImage"}]}]}]})"));
  // Bottom row first: red, green; then blue, white.
  const unsigned char texels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                  0,   0, 255, 255, 255, 255, 255, 255};
  // The store takes the GL texture over and returns the id that a RawImage refers to it by; the
  // same id releases it below.
  int id = gl.textures->Adopt(CreateTexture(texels, {2, 2}, false));
  gl.rt.Find("Shot")->GetComponent<RawImage>()->textureId = id;
  std::vector<Rgba> pixels = gl.Drawn();
  // The element spans 590..689 by 310..409; near each quadrant's centre one texel all but
  // alone is sampled (the pixel's centre is half a pixel off the texel's).
  struct Quadrant {
    glm::ivec2 at;
    Rgba colour;
  };
  for (Quadrant q :
       {Quadrant{{615, 335}, {255, 0, 0, 255}}, Quadrant{{665, 335}, {0, 255, 0, 255}},
        Quadrant{{615, 385}, {0, 0, 255, 255}}, Quadrant{{665, 385}, {255, 255, 255, 255}}}) {
    // Each texel is stretched over 50 pixels, so its centre lies 25 pixels in, at 615 or 665. Half
    // a pixel is a hundredth of a texel, which mixes in about 2.6 of 255 along each axis; 8 leaves
    // room for both axes together.
    Rgba p = GlFixture::At(pixels, gl.screen, q.at);
    for (int channel = 0; channel < 4; ++channel)
      EXPECT_NEAR(p[channel], q.colour[channel], 8) << q.at.x << "," << q.at.y;
  }
  ExpectRect(Bounds(pixels, gl.screen, Lit), Rect{{590, 310}, {100, 100}}, "raw image");

  // The element keeps the stale id after this, so drawing has to cope with an id that no longer
  // names a texture.
  gl.textures->Release(id);
  EXPECT_FALSE(Bounds(gl.Drawn(), gl.screen, Lit)) << "a released texture shows nothing";
}

TEST(UiPassTest, ARoundRawImageShowsOnlyTheCircleItsRectangleHolds) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Map", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Map", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "RawImage", "roundMask": true}]}]}]})"));
  // A single white texel covers the whole element, so a dark pixel within the rectangle can come
  // from the mask alone.
  const unsigned char white[] = {255, 255, 255, 255};
  gl.rt.Find("Map")->GetComponent<RawImage>()->textureId =
      gl.textures->Adopt(CreateTexture(white, {1, 1}, false));
  std::vector<Rgba> pixels = gl.Drawn();
  // The element spans 540..739 by 260..459: its corners stay clear, its middle and the
  // circle's edges show.
  ExpectRect(Bounds(pixels, gl.screen, Lit), Rect{{540, 260}, {200, 200}}, "the circle's reach");
  // The circle has radius 100 about (640, 360). These points are 95 pixels off in both directions,
  // about 134 from the centre, and so outside it.
  for (glm::ivec2 corner : {glm::ivec2(545, 265), glm::ivec2(734, 454)})
    EXPECT_FALSE(Lit(GlFixture::At(pixels, gl.screen, corner))) << corner.x << "," << corner.y;
  // The centre, and two points 95 pixels from it along a single axis, just within the radius.
  for (glm::ivec2 inside : {glm::ivec2(640, 360), glm::ivec2(545, 360), glm::ivec2(640, 455)})
    EXPECT_TRUE(Lit(GlFixture::At(pixels, gl.screen, inside))) << inside.x << "," << inside.y;
}

TEST(UiPassTest, AHeldButtonAndItsIconDimAndShrinkUntilLetGo) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Press", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "SwimButton", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "color": [1, 0, 0, 1]},
        {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1], "pressedScale": 0.9}],
       "children": [{"name": "Icon", "components": [
         {"type": "RectTransform", "sizeDelta": [20, 20]},
         {"type": "Image", "color": [0, 1, 0, 1], "raycastTarget": false}]}]}]}]})"));
  ExpectRect(Bounds(gl.Drawn(), gl.screen, Is({255, 0, 0, 255})), Rect{{540, 310}, {200, 100}},
             "at rest");
  // The icon lies under this point, but it is no raycast target, so the touch goes to the button
  // behind it. The frame that follows lets the button react before the drawing.
  gl.rt.Input().TouchDown(0, {640, 360});
  gl.rt.Frames(1);
  std::vector<Rgba> pressed = gl.Drawn();
  // Scaled by 0.9 about (640, 360), 200x100 becomes 180x90, so the corner moves to 640 - 90 = 550
  // and 360 - 45 = 315. The red of 255 times 0.5 rounds to 128.
  ExpectRect(Bounds(pressed, gl.screen, Is({128, 0, 0, 255})), Rect{{550, 315}, {180, 90}},
             "held: darker and smaller about its middle");
  // The icon has no Button of its own, so both the tint and the scale must reach it from its
  // parent: 20 pixels become 18, starting at 640 - 9 = 631.
  ExpectRect(Bounds(pressed, gl.screen, Is({0, 128, 0, 255})), Rect{{631, 351}, {18, 18}},
             "its icon with it");
  gl.rt.Input().TouchUp(0, {640, 360});
  gl.rt.Frames(1);
  ExpectRect(Bounds(gl.Drawn(), gl.screen, Is({255, 0, 0, 255})), Rect{{540, 310}, {200, 100}},
             "let go");
}

// A 400x100 label around the screen's centre: x 440..839, y 310..409.
constexpr const char* kLabelScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 100]},
      {"type": "Text", "text": "Hello, Didud!", "fontSize": 40}]}]}
]})";

TEST(UiPassTest, ALabelDrawsItsGlyphsInsideItsRectangleAsAligned) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Label", kLabelScene));
  Text& label = *gl.rt.Find("Label")->GetComponent<Text>();
  const Rect box{{440, 310}, {400, 100}};
  // How far the ink may sit from the sides the alignment names: the side bearing, and the
  // room above capitals that accents need.
  constexpr float kNear = 12;
  struct Case {
    const char* alignment;
    int horizontal, vertical;  // -1 left/bottom, 0 centred, 1 right/top
  };
  for (Case c : {Case{"TopLeft", -1, 1}, Case{"Center", 0, 0}, Case{"BottomRight", 1, -1}}) {
    // Setting the field is enough, with no frame run in between: the next Drawn lays the text out
    // afresh.
    label.alignment = c.alignment;
    std::vector<Rgba> pixels = gl.Drawn();
    std::optional<Rect> ink = Bounds(pixels, gl.screen, Lit);
    ASSERT_TRUE(ink) << c.alignment;
    EXPECT_GE(ink->min.x, box.min.x) << c.alignment;
    EXPECT_GE(ink->min.y, box.min.y) << c.alignment;
    EXPECT_LE(ink->Max().x, box.Max().x) << c.alignment;
    EXPECT_LE(ink->Max().y, box.Max().y) << c.alignment;
    EXPECT_GT(ink->size.x, 200) << c.alignment << ": about 13 glyphs of a 40 px bold font";
    EXPECT_GT(ink->size.y, 25) << c.alignment;
    // The distance is measured from the side that the alignment names, or between the centres when
    // it names none. For TopLeft that is the ink's left edge minus 440 here, and 410 minus the
    // ink's top edge below.
    float dx = c.horizontal < 0   ? ink->min.x - box.min.x
               : c.horizontal > 0 ? box.Max().x - ink->Max().x
                                  : std::abs(ink->Center().x - box.Center().x);
    float dy = c.vertical < 0   ? ink->min.y - box.min.y
               : c.vertical > 0 ? box.Max().y - ink->Max().y
                                : std::abs(ink->Center().y - box.Center().y);
    EXPECT_LT(dx, kNear) << c.alignment;
    EXPECT_LT(dy, kNear) << c.alignment;
    // Glyphs on whole pixels at their own size: their stems are solid.
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](Rgba p) {
      return p == Rgba(255, 255, 255, 255);
    })) << c.alignment;
  }

  // Too long for one line: wrapped, and still within the rectangle's width.
  label.text = "EAT 60 FISH BEFORE\nTIME RUNS OUT!";
  label.fontSize = 30;
  label.alignment = "Top";
  // Around the screen's centre a width of 200 spans x 540 to 740, the limits checked below.
  gl.rt.Find("Label")->GetComponent<RectTransform>()->sizeDelta = {200, 300};
  std::optional<Rect> ink = Bounds(gl.Drawn(), gl.screen, Lit);
  ASSERT_TRUE(ink);
  EXPECT_GE(ink->min.x, 540);
  EXPECT_LE(ink->Max().x, 740);
  // The newline in the text gives just two lines, so a height above 90 pixels at size 30 shows
  // that the width forced further breaks.
  EXPECT_GT(ink->size.y, 3 * 30) << "at least four lines";
}

TEST(UiPassTest, APlainRectangleJoinsALabelsDrawCallAndStaysSolid) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Label", kLabelScene));
  // Created after the label under the same canvas, the bar starts as the later sibling, and the
  // loop then moves it to either side.
  Object& bar = gl.rt.CreateObject("Bar", gl.rt.Find("Canvas"));
  // The offset is from the canvas centre, so the bar's middle is at y 360 - 200 = 160.
  bar.SetLocalPosition({0, -200, 0});
  bar.AddComponent<RectTransform>()->sizeDelta = {300, 20};  // x 490..789, y 150..169
  bar.AddComponent<Image>()->color = {0, 1, 0, 1};
  struct Case {
    const char* order;
    size_t barIndex;
    int drawCalls;
  };
  // The white texel and the glyphs share an atlas page, before the label or after it.
  for (Case c : {Case{"after the label", 1, 1}, Case{"before the label", 0, 1}}) {
    bar.SetSiblingIndex(c.barIndex);
    std::vector<Rgba> pixels = gl.Drawn();
    // A single call is possible only if the bar and the glyphs need no change of texture between
    // them, whichever comes first.
    EXPECT_EQ(gl.pass->DrawCalls(), c.drawCalls) << c.order;
    ExpectRect(Bounds(pixels, gl.screen, Is({0, 255, 0, 255})), Rect{{490, 150}, {300, 20}},
               c.order);
    // White glyphs have as much red as green, even at their faint edges, so green without red
    // picks out the bar. If filtering bled at its border, dim green pixels would widen this
    // rectangle beyond the exact one above.
    ExpectRect(Bounds(pixels, gl.screen, [](Rgba p) { return p.g > 0 && p.r == 0; }),
               Rect{{490, 150}, {300, 20}}, std::string(c.order) + ": no partly green pixel");
  }
}

// Two buttons in corners and one at the centre, each its own colour; layouts made for
// 1280x720, drawn at other sizes.
constexpr const char* kButtonsScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "CornerButton", "position": [40, 40, 0], "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [300, 120]},
      {"type": "Image", "color": [0, 1, 0, 1]}, {"type": "Button"}]},
    {"name": "TopButton", "position": [-60, -50, 0], "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "sizeDelta": [200, 200]},
      {"type": "Image", "color": [0, 0, 1, 1]}, {"type": "Button"}]},
    {"name": "Panel", "position": [100, 0, 0], "scale": [1.5, 1.5, 1], "components": [
      {"type": "RectTransform", "anchorMin": [0.2, 0.3], "anchorMax": [0.6, 0.7]}],
     "children": [{"name": "MiddleButton", "components": [
       {"type": "RectTransform", "sizeDelta": [120, 60]},
       {"type": "Image", "color": [1, 1, 0, 1]}, {"type": "Button"}]}]}]}
]})";

TEST(UiPassTest, ATapAtTheCentreOfADrawnButtonReachesItAtAnyScreenSize) {
  struct Target {
    const char* name;
    Rgba colour;
  };
  const Target buttons[] = {{"CornerButton", {0, 255, 0, 255}},
                            {"TopButton", {0, 0, 255, 255}},
                            {"MiddleButton", {255, 255, 0, 255}}};
  // The first size keeps the 16:9 shape, so width and height both scale by 1.5 and the match value
  // makes no difference. At 1000x700 the ratios are about 0.78 and 0.97, and each match value
  // gives another layout.
  for (glm::ivec2 size : {glm::ivec2(1920, 1080), glm::ivec2(1000, 700)}) {
    UiGl gl(size);
    REQUIRE_GL(gl);
    ASSERT_TRUE(gl.rt.LoadSceneFromJson("Buttons", kButtonsScene));
    // The click handlers hold references to this list and to `buttons`, so both have to outlive
    // the frames run below.
    std::vector<std::string> clicked;
    for (const Target& b : buttons)
      gl.rt.Find(b.name)->GetComponent<Button>()->AddClickHandler(
          [&clicked, &b] { clicked.push_back(b.name); });
    for (float match : {0.0f, 0.5f, 1.0f}) {
      gl.rt.Find("Canvas")->GetComponent<Canvas>()->matchWidthOrHeight = match;
      std::vector<Rgba> pixels = gl.Drawn();
      EXPECT_EQ(gl.pass->DrawCalls(), 1) << "plain rectangles share one texture";
      for (const Target& b : buttons) {
        std::string what = std::string(b.name) + " at " + std::to_string(gl.screen.x) + "x" +
                           std::to_string(gl.screen.y) + ", match " + std::to_string(match);
        std::optional<Rect> drawn = Bounds(pixels, gl.screen, Is(b.colour));
        ASSERT_TRUE(drawn) << what;
        // This is where the layout puts the button, through the scaled panel in the case of
        // MiddleButton. Scaled edges can fall between pixels, for example 300 * 0.78125 = 234.375
        // wide, so the drawn edges may be off by one.
        Rect placed = PlaceOnScreen(*gl.rt.Find(b.name)).rect;
        EXPECT_NEAR(drawn->min.x, placed.min.x, 1) << what;
        EXPECT_NEAR(drawn->min.y, placed.min.y, 1) << what;
        EXPECT_NEAR(drawn->Max().x, placed.Max().x, 1) << what;
        EXPECT_NEAR(drawn->Max().y, placed.Max().y, 1) << what;

        clicked.clear();
        // The tap is aimed at the middle of the pixels found, not of the computed rectangle, so
        // drawing and hit testing are checked against each other.
        glm::vec2 centre = drawn->Center();
        // Press and release both arrive before the one frame is run, and must still count as a
        // click.
        gl.rt.Input().TouchDown(1, centre);
        gl.rt.Input().TouchUp(1, centre);
        gl.rt.Frames(1);
        // The list was emptied before the tap, so this also rules out a second click and a click
        // on another button.
        EXPECT_EQ(clicked, std::vector<std::string>{b.name}) << what;
      }
    }
  }
}

// A red button 200x100 in the middle of the screen (540..739, 310..409), in a screen that
// keys can work.
constexpr const char* kFocusScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Screen", "components": [{"type": "FocusScope"}], "children": [
      {"name": "OkButton", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "color": [1, 0, 0, 1]}, {"type": "Button"}]}]}]}
]})";

TEST(UiPassTest, TheFocusedButtonHasARingRoundItOnceKeysWorkTheScreenAndNoneWithoutAScope) {
  UiGl gl;
  REQUIRE_GL(gl);
  ASSERT_TRUE(gl.rt.LoadSceneFromJson("Focus", kFocusScene));
  gl.rt.Frames(1);
  // The button has the focus from the first frame on, before a key is pressed, so the ring depends
  // on more than focus alone.
  ASSERT_NE(gl.rt.Ui().Focus().Focused(), nullptr);
  const Rect button{{540, 310}, {200, 100}};
  ExpectRect(Bounds(gl.Drawn(), gl.screen, Lit), button, "no key pressed yet, no ring");
  // There is no other button for the focus to move to, so the key press has just the ring to bring
  // out.
  gl.rt.Input().KeyDown("Down");
  gl.rt.Frames(1);
  std::vector<Rgba> pixels = gl.Drawn();
  std::optional<Rect> lit = Bounds(pixels, gl.screen, Lit);
  ASSERT_TRUE(lit);
  // All four sides are compared, since a ring shifted or cut off at one side would still enlarge
  // the lit area.
  EXPECT_TRUE(lit->min.x < button.min.x && lit->min.y < button.min.y &&
              lit->Max().x > button.Max().x && lit->Max().y > button.Max().y)
      << "the ring reaches out past the button on every side";
  // Under 80 pixels of extra width leaves less than 40 on each side when the ring is centred.
  EXPECT_LT(lit->size.x, button.size.x + 80) << "and hugs it";
  EXPECT_EQ(GlFixture::At(pixels, gl.screen, {640, 360}), Rgba(255, 0, 0, 255))
      << "the button itself shows through";

  gl.rt.Find("Screen")->GetComponent<FocusScope>()->SetEnabled(false);
  gl.rt.Frames(1);
  ExpectRect(Bounds(gl.Drawn(), gl.screen, Lit), button, "no scope, no ring");

  gl.rt.Find("Screen")->GetComponent<FocusScope>()->SetEnabled(true);
  // The tap lands well away from the button, so a click on it cannot be what hides the ring.
  gl.rt.Input().TouchDown(1, {100, 100});
  gl.rt.Input().TouchUp(1, {100, 100});
  gl.rt.Frames(1);
  ExpectRect(Bounds(gl.Drawn(), gl.screen, Lit), button, "a tap hides the ring");
}

}  // namespace
}  // namespace didud
