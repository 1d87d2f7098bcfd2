#pragma once
// The cameras that circle or look down on the player find it as the object tagged "Car"
// and one of its named children ("COM", "CenterOfMass", "LevelCompleteCameraPos").

#include "engine/core/fwd.h"

namespace didud {

/// The named child of the active object tagged "Car"; null, with a warning naming the
/// asking component's object, when there is no such object or child.
Object* FindCarChild(const Component& asking, const char* child);

}  // namespace didud
