#include "tween_records.h"

#include <algorithm>

namespace didud {

namespace {

// How far a record goes looking for a gap before it waits at the end for Settle: moving a
// few neighbours along is cheaper than sorting the whole array again.
constexpr size_t kReach = 8;

}  // namespace

size_t TweenRecords::LowerBound(uint64_t key, uint32_t near) const {
  if (near < sorted_ && records_[near].object.index == key >> 32) {
    size_t at = near;
    while (at > 0 && Key(records_[at - 1]) >= key) --at;
    while (at < sorted_ && Key(records_[at]) < key) ++at;
    return at;
  }
  auto end = records_.begin() + static_cast<ptrdiff_t>(sorted_);
  auto at = std::partition_point(records_.begin(), end,
                                 [key](const TweenRecord& r) { return Key(r) < key; });
  return static_cast<size_t>(at - records_.begin());
}

TweenRecord* TweenRecords::Find(Handle object, uint32_t slot, uint32_t near) {
  const uint64_t key = uint64_t{object.index} << 32 | slot;
  // A gap keeps the key it had, so the live record may come after gaps of the same key.
  for (size_t i = LowerBound(key, near); i < sorted_ && Key(records_[i]) == key; ++i)
    if (!(records_[i].flags & TweenRecord::kGap)) return &records_[i];
  for (size_t i = sorted_; i < records_.size(); ++i)
    if (Key(records_[i]) == key && !(records_[i].flags & TweenRecord::kGap)) return &records_[i];
  return nullptr;
}

uint32_t TweenRecords::Place(size_t at, const TweenRecord& record) {
  --gaps_;
  records_[at] = record;
  return static_cast<uint32_t>(at);
}

uint32_t TweenRecords::Insert(const TweenRecord& record, uint32_t near) {
  const uint64_t key = Key(record);
  const size_t at = LowerBound(key, near);
  auto gap = [this](size_t i) { return (records_[i].flags & TweenRecord::kGap) != 0; };
  if (at == sorted_ && sorted_ == records_.size()) {
    records_.push_back(record);
    ++sorted_;
    return static_cast<uint32_t>(at);
  }
  // Every key before `at` is smaller and every key from `at` on is not, so a gap on either
  // side of the boundary takes it as it is, and one a little further off after moving the
  // records in between one place towards it.
  if (at > 0 && gap(at - 1)) return Place(at - 1, record);
  if (at < sorted_ && gap(at)) return Place(at, record);
  auto base = records_.begin();
  for (size_t d = 1; d <= kReach; ++d) {
    if (at >= d + 1 && gap(at - 1 - d)) {
      std::move(base + static_cast<ptrdiff_t>(at - d), base + static_cast<ptrdiff_t>(at),
                base + static_cast<ptrdiff_t>(at - d - 1));
      return Place(at - 1, record);
    }
    if (at + d < sorted_ && gap(at + d)) {
      std::move_backward(base + static_cast<ptrdiff_t>(at), base + static_cast<ptrdiff_t>(at + d),
                         base + static_cast<ptrdiff_t>(at + d + 1));
      return Place(at, record);
    }
  }
  records_.push_back(record);
  return static_cast<uint32_t>(records_.size() - 1);
}

void TweenRecords::Settle() {
  auto gap = [](const TweenRecord& r) { return (r.flags & TweenRecord::kGap) != 0; };
  if (sorted_ == records_.size()) {
    if (gaps_ * 2 <= records_.size()) return;
    std::erase_if(records_, gap);
  } else {
    auto byKey = [](const TweenRecord& a, const TweenRecord& b) { return Key(a) < Key(b); };
    auto tail = records_.begin() + static_cast<ptrdiff_t>(sorted_);
    std::sort(tail, records_.end(), byKey);
    spare_.clear();
    spare_.reserve(records_.size());
    auto in = records_.begin();
    for (auto t = tail; t != records_.end(); ++t) {
      if (gap(*t)) continue;
      for (; in != tail && !byKey(*t, *in); ++in)
        if (!gap(*in)) spare_.push_back(*in);
      spare_.push_back(*t);
    }
    for (; in != tail; ++in)
      if (!gap(*in)) spare_.push_back(*in);
    records_.swap(spare_);
  }
  sorted_ = records_.size();
  gaps_ = 0;
}

}  // namespace didud
