/*
 * Hands out transform entries from fixed-size chunks, reusing released ones first. Adding a chunk
 * moves no existing entry, so pointers already handed out stay valid.
 */
#include "engine/core/transform_pool.h"

namespace didud {

TransformEntry* TransformPool::Acquire() {
  if (!free_.empty()) {
    TransformEntry* entry = free_.back();
    free_.pop_back();
    *entry = TransformEntry{};
    return entry;
  }
  if (chunks_.empty() || used_ == kChunk) {
    chunks_.push_back(std::make_unique<TransformEntry[]>(kChunk));
    used_ = 0;
  }
  return &chunks_.back()[used_++];
}

void TransformPool::Release(TransformEntry* entry) {
  free_.push_back(entry);
}

}  // namespace didud
