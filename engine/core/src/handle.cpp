/*
 * Hands out handles made of a slot index and a generation, and reuses released slots, the latest
 * first. Releasing raises the generation: after {3, 1} is released, slot 3 is next handed out as
 * {3, 2}, so the old handle no longer matches.
 */
#include "engine/core/handle.h"

namespace didud {

Handle HandleTable::Acquire(void* target) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].target = target;
  return {index, slots_[index].generation};
}

void HandleTable::Release(Handle handle) {
  Slot& slot = slots_[handle.index];
  slot.target = nullptr;
  // A generation that wraps round skips 0, so a reused slot never hands out 0.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(handle.index);
}

}  // namespace didud
