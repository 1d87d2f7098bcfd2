#pragma once
// Calls by name scheduled on game time ("call ShowLevelComplete in 2 s"). Each belongs
// to its component: it runs even while the object is inactive, and goes with the
// component. Scheduling is a heap push; nothing allocates once the heap has grown.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace didud {

class AppLog;

class DelayedCalls {
 public:
  void Schedule(Component& owner, MethodId method, double due);
  /// Every call of `owner` (method 0), or only those of `method`.
  void Cancel(const Component& owner, MethodId method = 0);
  bool Pending(const Component& owner, MethodId method) const;
  /// Makes the calls due at `now`; calls scheduled meanwhile wait for the next time.
  void RunDue(double now, AppLog& log);
  size_t Count() const { return heap_.size(); }

 private:
  struct Call {
    double due;
    uint64_t order;
    Weak<Component> owner;
    MethodId method;
  };
  std::vector<Call> heap_;
  uint64_t order_ = 0;
};

}  // namespace didud
