#pragma once
// The engine's drawing component types. They are plain data: a scene carries them
// headless too, and the renderer reads them when there is a screen.

#include "engine/core/fwd.h"

namespace didud {

/// Registers every drawing component type with a runtime's registry.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace didud
