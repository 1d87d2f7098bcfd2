#include "engine/render/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "font_cache.h"
#include "shader_program.h"

namespace didud {

namespace {

bool UnderEnabledCanvas(const Object& object) {
  for (const Object* at = &object; at; at = at->Parent())
    if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
      return true;
  return false;
}

bool Visible(const Rect& rect, glm::vec4 color) {
  return rect.size.x > 0 && rect.size.y > 0 && color.a > 0;
}

}  // namespace

UiPass::UiPass(Runtime& runtime, TextureStore& textures, const std::string& fontFile)
    : runtime_(runtime),
      textures_(textures),
      fonts_(std::make_unique<FontCache>(fontFile, runtime.Log())),
      program_(std::make_unique<ShaderProgram>("ui.vert", "ui.frag", runtime.Log())),
      focusRing_(runtime.GetSettings().Get("ui.focusRing")) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiPass::Draw(glm::ivec2 screen) {
  (void)screen;  // the viewport already spans it; the layout's own screen sets the scale
  batch_.Clear();
  runFont_ = nullptr;
  runtime_.GetWorld().ForEach([this](Object& object) {
    if (object.ActiveInHierarchy()) Collect(object);
    return true;
  });
  AddFocusRing();
  ScreenSize layout = runtime_.Device().Screen();
  Submit({std::max(layout.width, 1), std::max(layout.height, 1)});
}

void UiPass::Collect(const Object& object) {
  bool placedYet = false, drawn = false;
  ScreenPlacement placed;
  for (const auto& component : object.Components()) {
    const Component* c = component.get();
    const auto* image = dynamic_cast<const Image*>(c);
    const auto* raw = image ? nullptr : dynamic_cast<const RawImage*>(c);
    const auto* text = image || raw ? nullptr : dynamic_cast<const Text*>(c);
    if (!(image || raw || text) || !c->IsActiveAndEnabled()) continue;
    // Most objects are the world's, with nothing to draw here: place only UI elements.
    if (!placedYet) {
      placedYet = true;
      drawn = UnderEnabledCanvas(object);
      if (drawn) placed = PlaceOnScreen(object);
    }
    if (!drawn) return;
    if (image) AddImage(*image, placed);
    if (raw) AddRawImage(*raw, placed);
    if (text) AddText(*text, placed);
  }
}

void UiPass::AddPlain(const Rect& rect, glm::vec4 color) {
  if (runFont_) {
    glm::vec2 solid = runFont_->atlas.SolidUv();
    batch_.AddQuad(runFont_->texture.id, rect, solid, solid, color);
  } else {
    AddTextured(textures_.White().id, rect, {0, 0}, {1, 1}, color);
  }
}

void UiPass::AddTextured(unsigned texture, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                         glm::vec4 color) {
  runFont_ = nullptr;
  batch_.AddQuad(texture, rect, uvMin, uvMax, color);
}

void UiPass::AddImage(const Image& image, const ScreenPlacement& placed) {
  float fill = image.FillAmount();
  Rect rect = placed.rect;
  rect.size.x *= fill;  // a progress bar: the left part of the picture, unsquashed
  if (!Visible(rect, image.color)) return;
  // A picture that failed to load is logged by the store; its colour still shows where the
  // element is (and where it takes taps).
  const Texture* picture = image.picture ? textures_.Picture(image.picture.name) : nullptr;
  if (picture)
    AddTextured(picture->id, rect, {0, 0}, {fill, 1}, image.color);
  else
    AddPlain(rect, image.color);
}

void UiPass::AddRawImage(const RawImage& raw, const ScreenPlacement& placed) {
  if (!Visible(placed.rect, raw.color)) return;
  const Texture* texture = raw.textureId != 0 ? textures_.Made(raw.textureId)
                           : raw.texture      ? textures_.Picture(raw.texture.name)
                                              : nullptr;
  if (texture)
    AddTextured(texture->id, placed.rect, {0, 0}, {1, 1}, raw.color);
  else if (raw.textureId == 0)
    AddPlain(placed.rect, raw.color);
  // else released by its maker: nothing to show
}

void UiPass::AddText(const Text& text, const ScreenPlacement& placed) {
  if (text.text.empty() || text.color.a <= 0) return;
  int pixelSize = static_cast<int>(
      std::lround(static_cast<float>(text.fontSize) * std::abs(placed.pixelsPerUnit.y)));
  const SizedFont* font = fonts_->At(pixelSize);
  if (!font) return;
  const GlyphAtlas& atlas = font->atlas;
  glm::vec2 texels(atlas.Size());
  TextLayout layout = LayOutText(text.text, atlas, placed.rect.size, text.Alignment());
  for (const PlacedGlyph& placedGlyph : layout.glyphs) {
    const AtlasGlyph& glyph = atlas.Find(placedGlyph.code);
    if (glyph.size.x == 0) continue;
    // Whole pixels: a glyph drawn at its own size on the pixel grid stays sharp.
    Rect quad{glm::round(placed.rect.min + placedGlyph.pen) + glm::vec2(glyph.offset),
              glm::vec2(glyph.size)};
    // The atlas's rows run top first, the quad's v bottom up.
    glm::vec2 uvMin(glyph.atlasMin.x / texels.x, (glyph.atlasMin.y + glyph.size.y) / texels.y);
    glm::vec2 uvMax((glyph.atlasMin.x + glyph.size.x) / texels.x, glyph.atlasMin.y / texels.y);
    batch_.AddQuad(font->texture.id, quad, uvMin, uvMax, text.color);
    runFont_ = font;
  }
}

void UiPass::AddFocusRing() {
  const Object* focused = runtime_.Ui().Focus().Focused();
  if (!focused || !UnderEnabledCanvas(*focused)) return;
  const ScreenPlacement placed = PlaceOnScreen(*focused);
  const Texture* ring = focusRing_.empty() ? nullptr : textures_.Picture(focusRing_);
  // The corners at the picture's own size in the layout's units, a quarter of it each.
  const float unit = std::abs(placed.pixelsPerUnit.y);
  const glm::vec2 corner =
      ring ? glm::vec2(ring->size) * 0.25f * unit : glm::vec2(std::max(3.0f, 4.0f * unit));
  // Round the button, not over it: the ring's inner edge meets the button's.
  Rect outer{placed.rect.min - corner * 0.5f, placed.rect.size + corner};
  if (!Visible(outer, glm::vec4(1.0f))) return;
  const glm::vec2 xs[4] = {outer.min, outer.min + corner, outer.Max() - corner, outer.Max()};
  constexpr float uv[4] = {0.0f, 0.25f, 0.75f, 1.0f};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (!ring && row == 1 && column == 1) continue;  // bars leave the button showing
      Rect slice{{xs[column].x, xs[row].y},
                 {xs[column + 1].x - xs[column].x, xs[row + 1].y - xs[row].y}};
      if (slice.size.x <= 0 || slice.size.y <= 0) continue;
      if (ring)
        AddTextured(ring->id, slice, {uv[column], uv[row]}, {uv[column + 1], uv[row + 1]},
                    glm::vec4(1.0f));
      else
        AddPlain(slice, {1.0f, 0.85f, 0.25f, 1.0f});
    }
}

void UiPass::Submit(glm::vec2 layoutScreen) {
  drawCalls_ = 0;
  triangles_ = 0;
  const std::vector<UiVertex>& vertices = batch_.Vertices();
  if (vertices.empty() || !program_->Valid()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  glUniform2f(program_->Uniform("screenSize"), layoutScreen.x, layoutScreen.y);
  glUniform1i(program_->Uniform("picture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex));
  // A fresh store each frame: the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
  for (const UiRun& run : batch_.Runs()) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++drawCalls_;
    triangles_ += run.count / 3;
  }
  glBindVertexArray(0);
}

}  // namespace didud
