#pragma once
// Entries due at a game time, taken in time order (ties in the order they were pushed).
// Delayed calls and routine waits share it. Pushing and taking never allocate once the
// heap has grown.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace didud {

template <class Payload>
class TimerHeap {
 public:
  void Push(double due, Payload payload) {
    entries_.push_back({due, next_++, std::move(payload)});
    std::push_heap(entries_.begin(), entries_.end(), Later);
  }

  /// Marks the entries pushed so far; TakeDue leaves later ones for the next round, so
  /// an entry due now that pushes another due now cannot loop within one frame.
  uint64_t Mark() const { return next_; }

  /// Takes the earliest entry due at `now` that was pushed before `mark`.
  bool TakeDue(double now, uint64_t mark, Payload& out) {
    // The slack absorbs the rounding of summed frame steps: a 2 s wait at 1/60 s frames
    // is due on frame 120, not 121.
    constexpr double kSlack = 1e-9;
    if (entries_.empty() || entries_.front().due > now + kSlack || entries_.front().order >= mark)
      return false;
    std::pop_heap(entries_.begin(), entries_.end(), Later);
    out = std::move(entries_.back().payload);
    entries_.pop_back();
    return true;
  }

  /// Every entry, in no particular order (for cancelling in place).
  template <class F>
  void ForEach(F&& visit) {
    for (Entry& entry : entries_) visit(entry.payload);
  }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    double due;
    uint64_t order;
    Payload payload;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }

  std::vector<Entry> entries_;
  uint64_t next_ = 0;
};

}  // namespace didud
