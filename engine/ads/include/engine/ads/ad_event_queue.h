#pragma once
// Ad events on their way from the network's own threads to the main thread. Two buffers
// keep their capacity across frames, so a steady stream of events allocates nothing.

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/ads/ad_types.h"

namespace didud {

class AdEventQueue {
 public:
  explicit AdEventQueue(size_t capacity = 64) {
    pushed_.reserve(capacity);
    draining_.reserve(capacity);
  }

  /// Safe from any thread.
  void Push(const AdEvent& event) {
    std::lock_guard lock(mutex_);
    pushed_.push_back(event);
  }

  /// Main thread: hands each event pushed before the call to `deliver`, in push order.
  /// Events pushed by `deliver` itself wait for the next call.
  template <class Deliver>
  void Drain(Deliver&& deliver) {
    {
      std::lock_guard lock(mutex_);
      draining_.swap(pushed_);
    }
    for (const AdEvent& event : draining_) deliver(event);
    draining_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<AdEvent> pushed_;
  std::vector<AdEvent> draining_;
};

}  // namespace didud
