#pragma once
// A texture on the UI, either a catalogue picture or one made at run time (a screen
// capture, a video frame), named by the renderer's texture id. A pointer target unless
// raycastTarget is off.

#include <glm/vec4.hpp>

#include "engine/core/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

class RawImage : public Component {
 public:
  static constexpr const char* kTypeName = "RawImage";
  static void Describe(TypeBuilder<RawImage>& type) {
    type.Field("texture", &RawImage::texture)
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget)
        .Field("roundMask", &RawImage::roundMask)
        .State("textureId", &RawImage::textureId);
  }

  PictureRef texture;  ///< drawn while textureId is 0
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  /// Shown only within the circle its rectangle holds (a round mini-map).
  bool roundMask = false;
  /// A texture made at run time, owned by whoever made it; 0: none, draw `texture`.
  int textureId = 0;
};

}  // namespace didud
