/*
 * Computes where a UI element lies on the screen by climbing its parents afresh on each call. The
 * climb ends at the nearest canvas, or past the root at the full screen, and each rect transform
 * on the way back places itself in its parent's rectangle and multiplies the scale. The anchored
 * position is the object's local x and y, not a copy of them.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"

namespace didud {

namespace {

ScreenPlacement Place(const Object& object, glm::vec2 screen) {
  // A canvas takes the full screen whatever its parents are, and sets how many pixels one unit
  // covers.
  if (const Canvas* canvas = object.GetComponent<Canvas>())
    return {{glm::vec2(0.0f), screen}, glm::vec2(canvas->ScaleFor(screen))};
  ScreenPlacement parent = object.Parent() ? Place(*object.Parent(), screen)
                                           : ScreenPlacement{{glm::vec2(0.0f), screen}};
  const RectTransform* element = object.GetComponent<RectTransform>();
  // An object without a rect transform hands on its parent's placement, so its own position and
  // scale do not move the elements below it.
  if (!element) return parent;

  glm::vec2 k = parent.pixelsPerUnit;
  // Back to the parent's units; a parent scaled to zero counts as size 0 instead of dividing by
  // zero.
  glm::vec2 parentSize(k.x != 0 ? parent.rect.size.x / k.x : 0.0f,
                       k.y != 0 ? parent.rect.size.y / k.y : 0.0f);
  glm::vec2 boxMin = parentSize * element->anchorMin;
  glm::vec2 boxMax = parentSize * element->anchorMax;
  // In a parent 200 wide, anchors 0 and 1 with a delta of -20 give 180; both anchors at 0.5 with a
  // delta of 50 give 50.
  glm::vec2 size = boxMax - boxMin + element->sizeDelta;
  glm::vec2 pivotInParent = glm::mix(boxMin, boxMax, element->pivot) + element->AnchoredPosition();

  ScreenPlacement placed;
  glm::vec3 scale = object.LocalScale();
  placed.pixelsPerUnit = k * glm::vec2(scale.x, scale.y);
  glm::vec2 pixels = size * placed.pixelsPerUnit;
  // The position uses the parent's scale and the size also the element's own, so scaling an
  // element grows it around its pivot.
  placed.rect.min = parent.rect.min + pivotInParent * k - element->pivot * pixels;
  placed.rect.size = pixels;
  // A negative scale or size mirrors the element; hit-testing wants the plain rectangle.
  for (int axis = 0; axis < 2; ++axis)
    if (placed.rect.size[axis] < 0) {
      placed.rect.min[axis] += placed.rect.size[axis];
      placed.rect.size[axis] = -placed.rect.size[axis];
    }
  return placed;
}

}  // namespace

ScreenPlacement PlaceOnScreen(const Object& object) {
  ScreenSize screen = object.GetRuntime().Device().Screen();
  return Place(object, glm::vec2(std::max(screen.width, 0), std::max(screen.height, 0)));
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

glm::vec2 RectTransform::AnchoredPosition() const {
  glm::vec3 local = Owner().LocalPosition();
  return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  glm::vec3 local = Owner().LocalPosition();
  Owner().SetLocalPosition({position.x, position.y, local.z});
}

Rect RectTransform::ScreenRect() const {
  return PlaceOnScreen(Owner()).rect;
}

}  // namespace didud
