#pragma once
// Draws the UI over the world: every enabled Canvas's tree, in hierarchy order (a later
// element is drawn over an earlier one, the order hit-testing calls "topmost"), each element
// in the very rectangle PlaceOnScreen gives hit-testing. Images and raw images draw their
// texture (a catalogue picture missing from disk draws as a plain rectangle of its colour),
// text labels their glyphs in the UI font. Over it all goes the ring around the button the
// keyboard focus is on, while keys or a gamepad work the UI (FocusNavigator::ShownFocus): the
// picture the setting "ui.focusRing" names, a round ring cut in four and stretched between its
// quarters to fit round any button (plain bars without one). One vertex buffer per frame, one draw
// call per run of quads sharing a texture: pictures and glyphs share the store's atlas pages, so a
// whole HUD is mostly one call. Needs a current GL context for its whole life.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_pass.h"
#include "engine/render/ui_batch.h"

namespace didud {

class FontCache;
class Image;
class Object;
class RawImage;
class Runtime;
class ShaderProgram;
class Text;
class TextureStore;
struct Texture;
struct ScreenPlacement;

class UiPass final : public RenderPass {
 public:
  /// Where the focus ring's picture has the inner edge of its band, as a fraction of its
  /// radius: that edge is laid on the button's.
  static constexpr float kFocusRingInner = 0.8125f;
  /// The largest corner of the ring, in the layout's units.
  static constexpr float kFocusRingMaxCorner = 74.0f;

  /// `runtime` and `textures` must outlive the pass. Text is drawn in the TrueType font
  /// `fontFile` (the platform finds the system's); with none, text is not drawn.
  UiPass(Runtime& runtime, TextureStore& textures, const std::string& fontFile);
  ~UiPass() override;
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// The layout is made for the device's screen size, the one taps are tested against, and
  /// stretched over `screen` should the framebuffer differ.
  void Draw(glm::ivec2 screen) override;

  /// Of the last Draw.
  int DrawCalls() const { return drawCalls_; }
  int Triangles() const { return triangles_; }

 private:
  void Collect(const Object& object);
  void PressedLook(const Object& object, ScreenPlacement& placed, glm::vec4& tint) const;
  void AddImage(const Image& image, const ScreenPlacement& placed, glm::vec4 tint);
  void AddRawImage(const RawImage& raw, const ScreenPlacement& placed, glm::vec4 tint);
  void AddText(const Text& text, const ScreenPlacement& placed, glm::vec4 tint);
  void AddFocusRing();
  // Drawn with the store's white texel, which sits in the atlas beside the pictures.
  void AddPlain(const Rect& rect, glm::vec4 color);
  /// The picture's part from `localMin` to `localMax` (0..1 across it, from its bottom-left).
  void AddTextured(const Texture& texture, const Rect& rect, glm::vec2 localMin, glm::vec2 localMax,
                   glm::vec4 color);
  void Submit(glm::vec2 layoutScreen);

  Runtime& runtime_;
  TextureStore& textures_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<ShaderProgram> program_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  std::string focusRing_;  // the ring's picture; empty: plain bars
  UiBatch batch_;
  int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace didud
