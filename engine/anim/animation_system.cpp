/*
 * Defines RegisterAnimationTypes with an empty body: calling it registers nothing.
 */
#include "engine/anim/animation_system.h"

namespace didud {

void RegisterAnimationTypes(TypeRegistry&) {}

}  // namespace didud
