/*
 * Accepts a type registry and leaves it unchanged.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"

namespace didud {

void RegisterUiTypes(TypeRegistry&) {}

}  // namespace didud
