/*
 * Hands the UI component types to the type registry in one call. A new UI component needs its own
 * line here to be registered with the others, and its header included above.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace didud {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<Image>();
  registry.Register<RawImage>();
  registry.Register<Text>();
  registry.Register<Button>();
  registry.Register<Joystick>();
  registry.Register<FocusScope>();
}

}  // namespace didud
