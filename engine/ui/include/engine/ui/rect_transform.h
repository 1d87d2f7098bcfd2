#pragma once
// The rectangle of a UI element. Its anchored position is the object's local position
// (x, y), so anything that moves the local position (a tween sliding a panel) moves the
// element. Rectangles are worked out on demand from the parents', in screen pixels with
// the origin at the bottom-left and y up; rotation is ignored.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace didud {

/// An axis-aligned rectangle in screen pixels.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  /// The left and bottom edges are inside, the right and top ones are not.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x &&
           point.y < min.y + size.y;
  }
};

/// Where an element lies on screen and how many pixels one unit of its own space spans.
struct ScreenPlacement {
  Rect rect;
  glm::vec2 pixelsPerUnit{1.0f};
};

/// Any object: one with a Canvas covers the screen; one without a RectTransform takes its
/// parent's placement (the screen, at one pixel per unit, for a root). Read at each call.
ScreenPlacement PlaceOnScreen(const Object& object);

class RectTransform : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  static void Describe(TypeBuilder<RectTransform>& type);

  /// Corners of the anchor box as fractions of the parent's rectangle (0..1 each).
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  /// The point of the element its anchored position places, as fractions of its size.
  glm::vec2 pivot{0.5f, 0.5f};
  /// Units added to the anchor box's size; with anchors together, the element's size.
  glm::vec2 sizeDelta{100.0f, 100.0f};

  /// The pivot's offset from its reference point in the anchor box, in the parent's units.
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  /// Screen pixels, from the parents' rectangles, anchors, pivot, size and local scale.
  Rect ScreenRect() const;
};

}  // namespace didud
