#include "game/gameplay/destroy_after.h"

#include "engine/core/runtime.h"

namespace didud {

void DestroyAfter::Describe(TypeBuilder<DestroyAfter>& type) {
  type.Field("delay", &DestroyAfter::delay);
}

void DestroyAfter::OnStart() {
  // From the start, not from creation: a template kept switched off never starts, so it
  // stays to be copied.
  GetRuntime().Destroy(Owner(), delay);
}

}  // namespace didud
