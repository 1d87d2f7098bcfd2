#include "engine/render/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>

#include "engine/core/driver_allocations.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_store.h"
#include "engine/ui/button.h"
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
      fonts_(std::make_unique<FontCache>(fontFile, textures, runtime.Log())),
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
  runtime_.GetWorld().ForEach([this](Object& object) {
    if (object.ActiveInHierarchy()) Collect(object);
    return true;
  });
  AddFocusRing();
  ScreenSize layout = runtime_.Device().Screen();
  Submit({std::max(layout.width, 1), std::max(layout.height, 1)});
}

// A pressed button, and all that is drawn inside it, dims and shrinks about its middle.
void UiPass::PressedLook(const Object& object, ScreenPlacement& placed, glm::vec4& tint) const {
  for (const Object* at = &object; at; at = at->Parent()) {
    const Button* button = at->GetComponent<Button>();
    if (!button) continue;
    if (!runtime_.Ui().IsPressed(*button)) return;
    glm::vec2 middle = (at == &object ? placed : PlaceOnScreen(*at)).rect.Center();
    placed.rect.min = middle + (placed.rect.min - middle) * button->pressedScale;
    placed.rect.size *= button->pressedScale;
    tint = button->pressedColor;
    return;
  }
}

void UiPass::Collect(const Object& object) {
  bool placedYet = false, drawn = false;
  ScreenPlacement placed;
  glm::vec4 tint(1.0f);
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
      if (drawn) {
        placed = PlaceOnScreen(object);
        PressedLook(object, placed, tint);
      }
    }
    if (!drawn) return;
    if (image) AddImage(*image, placed, tint);
    if (raw) AddRawImage(*raw, placed, tint);
    if (text) AddText(*text, placed, tint);
  }
}

void UiPass::AddPlain(const Rect& rect, glm::vec4 color) {
  AddTextured(textures_.White(), rect, {0, 0}, {1, 1}, color);
}

void UiPass::AddTextured(const Texture& texture, const Rect& rect, glm::vec2 localMin,
                         glm::vec2 localMax, glm::vec4 color) {
  batch_.AddQuad(texture.id, rect, texture.Uv(localMin), texture.Uv(localMax), color);
}

void UiPass::AddImage(const Image& image, const ScreenPlacement& placed, glm::vec4 tint) {
  float fill = image.FillAmount();
  Rect rect = placed.rect;
  rect.size.x *= fill;  // a progress bar: the left part of the picture, unsquashed
  const glm::vec4 color = image.color * tint;
  if (!Visible(rect, color)) return;
  // A picture that failed to load is logged by the store; its colour still shows where the
  // element is (and where it takes taps).
  const Texture* picture = image.picture ? textures_.Picture(image.picture.name) : nullptr;
  if (picture)
    AddTextured(*picture, rect, {0, 0}, {fill, 1}, color);
  else
    AddPlain(rect, color);
}

void UiPass::AddRawImage(const RawImage& raw, const ScreenPlacement& placed, glm::vec4 tint) {
  const glm::vec4 color = raw.color * tint;
  if (!Visible(placed.rect, color)) return;
  const Texture* texture = raw.textureId != 0 ? textures_.Made(raw.textureId)
                           : raw.texture      ? textures_.Picture(raw.texture.name)
                                              : nullptr;
  if (texture && raw.roundMask) {
    batch_.AddDisc(texture->id, placed.rect, texture->Uv({0, 0}), texture->Uv({1, 1}), color);
  } else if (texture) {
    AddTextured(*texture, placed.rect, {0, 0}, {1, 1}, color);
  } else if (raw.textureId == 0) {
    AddPlain(placed.rect, color);
  }
  // else released by its maker: nothing to show
}

void UiPass::AddText(const Text& text, const ScreenPlacement& placed, glm::vec4 tint) {
  const glm::vec4 color = text.color * tint;
  if (text.text.empty() || color.a <= 0) return;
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
    batch_.AddQuad(font->texture.id, quad, font->texture.Uv(uvMin), font->texture.Uv(uvMax), color);
  }
}

void UiPass::AddFocusRing() {
  const Object* focused = runtime_.Ui().Focus().ShownFocus();
  if (!focused || !UnderEnabledCanvas(*focused)) return;
  const ScreenPlacement placed = PlaceOnScreen(*focused);
  const Rect button = placed.rect;
  const Texture* ring = focusRing_.empty() ? nullptr : textures_.Picture(focusRing_);
  // Round at the ends: each corner is a quarter of the ring, as wide as half the button's
  // shorter side and the ring's band, so a round button gets a circle and a wide one a pill;
  // the straight runs between corners stretch the ring's middle. Past a certain size the
  // corners stay that size, so the band is as thin round a panel as round a button.
  const float maxHalf = kFocusRingMaxCorner * kFocusRingInner * std::abs(placed.pixelsPerUnit.y);
  const float half = std::min(std::min(button.size.x, button.size.y) * 0.5f, maxHalf);
  const float corner = ring ? half / kFocusRingInner : half * 0.15f + 2.0f;
  const glm::vec2 grow(ring ? corner - half : corner);
  const Rect outer{button.min - grow, button.size + 2.0f * grow};
  if (!Visible(outer, glm::vec4(1.0f))) return;
  const glm::vec2 cornerSize(std::min(corner, outer.size.x * 0.5f),
                             std::min(corner, outer.size.y * 0.5f));
  const glm::vec2 xs[4] = {outer.min, outer.min + cornerSize, outer.Max() - cornerSize,
                           outer.Max()};
  constexpr float uv[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1) continue;  // the button shows through the middle
      Rect slice{{xs[column].x, xs[row].y},
                 {xs[column + 1].x - xs[column].x, xs[row + 1].y - xs[row].y}};
      if (slice.size.x <= 0 || slice.size.y <= 0) continue;
      if (ring)
        AddTextured(*ring, slice, {uv[column], uv[row]}, {uv[column + 1], uv[row + 1]},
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
    {
      // The first draw of each kind fills llvmpipe caches that live as long as the driver.
      DriverAllocations driver;
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    ++drawCalls_;
    triangles_ += run.count / 3;
  }
  glBindVertexArray(0);
}

}  // namespace didud
