#pragma once
// A picture on the UI: a pointer target unless raycastTarget is off. The fill fraction
// (how much of the picture is shown, for progress bars) always reads within 0..1.

#include <utility>

#include <glm/vec4.hpp>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class Image : public Component {
 public:
  static constexpr const char* kTypeName = "Image";
  static void Describe(TypeBuilder<Image>& type);

  PictureRef picture;  ///< empty: a plain rectangle of `color`
  glm::vec4 color{1.0f};
  /// Off: pointers pass through to what lies below.
  bool raycastTarget = true;

  /// 0..1; a value a scene file or the object browser put out of range reads clamped.
  float FillAmount() const;
  /// Clamps to 0..1 (NaN reads 0); takes effect at the next drawing.
  void SetFillAmount(float amount);
  /// Takes effect at the next drawing; the size stays as it is.
  void SetPicture(PictureRef newPicture) { picture = std::move(newPicture); }
  /// Sets the RectTransform's sizeDelta to the picture's size in the asset catalogue (the
  /// element's size while its anchors meet); logs and changes nothing when it is unknown.
  void SetNativeSize();

  /// Clamps a fill loaded from a file, so dumps show what is drawn.
  void OnCreated() override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace didud
