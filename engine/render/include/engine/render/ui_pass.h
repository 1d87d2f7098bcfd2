#pragma once
// Draws the UI over the world: every enabled Canvas's tree, in hierarchy order (a later
// element is drawn over an earlier one, the order hit-testing calls "topmost"), each element
// in the very rectangle PlaceOnScreen gives hit-testing. Images and raw images draw their
// texture (a catalogue picture missing from disk draws as a plain rectangle of its colour),
// text labels their glyphs in the UI font. Over it all goes the ring around the button the
// keyboard focus is on: the picture the setting "ui.focusRing" names, drawn in nine slices so
// its corners keep their shape on any button (plain bars without one). One vertex buffer per
// frame, one draw call per run of quads sharing a texture. Needs a current GL context for its
// whole life.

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
struct SizedFont;
class Text;
class TextureStore;
struct ScreenPlacement;

class UiPass final : public RenderPass {
 public:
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
  void AddImage(const Image& image, const ScreenPlacement& placed);
  void AddRawImage(const RawImage& raw, const ScreenPlacement& placed);
  void AddText(const Text& text, const ScreenPlacement& placed);
  void AddFocusRing();
  // A plain rectangle joins the run before it when that run draws text: the glyph atlas has
  // a solid spot too. Otherwise it draws with the store's white texel.
  void AddPlain(const Rect& rect, glm::vec4 color);
  void AddTextured(unsigned texture, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color);
  void Submit(glm::vec2 layoutScreen);

  Runtime& runtime_;
  TextureStore& textures_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<ShaderProgram> program_;
  unsigned vertexArray_ = 0, vertexBuffer_ = 0;
  std::string focusRing_;  // the ring's picture; empty: plain bars
  UiBatch batch_;
  const SizedFont* runFont_ = nullptr;  // the font the current run draws with, if any
  int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace didud
