#pragma once
// Private to engine/tween: the per-frame records of waiting and running motions, kept in
// one array in the order of their objects' handle indices. Objects are made, and their
// handle slots handed out, in about the same order as they sit in memory, so a frame that
// walks the records reads the handle table and writes the transforms in memory order too,
// which the processor streams instead of waiting on each object.
//
// A record's place is found by binary search on (object index, slot). A record that ends
// leaves a gap, which keeps its key so the order holds; a motion issued again on the same
// object takes that gap, so the steady state moves nothing.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/transform_pool.h"
#include "engine/tween/ease.h"

namespace didud {

namespace detail {
/// What a motion writes; internal to the tween manager.
enum class TweenWrite : uint8_t {
  Position,
  LocalPosition,
  X,
  Y,
  Z,
  LocalX,
  LocalY,
  LocalZ,
  LocalEuler,
  LocalScale,
  Value,
  Sequence,
};
}  // namespace detail

/// A waiting or running motion: all that one frame reads and writes.
struct alignas(64) TweenRecord {
  // flags
  static constexpr uint8_t kGap = 1;       // an empty place, kept for the order
  static constexpr uint8_t kDead = 2;      // killed, or its object destroyed: no completion
  static constexpr uint8_t kFinished = 4;  // its last leg has ended
  static constexpr uint8_t kPingPong = 8;
  static constexpr uint8_t kBackward = 16;  // in the return half of a ping-pong cycle
  static constexpr uint8_t kWaiting = 32;   // still in its delay

  glm::vec3 from;
  glm::vec3 to;
  float duration;    // of one leg
  int32_t legsLeft;  // after the current one; negative: forever
  double elapsed;    // into the current leg (a play, or half a ping-pong cycle); while
                     // waiting, minus the delay left
  // The object's activity and transform, read only once `object` is known to be alive.
  TransformEntry* transform;
  Handle object;  // generation 0: no target
  uint32_t slot;
  detail::TweenWrite write;
  didud::Ease ease;
  uint8_t flags;
};
static_assert(sizeof(TweenRecord) == 64, "a record is one cache line");

class TweenRecords {
 public:
  size_t Size() const { return records_.size(); }
  bool Empty() const { return records_.empty(); }
  TweenRecord* Data() { return records_.data(); }

  static constexpr uint32_t kNowhere = UINT32_MAX;

  // `near` is where a record of the same object was seen last (or kNowhere): an object's
  // records lie together, so the search starts there rather than halving the whole array.
  // Records move only in Insert and Settle, and a stale `near` costs only the halving.

  /// The record of `slot`, a motion of `object`; null if it has none. Moves nothing.
  TweenRecord* Find(Handle object, uint32_t slot, uint32_t near);
  /// Puts a record in its place, or at the end until the next Settle when there is no room
  /// near it, and says where. Every record pointer holds until the next Insert or Settle.
  uint32_t Insert(const TweenRecord& record, uint32_t near);
  TweenRecord& At(uint32_t place) { return records_[place]; }
  /// Leaves a gap where the record was.
  void Drop(TweenRecord& record) {
    record.flags = TweenRecord::kGap;
    ++gaps_;
  }
  /// Sorts in the records put at the end, and closes the gaps once they are half of all.
  void Settle();

 private:
  static uint64_t Key(const TweenRecord& r) { return uint64_t{r.object.index} << 32 | r.slot; }
  size_t LowerBound(uint64_t key, uint32_t near) const;
  uint32_t Place(size_t at, const TweenRecord& record);

  std::vector<TweenRecord> records_;
  size_t sorted_ = 0;  // records_[0, sorted_) are in order; the rest wait for Settle
  size_t gaps_ = 0;
  std::vector<TweenRecord> spare_;  // Settle's merge, kept so a frame allocates nothing
};

}  // namespace didud
