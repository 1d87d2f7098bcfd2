#pragma once
// Calls by name scheduled on game time ("call ShowLevelComplete in 2 s"). Each belongs
// to its component: it runs even while the object is inactive, and goes with the
// component. Scheduling is a heap push; nothing allocates once the heap has grown.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/timer_heap.h"
#include "engine/core/type_registry.h"

namespace didud {

class AppLog;

class DelayedCalls {
 public:
  void Schedule(Component& owner, MethodId method, double due);
  /// Every call of `owner` (method 0), or only those of `method`.
  void Cancel(const Component& owner, MethodId method = 0);
  /// Makes the calls due at `now`; calls scheduled meanwhile wait for the next time.
  void RunDue(double now, AppLog& log);
  size_t Count() const { return heap_.Size(); }

 private:
  struct Call {
    Weak<Component> owner;  // emptied by Cancel; the entry is dropped when due
    MethodId method = 0;
  };
  TimerHeap<Call> heap_;
};

}  // namespace didud
