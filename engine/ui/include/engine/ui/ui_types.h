#pragma once
// The engine's UI component types.

#include "engine/core/fwd.h"

namespace didud {

/// Registers every UI component type with a runtime's registry.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace didud
