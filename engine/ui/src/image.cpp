/*
 * Keeps an image's fill amount within 0 to 1 and sizes its element to its picture. The clamp runs
 * on creation, on each set and again on each read, so a raw value that reached the field another
 * way still reads in range. The native size is looked up in the asset catalogue by picture name.
 */
#include "engine/ui/image.h"

#include "engine/core/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace didud {

namespace {
// Written so that NaN, which fails every comparison, ends up 0.
float ClampFill(float amount) {
  // 1.7 gives 1, -0.2 gives 0.
  return amount >= 0.0f ? (amount <= 1.0f ? amount : 1.0f) : 0.0f;
}
}  // namespace

void Image::Describe(TypeBuilder<Image>& type) {
  type.Field("picture", &Image::picture)
      .Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("raycastTarget", &Image::raycastTarget)
      .Method("SetNativeSize", &Image::SetNativeSize)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

float Image::FillAmount() const {
  return ClampFill(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = ClampFill(amount);
}

void Image::OnCreated() {
  fillAmount_ = ClampFill(fillAmount_);
}

void Image::SetNativeSize() {
  AppLog& log = GetRuntime().Log();
  auto* rect = Owner().GetComponent<RectTransform>();
  if (!rect) {
    log.Error("{}: Image.SetNativeSize: the object has no RectTransform", Owner().Path());
    return;
  }
  std::optional<glm::ivec2> size = GetRuntime().Assets().PictureSize(picture.name);
  if (!size) {
    log.Error("{}: Image.SetNativeSize: the catalogue lists no size for picture \"{}\"",
              Owner().Path(), picture.name);
    return;
  }
  // This is the whole size only while the anchors coincide; anchors set apart add their box to it.
  rect->sizeDelta = glm::vec2(*size);
}

}  // namespace didud
